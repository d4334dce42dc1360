/*
 * Runs the shell commands through the fixture and compares what its launcher_ and trash_ recorded.
 * A test first creates real files below root(), since the answer depends on a path's kind, mode
 * and contents, then sends a command with ok or fails. Recorded calls pile up within a test, so
 * the expected lists also fix their order. The path tidying is checked on its own, without the
 * fixture.
 */
#include "commands/files/files_fixture.h"
#include "commands/files/shell_commands.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// Trimming stops where the path would lose its meaning: "/" and "C:\" keep their separator, while
// "/Users/a/folder/" loses it. A slash before a drive letter goes, so "/C:/x" becomes "C:/x".
TEST(TidyOpenPath, TrimsSeparatorsAndDriveLetterPrefixes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Users/a/folder/", "/Users/a/folder"},
      {"/C:/x", "C:/x"},
      {"\\D:\\y", "D:\\y"},
      {"/", "/"},
      {"C:", "C:"},
      {"C:\\", "C:\\"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(tidy_open_path(in), out) << in;
}

using ShellCommands = FilesFixture;

TEST_F(ShellCommands, FoldersAreOpenedAndOtherPathsRevealed) {
  fs::create_directories(root() / "folder");
  write(root() / "file.txt", "x");
  ok("open_in_folder", {{"path", (root() / "folder").string() + "/"}});
  ok("open_in_folder", {{"path", (root() / "file.txt").string()}});
  // A missing path is no error for open_in_folder; it is revealed like a file.
  ok("open_in_folder", {{"path", (root() / "missing").string()}});
  EXPECT_EQ(launcher_.calls, (std::vector<std::string>{"open " + (root() / "folder").string(),
                                                       "reveal " + (root() / "file.txt").string(),
                                                       "reveal " + (root() / "missing").string()}));
  launcher_.failure = "No such program";
  AppError e = fails("open_file", {{"path", (root() / "file.txt").string()}});
  EXPECT_EQ(e.code, "SYS.OPEN_FAILED");
  EXPECT_EQ(e.detail, "No such program");
  EXPECT_EQ(e.params, json({{"path", (root() / "file.txt").string()}}));
}

TEST_F(ShellCommands, OpenFileRefusesProgramsAndDesktopEntries) {
  // The literal is split because a \x escape takes every hex digit that follows, and the E of ELF
  // would be read as one.
  write(root() / "tool",
        "\x7f"
        "ELF....");
  write(root() / "setup.exe", "MZ....");
  write(root() / "run.sh", "#!/bin/sh\necho hi\n");
  fs::permissions(root() / "run.sh", fs::perms::owner_exec, fs::perm_options::add);
  write(root() / "app.DESKTOP", "[Desktop Entry]\nExec=x\n");
  // The name says text, so the refusal has to come from the contents.
  write(root() / "disguised.txt", "[Desktop Entry]\nExec=x\n");
  for (const char* name : {"tool", "setup.exe", "run.sh", "app.DESKTOP", "disguised.txt"}) {
    AppError e = fails("open_file", {{"path", (root() / name).string()}});
    EXPECT_EQ(e.code, "SYS.OPEN_FAILED") << name;
    EXPECT_EQ(e.detail, "拒绝打开可执行文件: " + (root() / name).string());
  }
  // The refusal must come before the launcher is reached, not after a failed start.
  EXPECT_TRUE(launcher_.calls.empty());
  write(root() / "notes.sh", "#!/bin/sh\n");  // a script without execute bit is only text
  write(root() / "report.docx", "PK..");
  // A directory is opened although its name ends like a desktop entry.
  fs::create_directories(root() / "folder.desktop");
  ok("open_file", {{"path", (root() / "notes.sh").string()}});
  ok("open_file", {{"path", (root() / "report.docx").string()}});
  ok("open_file", {{"path", (root() / "folder.desktop").string()}});
  EXPECT_EQ(launcher_.calls.size(), 3u);
}

TEST_F(ShellCommands, OpenUrlAcceptsOnlyWebAndMailLinks) {
  for (const char* url : {"HTTPS://Example.com/A", "http://x", "mailto:"}) ok("open_url", {{"url", url}});
  EXPECT_EQ(launcher_.calls.front(), "uri HTTPS://Example.com/A");
  // The last case breaks both rules and gets the character message, so that check outranks the
  // scheme check.
  const std::pair<const char*, const char*> refused[] = {
      {"ftp://x", "仅支持 http/https/mailto 链接"},
      {"file:///etc/passwd", "仅支持 http/https/mailto 链接"},
      {"", "仅支持 http/https/mailto 链接"},
      {"https://x/\"a", "链接含非法字符"},
      {"ftp://\"", "链接含非法字符"},
  };
  for (const auto& [url, detail] : refused) {
    AppError e = fails("open_url", {{"url", url}});
    EXPECT_EQ(e.code, "INPUT.BAD_URL") << url;
    EXPECT_EQ(e.detail, detail) << url;
    EXPECT_EQ(e.params, json({{"url", url}}));
  }
}

TEST_F(ShellCommands, TrashResolvesTheParentAndReportsFailures) {
  write(root() / "real" / "a.txt", "x");
  // The parent's link is resolved and the last name is appended as given, so alias/a.txt is
  // trashed as real/a.txt.
  fs::create_directory_symlink(root() / "real", root() / "alias");
  ok("trash_file", {{"path", (root() / "alias" / "a.txt").string()}});
  ASSERT_EQ(trash_.trashed.size(), 1u);
  EXPECT_EQ(trash_.trashed[0], fs::canonical(root() / "real") / "a.txt");

  std::string missing_parent = (root() / "nowhere" / "a.txt").string();
  AppError e = fails("trash_file", {{"path", missing_parent}});
  EXPECT_EQ(e.code, "FILE.TRASH_FAILED");
  EXPECT_TRUE(e.detail.starts_with("Error during a `trash` operation: "));
  EXPECT_EQ(e.params, json({{"path", missing_parent}}));
}

}  // namespace
}  // namespace vellicor::testing
