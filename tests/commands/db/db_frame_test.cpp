// The database command frame: its four outcomes under a short time limit,
// and how repository failure texts become AppErrors.
#include "commands/db/db_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "support/temp_dir.h"
#include "support/waiting.h"

namespace vellicor {
namespace {

using namespace std::chrono_literals;

// Work that outlives its test body still waits on release_, so the signal is held by shared
// pointer. Without open_in_memory_case() the context has no open case and run_case_db_task fails.
class DbFrameTest : public ::testing::Test {
 protected:
  DbFrameTest() { ctx_.paths.temp = tmp_.path(); }
  ~DbFrameTest() override {
    // The signal is set before the wait, since a test that left early on a failed ASSERT may still
    // have held work. Both steps need ctx_ and its runtime, which are destroyed only after this
    // body.
    release_->set();
    ctx_.runtime->blocking().wait_idle(std::chrono::seconds(60));  // work abandoned at its limit
  }

  void open_in_memory_case() {
    auto conn = CaseConnection::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(conn.ok());
    ctx_.case_db.conn->conn = std::move(conn).value();
  }

  // Work held until the test sets release_ cannot end before a short limit.
  std::shared_ptr<testing::Signal> release_ = std::make_shared<testing::Signal>();
  testing::TempDir tmp_;  // outlives the context's work
  AppContext ctx_;
};

TEST_F(DbFrameTest, TimeOutAnswersWhileTheWorkRunsOn) {
  ctx_.limits.db = 150ms;
  auto finished = std::make_shared<testing::Signal>();
  // The lambda copies both shared pointers because it goes on running after run_db_task has
  // returned its timeout.
  Result<int> r = run_db_task<int>(ctx_, "DB.SAVE_FAILED",
                                   [release = release_, finished](const DbHandles&, Instant) -> DbResult<int> {
                                     release->wait();
                                     finished->set();
                                     return 1;
                                   });
  // The call has already returned while the work was still held; only now may the work go on and
  // set finished.
  release_->set();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), app_error_new("DB.TIMEOUT", "数据库操作超时（案件库可能损坏或被占用），请重试或重建该案件"));
  EXPECT_TRUE(finished->wait()) << "timed-out work still completes";
}

TEST_F(DbFrameTest, ACommandQueuedBehindTimedOutWorkTimesOutToo) {
  open_in_memory_case();
  ctx_.limits.db = 150ms;
  Result<int> first =
      run_case_db_task<int>(ctx_, "DB.SAVE_FAILED", [release = release_](CaseConnection&) -> DbResult<int> {
        release->wait();
        return 1;
      });
  EXPECT_EQ(first.error().code, "DB.TIMEOUT");
  // This work would return at once, so its timeout can only come from waiting behind the first,
  // which is still held.
  Result<int> second =
      run_case_db_task<int>(ctx_, "DB.READ_FAILED", [](CaseConnection&) -> DbResult<int> { return 2; });
  EXPECT_EQ(second.error().code, "DB.TIMEOUT");
  // Once the abandoned work is through, the connection serves the next command.
  release_->set();
  ASSERT_TRUE(ctx_.runtime->blocking().wait_idle(testing::kStateWait));
  // The limit goes up only once the queue is idle, so the third command meets neither the old work
  // nor the 150 ms limit.
  ctx_.limits.db = testing::kStateWait;
  Result<int> third = run_case_db_task<int>(ctx_, "DB.READ_FAILED", [](CaseConnection&) -> DbResult<int> { return 3; });
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(third.value(), 3);
}

TEST_F(DbFrameTest, OutcomesOfTheWork) {
  // An exception gets its own code in place of the DB.SAVE_FAILED passed in, and its what() text
  // follows a fixed prefix.
  Result<int> panicked = run_db_task<int>(
      ctx_, "DB.SAVE_FAILED", [](const DbHandles&, Instant) -> DbResult<int> { throw std::runtime_error("boom"); });
  ASSERT_FALSE(panicked.ok());
  EXPECT_EQ(panicked.error().code, "DB.TASK_PANIC");
  EXPECT_EQ(panicked.error().detail.rfind("数据库任务异常: ", 0), 0u);
  EXPECT_NE(panicked.error().detail.find("boom"), std::string::npos);

  // The tag stays inside the detail and the code is the caller's. Comparing the dumped text also
  // pins the key order.
  Result<int> failed = run_db_task<int>(ctx_, "DB.SAVE_FAILED", [](const DbHandles&, Instant) -> DbResult<int> {
    return err(std::string("SHOT.NOT_FOUND|截图不存在：7"));
  });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(app_error_to_json(failed.error()).dump(),
            R"({"code":"DB.SAVE_FAILED","detail":"SHOT.NOT_FOUND|截图不存在：7"})");

  // Taken before the task is queued, so queued_at must lie between this instant and the moment the
  // work runs. db.conn is non-null although no case is open.
  auto before = std::chrono::steady_clock::now();
  Result<bool> value = run_db_task<bool>(ctx_, "DB.READ_FAILED", [before](const DbHandles& db, Instant queued_at) {
    return DbResult<bool>(queued_at >= before && queued_at <= std::chrono::steady_clock::now() && db.conn != nullptr);
  });
  ASSERT_TRUE(value.ok());
  EXPECT_TRUE(value.value()) << "the work gets the handles and the instant it was queued";

  Result<int> no_case =
      run_case_db_task<int>(ctx_, "DB.READ_FAILED", [](CaseConnection&) -> DbResult<int> { return 1; });
  ASSERT_FALSE(no_case.ok());
  EXPECT_EQ(no_case.error(), app_error_new("DB.READ_FAILED", "没有打开的数据库，请先打开案件"));
}

TEST_F(DbFrameTest, TheAppErrorFramePassesTheWorksErrorUnchanged) {
  // This variant takes no fallback code, since the work builds the whole AppError itself; the time
  // limit still applies to it, as the second call shows.
  Result<int> r = run_db_task_with_app_error<int>(ctx_, [](const DbHandles&) -> Result<int> {
    return app_error_new("DB.OPEN_FAILED", "已有打开的数据库，请先关闭");
  });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), app_error_new("DB.OPEN_FAILED", "已有打开的数据库，请先关闭"));

  ctx_.limits.db = 150ms;
  Result<int> slow = run_db_task_with_app_error<int>(ctx_, [release = release_](const DbHandles&) -> Result<int> {
    release->wait();
    return 1;
  });
  EXPECT_EQ(slow.error().code, "DB.TIMEOUT");
}

TEST(MapRepoError, OnlyTagCodesBecomeCodes) {
  struct Case {
    const char* text;
    const char* code;
    const char* detail;
  };
  // The code comes from the text only when it starts with "TAG." and contains a bar. The split is
  // at the first bar, so "TAG.NAME_EMPTY|a|b" gives the detail "a|b". Other texts go whole into
  // the detail under DB.SAVE_FAILED, even "TAG.NOT_FOUND", which has no bar.
  const Case cases[] = {
      {"TAG.NOT_FOUND|标签不存在：3", "TAG.NOT_FOUND", "标签不存在：3"},
      {"TAG.NAME_EMPTY|a|b", "TAG.NAME_EMPTY", "a|b"},
      {"TAG.|x", "TAG.", "x"},
      {"SHOT.NOT_FOUND|截图不存在：7", "DB.SAVE_FAILED", "SHOT.NOT_FOUND|截图不存在：7"},
      {"NOTE.NOT_FOUND|备注不存在", "DB.SAVE_FAILED", "NOTE.NOT_FOUND|备注不存在"},
      {"TAG|x", "DB.SAVE_FAILED", "TAG|x"},
      {"TAG.NOT_FOUND", "DB.SAVE_FAILED", "TAG.NOT_FOUND"},
      {"no such table: shots", "DB.SAVE_FAILED", "no such table: shots"},
      {"", "DB.SAVE_FAILED", ""},
  };
  for (const Case& c : cases) {
    AppError e = map_repo_error(c.text);
    EXPECT_EQ(e, app_error_new(c.code, c.detail)) << c.text;
  }
}

}  // namespace
}  // namespace vellicor
