// with_case_db and the slow-operation log.
#include "db/with_case_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "db_test_support.h"
#include "support/waiting.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

// A file that cannot be opened gives an empty string, just like an empty file, so tests that must
// tell the two apart ask fs::exists.
std::string read_all(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The two durations are judged separately, not as a sum: 150 ms of waiting plus 150 ms of work
// gives no line, while 151 ms in either one is enough. The line then reports both values,
// including the short one.
TEST(SlowLogLines, ThresholdIsStrictlyAbove150ms) {
  struct Case {
    std::chrono::milliseconds wait, exec;
    const char* want;  // "" = no line
  };
  const Case cases[] = {
      {0ms, 150ms, ""},
      {150ms, 150ms, ""},
      {0ms, 151ms, "[1700000000000] wait=0ms exec=151ms"},
      {151ms, 3ms, "[1700000000000] wait=151ms exec=3ms"},
  };
  // value_or("") turns "no line" into the empty string, so one comparison covers both kinds of
  // row.
  for (const Case& c : cases) EXPECT_EQ(slow_exec_line(1700000000000, c.wait, c.exec).value_or(""), c.want);
  EXPECT_EQ(slow_queue_line(5, 150ms), std::nullopt);
  EXPECT_EQ(slow_queue_line(5, 151ms).value_or(""), "[5] queue=151ms");
}

class WithCaseDbTest : public ::testing::Test {
 protected:
  // handles_ is built from dir_ and db_, and members are constructed in declaration order, so it
  // has to stay declared after both.
  WithCaseDbTest() : handles_{db_.conn, db_.case_dir, SlowLog(dir_.path())} {}

  // Puts a connection into the object that handles_ already refers to, so it takes effect after
  // construction. A test that skips this call runs with no open case.
  void open_case() { db_.conn->conn = testing::open_plain(dir_.path() / "case.db"); }
  std::string log() { return read_all(dir_.path() / "qorvex-db-slow.log"); }

  TempDir dir_;
  CaseDb db_;
  DbHandles handles_;
};

TEST_F(WithCaseDbTest, NoOpenCaseFailsWithoutRunningTheWork) {
  bool ran = false;
  // nullopt means no queue start is given, so no queue time can be reported for this call.
  auto r = with_case_db(handles_, std::nullopt, [&](CaseConnection&) -> DbResult<int> {
    ran = true;
    return 1;
  });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "没有打开的数据库，请先打开案件");
  EXPECT_FALSE(ran);
  EXPECT_FALSE(fs::exists(dir_.path() / "qorvex-db-slow.log"));
}

TEST_F(WithCaseDbTest, TheWorksOutcomePassesThrough) {
  open_case();
  // A queue start of "now" gives a queue time near zero, which exercises the queue measurement
  // without reaching the threshold.
  auto value = with_case_db(handles_, std::chrono::steady_clock::now(),
                            [](CaseConnection& c) { return c.execute("CREATE TABLE t (x)"); });
  ASSERT_TRUE(value.ok()) << value.error();
  auto failure = with_case_db(handles_, std::nullopt, [](CaseConnection&) -> DbResult<int> {
    return err(std::string("TAG.NOT_FOUND|标签不存在"));
  });
  ASSERT_FALSE(failure.ok());
  EXPECT_EQ(failure.error(), "TAG.NOT_FOUND|标签不存在");
  EXPECT_FALSE(fs::exists(dir_.path() / "qorvex-db-slow.log")) << "quick work writes no line";
}

TEST_F(WithCaseDbTest, SlowWorkAndLongQueuesAreLogged) {
  open_case();
  // Taken before any work, so it is a lower bound for the stamp in the log line.
  std::uint64_t before = now_ms();
  // Sleeping 200 ms passes the 150 ms limit with room to spare, and without a queue start this
  // call can add only the wait/exec line.
  auto slow = with_case_db(handles_, std::nullopt, [](CaseConnection&) -> DbResult<int> {
    std::this_thread::sleep_for(200ms);
    return 1;
  });
  ASSERT_TRUE(slow.ok());
  // The queue start is set 300 ms in the past instead of sleeping, so the queue is long while the
  // work itself stays quick.
  auto queued = with_case_db(handles_, std::chrono::steady_clock::now() - 300ms,
                             [](CaseConnection&) -> DbResult<int> { return 1; });
  ASSERT_TRUE(queued.ok());

  std::istringstream lines(log());
  std::string exec_line, queue_line, extra;
  ASSERT_TRUE(std::getline(lines, exec_line));
  ASSERT_TRUE(std::getline(lines, queue_line));
  EXPECT_FALSE(std::getline(lines, extra)) << "quick work after a long queue writes only the queue line";
  std::uint64_t stamp = 0;
  long wait = -1, exec = -1, queue = -1;
  ASSERT_EQ(std::sscanf(exec_line.c_str(), "[%lu] wait=%ldms exec=%ldms", &stamp, &wait, &exec), 3) << exec_line;
  EXPECT_GE(stamp, before);
  EXPECT_LT(wait, exec) << "no wait for a free lock is counted";
  EXPECT_GE(exec, 200);
  ASSERT_EQ(std::sscanf(queue_line.c_str(), "[%lu] queue=%ldms", &stamp, &queue), 2) << queue_line;
  EXPECT_GE(queue, 300);
}

// Two signals order the threads so that the main thread really meets a held lock; sleeps alone
// would leave that to the scheduler.
TEST_F(WithCaseDbTest, WaitingForTheLockIsLogged) {
  open_case();
  // The holder takes the lock, then keeps it for 500 ms from the moment the
  // waiter is about to ask for it.
  testing::Signal holding, asking;
  std::thread holder([&] {
    (void)with_case_db(handles_, std::nullopt, [&](CaseConnection&) -> DbResult<int> {
      // Set from inside the work, which runs under the lock, so whoever sees this signal knows the
      // lock is taken.
      holding.set();
      // The 500 ms start only once the waiter is about to ask, so a slow start of the main thread
      // does not eat into its waiting time. If the signal does not come, the sleep is skipped and
      // the lock is released.
      if (asking.wait()) std::this_thread::sleep_for(500ms);
      return 1;
    });
  });
  EXPECT_TRUE(holding.wait()) << "the holder never took the lock";
  asking.set();
  (void)with_case_db(handles_, std::nullopt, [](CaseConnection&) -> DbResult<int> { return 1; });
  // Joining before the log is read ensures that the holder's call has finished writing its line.
  holder.join();
  std::string text = log();
  // The holder's own exec line, then the waiter's wait line.
  long wait = -1, exec = -1;
  // Without a newline find returns npos, and npos + 1 wraps to 0, so parsing starts at the
  // beginning of the text and stays in range.
  std::size_t second = text.find('\n') + 1;
  // %*u reads the stamp without storing it, and sscanf does not count it, hence 2 and not 3.
  ASSERT_EQ(std::sscanf(text.c_str() + second, "[%*u] wait=%ldms exec=%ldms", &wait, &exec), 2) << text;
  EXPECT_GE(wait, 151);
  EXPECT_LT(exec, wait) << "the time waited for the lock is not counted as execution";
}

TEST_F(WithCaseDbTest, LoggingFailuresNeverFailTheWork) {
  open_case();
  // Shares the open connection but logs into a directory that does not exist.
  DbHandles missing_dir{db_.conn, db_.case_dir, SlowLog(dir_.path() / "no-such-dir")};
  // A queue of 1 s and work of 160 ms both pass the limit, so both kinds of line are due and both
  // fail to be written.
  auto r = with_case_db(missing_dir, std::chrono::steady_clock::now() - 1s, [](CaseConnection&) -> DbResult<int> {
    std::this_thread::sleep_for(160ms);
    return 7;
  });
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), 7);

  // Without a temporary directory nothing is written (not even beside the
  // working directory).
  std::filesystem::path cwd = fs::current_path();
  // The working directory becomes the test's own, so a log written to a relative path would land
  // where the check below looks. It is restored before the check.
  fs::current_path(dir_.path());
  SlowLog(fs::path()).append("x");
  fs::current_path(cwd);
  EXPECT_FALSE(fs::exists(dir_.path() / "qorvex-db-slow.log"));

  // A symbolic link planted at the log's name is not followed.
  fs::path target = dir_.path() / "target";
  std::ofstream(target) << "";
  fs::create_symlink(target, dir_.path() / "qorvex-db-slow.log");
  // The 1 s queue makes a line due; with quick work and no queue, the target would stay empty
  // whether or not the link was followed.
  r = with_case_db(handles_, std::chrono::steady_clock::now() - 1s, [](CaseConnection&) -> DbResult<int> { return 8; });
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(read_all(target), "");
}

}  // namespace
}  // namespace vellicor
