// Interoperability of the cipher VFS with real SQLCipher: SQLCipher 4.18
// (npm @signalapp/sqlcipher, driven by tests/db/peer/peer.mjs) for the
// default parameters, Debian's sqlcipher 3.4 shell for the SQLCipher 3 ones.
// Each side reads what the other wrote, after a clean close and after the
// writer was killed in the middle of a transaction (a WAL or hot journal to
// recover), and a wrong key fails cleanly on both sides without touching
// the files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "db/codec/child_process.h"
#include "db/codec/cipher_vfs.h"
#include "db/codec/codec_test_support.h"

namespace vellicor::codec_test {
namespace {

using namespace std::chrono_literals;

const std::string kKey = "Quartz#Mill42";
const std::string kWrongKey = "Quartz#Mill43";

struct Peer {
  const char* name;
  const char* vfs;  // the cipher VFS with the peer's parameters
  bool node;        // SQLCipher 4 through Node, else the sqlcipher 3 shell
};

const Peer kSqlcipher4{"sqlcipher4", kCipherVfsName, true};
const Peer kSqlcipher3{"sqlcipher3", kCipher3VfsName, false};

// The peer's command line, or a failure explaining what is missing.
::testing::AssertionResult peer_command(const Peer& peer, const std::string& db, std::vector<std::string>* argv) {
  if (!peer.node) {
    if (!std::filesystem::exists("/usr/bin/sqlcipher")) {
      return ::testing::AssertionFailure() << "the sqlcipher 3 shell is missing: install the Debian package "
                                              "sqlcipher (./x setup does)";
    }
    *argv = {"/usr/bin/sqlcipher", db};
    return ::testing::AssertionSuccess();
  }
  const char* source = std::getenv("VELLICOR_SOURCE_DIR");
  if (source == nullptr) return ::testing::AssertionFailure() << "VELLICOR_SOURCE_DIR is not set (run through ctest)";
  std::filesystem::path peer_dir = std::filesystem::path(source) / "tests/db/peer";
  if (!std::filesystem::exists(peer_dir / "node_modules/@signalapp/sqlcipher")) {
    return ::testing::AssertionFailure() << peer_dir.string()
                                         << "/node_modules is missing: run `npm ci` in tests/db/peer "
                                            "(./x setup does)";
  }
  *argv = {"node", (peer_dir / "peer.mjs").string(), db};
  return ::testing::AssertionSuccess();
}

std::string lines(const std::string& key, const std::vector<std::vector<std::string>>& groups) {
  std::string text = key_pragma(key) + "\n";
  for (const auto& group : groups) {
    for (const std::string& sql : group) text += sql + "\n";
  }
  return text;
}

// Runs SQL in the peer and returns what it printed.
ChildProcess::Result run_peer(const Peer& peer, const std::string& db, const std::string& key,
                              const std::vector<std::vector<std::string>>& groups) {
  std::vector<std::string> argv;
  auto found = peer_command(peer, db, &argv);
  if (!found) {
    ADD_FAILURE() << found.message();
    return {};
  }
  ChildProcess child(argv);
  child.send(lines(key, groups));
  return child.finish(120s);
}

std::vector<std::string> with_suffixes(const std::string& db) { return {db, db + "-wal", db + "-journal"}; }

// The bytes of the database and its companions ("" for a missing file).
std::vector<std::string> snapshot(const std::string& db) {
  std::vector<std::string> files;
  for (const std::string& path : with_suffixes(db)) {
    files.push_back(std::filesystem::exists(path) ? read_file(path) : std::string());
  }
  return files;
}

std::string companion(const std::string& db, const std::string& mode) {
  return db + (mode == "WAL" ? "-wal" : "-journal");
}

// Kills a writer in the middle of an open, spilled transaction: this VFS in a
// forked child, or the peer.
void crash_vfs_writer(const Peer& peer, const std::string& db, const std::string& mode) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    Connection c(db, peer.vfs, kKey);
    bool ok = c.run(setup_sql(mode)).code == SQLITE_OK && c.run(committed_sql()).code == SQLITE_OK &&
              c.run(uncommitted_sql()).code == SQLITE_OK;
    if (ok && write(ready[1], "r", 1) == 1) pause();
    _exit(1);
  }
  close(ready[1]);
  char byte = 0;
  ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(got, 1) << "the writer failed before its transaction was open";
}

void crash_peer_writer(const Peer& peer, const std::string& db, const std::string& mode) {
  std::vector<std::string> argv;
  auto found = peer_command(peer, db, &argv);
  ASSERT_TRUE(found);
  ChildProcess child(argv);
  child.send(lines(kKey, {setup_sql(mode), committed_sql(), uncommitted_sql(), {"SELECT 'ready';"}}));
  ASSERT_TRUE(child.wait_for_line("ready", 120s)) << "the peer did not reach its open transaction";
  child.kill_hard();
}

using InteropParam = std::tuple<const Peer*, std::string>;

class InteropTest : public ::testing::TestWithParam<InteropParam> {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    ASSERT_STREQ(register_cipher_vfs(), kCipherVfsName);
    std::vector<std::string> argv;
    auto found = peer_command(peer(), dir_.file("probe.db"), &argv);
    ASSERT_TRUE(found);
  }
  const Peer& peer() const { return *std::get<0>(GetParam()); }
  const std::string& mode() const { return std::get<1>(GetParam()); }

  // The peer reads `db`: first with a wrong key, which must fail, then with
  // the right key. SQLCipher may finish a rollback or WAL recovery before it
  // notices a wrong key (its checksums cover the stored bytes, so it needs
  // no key for that); what counts is that nothing committed is lost.
  void expect_peer_reads(const std::string& db) {
    ChildProcess::Result wrong = run_peer(peer(), db, kWrongKey, {dump_sql()});
    EXPECT_TRUE(contains(wrong.err, "not a database")) << wrong.err;
    ChildProcess::Result right = run_peer(peer(), db, kKey, {dump_sql()});
    EXPECT_EQ(right.err, "");
    EXPECT_TRUE(same_dump(right.out, expected_dump()));
  }

  // This VFS reads `db`, with a wrong key first, which must fail and leave
  // every file as it was.
  void expect_vfs_reads(const std::string& db) {
    const auto before = snapshot(db);
    {
      Connection wrong(db, peer().vfs, kWrongKey);
      SqlResult r = wrong.run(dump_sql());
      EXPECT_EQ(r.code, SQLITE_NOTADB);
      EXPECT_EQ(r.error, "file is not a database");
    }
    EXPECT_TRUE(snapshot(db) == before) << "a wrong key changed the files";
    Connection right(db, peer().vfs, kKey);
    SqlResult r = right.run(dump_sql());
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(same_dump(r.rows, expected_dump()));
  }

  TempDir dir_;
};

TEST_P(InteropTest, PeerReadsWhatTheVfsWrote) {
  const std::string db = dir_.file("vfs.db");
  {
    Connection c(db, peer().vfs, kKey);
    ASSERT_EQ(c.run(setup_sql(mode())).code, SQLITE_OK);
    SqlResult r = c.run(committed_sql());
    ASSERT_EQ(r.code, SQLITE_OK) << r.error;
  }
  expect_peer_reads(db);
}

TEST_P(InteropTest, VfsReadsWhatThePeerWrote) {
  const std::string db = dir_.file("peer.db");
  ChildProcess::Result written = run_peer(peer(), db, kKey, {setup_sql(mode()), committed_sql()});
  ASSERT_EQ(written.err, "");
  ASSERT_EQ(written.exit_code, 0);
  expect_vfs_reads(db);
}

TEST_P(InteropTest, PeerRecoversAKilledVfsWriter) {
  const std::string db = dir_.file("vfs-crash.db");
  crash_vfs_writer(peer(), db, mode());
  ASSERT_TRUE(std::filesystem::exists(companion(db, mode())));
  ASSERT_GT(std::filesystem::file_size(companion(db, mode())), 0u);
  const std::string own = dir_.file("vfs-crash-own.db");
  copy_database(db, own);
  expect_peer_reads(db);
  expect_vfs_reads(own);
}

TEST_P(InteropTest, VfsRecoversAKilledPeerWriter) {
  const std::string db = dir_.file("peer-crash.db");
  crash_peer_writer(peer(), db, mode());
  ASSERT_TRUE(std::filesystem::exists(companion(db, mode())));
  ASSERT_GT(std::filesystem::file_size(companion(db, mode())), 0u);
  const std::string own = dir_.file("peer-crash-own.db");
  copy_database(db, own);
  expect_vfs_reads(db);
  expect_peer_reads(own);
}

INSTANTIATE_TEST_SUITE_P(Peers, InteropTest,
                         ::testing::Combine(::testing::Values(&kSqlcipher4, &kSqlcipher3),
                                            ::testing::Values("DELETE", "WAL")),
                         [](const ::testing::TestParamInfo<InteropParam>& info) {
                           return std::string(std::get<0>(info.param)->name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace vellicor::codec_test
