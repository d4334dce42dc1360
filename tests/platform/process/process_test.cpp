/*
 * Runs small system programs through the process layer in its two modes. Captured runs collect
 * both output streams and the exit status in one call; piped runs hand back a child handle that
 * the caller reads from, kills and waits on. The handle owns the child, so the tests also check
 * that no process or zombie outlives it.
 */
#include "platform/process/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vellicor {
namespace {

TEST(Process, CapturesBothStreamsAndTheStatus) {
  // Both outputs exceed the usual 64 KiB pipe buffer, so the parent must drain the two pipes
  // together; reading one to its end first could leave the child blocked on the other.
  auto run = system_processes().run_captured(
      {"/bin/sh", {"-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; printf end >&2; exit 3"}});
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(run.value().out.size(), 300000u);
  EXPECT_EQ(run.value().err.size(), 200003u);
  EXPECT_EQ(run.value().status.exited, true);
  EXPECT_EQ(run.value().status.code, 3);
  EXPECT_FALSE(run.value().status.success());
}

TEST(Process, StandardInputIsEmptyAndArgumentsAreNotShellText) {
  // cat ends only at end of input, so an inherited terminal would make this call hang.
  auto run = system_processes().run_captured({"/bin/cat", {}});
  ASSERT_TRUE(run.ok());
  EXPECT_TRUE(run.value().status.success());
  EXPECT_EQ(run.value().out, "");
  auto echo = system_processes().run_captured({"/bin/echo", {"$HOME; rm -rf /", "'x'"}});
  EXPECT_EQ(echo.value().out, "$HOME; rm -rf / 'x'\n");
}

TEST(Process, AMissingProgramIsENOENT) {
  auto run = system_processes().run_captured({"/opt/none/program", {}});
  ASSERT_FALSE(run.ok());
  EXPECT_EQ(run.error().code, ENOENT);
  EXPECT_EQ(system_processes().spawn_piped({"/opt/none/program", {}}).error().code, ENOENT);
}

TEST(Process, PipedChildCanBeKilledOnlyWhileUnreaped) {
  auto spawned = system_processes().spawn_piped({"/bin/sleep", {"30"}});
  ASSERT_TRUE(spawned.ok());
  auto& child = *spawned.value();
  // An empty optional means still running, which differs from an error.
  EXPECT_FALSE(child.try_wait().value().has_value());
  child.kill();
  auto status = child.wait();
  ASSERT_TRUE(status.ok());
  EXPECT_FALSE(status.value().exited);
  // When the child did not exit by itself, code holds the signal number.
  EXPECT_EQ(status.value().code, SIGKILL);
  EXPECT_EQ(::kill(child.pid(), 0), -1);  // reaped: no zombie left
  child.kill();                           // no effect once reaped
  EXPECT_EQ(child.try_wait().value()->code, SIGKILL);
}

TEST(Process, PipedOutputReachesTheParent) {
  auto spawned = system_processes().spawn_piped({"/bin/echo", {"progress=end"}});
  ASSERT_TRUE(spawned.ok());
  // The descriptor now belongs to the caller, which must close it.
  int fd = spawned.value()->release_stdout();
  char buf[64];
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "progress=end\n");
  EXPECT_TRUE(spawned.value()->wait().value().success());
}

TEST(Process, DroppingAHandleKillsAndReapsTheChild) {
  pid_t pid;
  {
    auto spawned = system_processes().spawn_piped({"/bin/sleep", {"30"}});
    ASSERT_TRUE(spawned.ok());
    // Saved because the handle is gone after this scope. Signal 0 would still succeed on a zombie,
    // so the check below proves the child was reaped as well.
    pid = spawned.value()->pid();
  }
  EXPECT_EQ(::kill(pid, 0), -1);
}

}  // namespace
}  // namespace vellicor
