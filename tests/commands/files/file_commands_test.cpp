/*
 * Checks the single-file and folder commands: removing, moving, testing, reading times, naming
 * temporary files, saving bytes, reading images and probing a folder. Each test prepares paths
 * under its own root, calls a command by name through the fixture, and compares the reply or the
 * error's code, detail and params with the state on disk. Error numbers of the system are matched
 * by the end of the detail. One helper lowers a limit of the whole process, so it has to be held
 * for as short a time as possible.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "commands/files/files_fixture.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

using FileCommands = FilesFixture;

// While it lives, no file of the process may grow (RLIMIT_FSIZE 0): a write
// fails with EFBIG instead of raising SIGXFSZ, which is ignored meanwhile.
class NoFileGrowth {
 public:
  NoFileGrowth() {
    ::getrlimit(RLIMIT_FSIZE, &saved_limit_);
    // The signal is ignored before the limit drops, because its default action would end the
    // process at the first refused write.
    saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the saved limit and lowers just the soft value; the hard one stays, so even an
    // unprivileged process can raise the soft limit again.
    rlimit none = saved_limit_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileGrowth() {
    ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
    // Comes after the limit is back, the reverse of the constructor, so the default action is not
    // in force while writes are still refused.
    std::signal(SIGXFSZ, saved_signal_);
  }
  // A copy would restore the limit when destroyed and lift it while the first object still lives.
  NoFileGrowth(const NoFileGrowth&) = delete;
  NoFileGrowth& operator=(const NoFileGrowth&) = delete;

 private:
  rlimit saved_limit_{};
  void (*saved_signal_)(int) = SIG_DFL;
};

// The PNG signature and the start of its IHDR chunk, with width 3 and height 2. The length 24 is
// given because the text holds null bytes, at which a plain literal would be cut.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02", 24);

TEST_F(FileCommands, RemoveFileToleratesMissingFilesButNotFolders) {
  write(root() / "a.txt", "x");
  ok("remove_file", {{"path", (root() / "a.txt").string()}});
  EXPECT_FALSE(fs::exists(root() / "a.txt"));
  EXPECT_EQ(ok("remove_file", {{"path", (root() / "a.txt").string()}}), nullptr);
  fs::create_directories(root() / "d");
  AppError e = fails("remove_file", {{"path", (root() / "d").string()}});
  EXPECT_EQ(e.code, "FILE.REMOVE_FAILED");
  // 21 is EISDIR: the folder is refused by the system's own error and not deleted, even though it
  // is empty.
  EXPECT_TRUE(e.detail.ends_with("(os error 21)")) << e.detail;
}

TEST_F(FileCommands, RemoveDirDeletesTreesAndLinksButNeverFollowsThem) {
  write(root() / "keep" / "k.txt", "x");
  write(root() / "tree" / "sub" / "f.txt", "x");
  // The link leads outside the tree; following it while deleting would empty keep.
  fs::create_directory_symlink(root() / "keep", root() / "tree" / "link");
  ok("remove_dir", {{"path", (root() / "tree").string()}});
  EXPECT_FALSE(fs::exists(root() / "tree"));
  EXPECT_TRUE(fs::exists(root() / "keep" / "k.txt"));
  // Unlike remove_file, removing a folder that is already gone is an error.
  AppError e = fails("remove_dir", {{"path", (root() / "tree").string()}});
  EXPECT_EQ(e.code, "DIR.REMOVE_FAILED");
  EXPECT_EQ(e.detail, "No such file or directory (os error 2)");
  EXPECT_EQ(e.params, json({{"path", (root() / "tree").string()}}));
}

TEST_F(FileCommands, MoveFileReplacesAndCreatesTheFolder) {
  write(root() / "a.txt", "new");
  write(root() / "b.txt", "old");
  ok("move_file", {{"src", (root() / "a.txt").string()}, {"dst", (root() / "b.txt").string()}});
  EXPECT_EQ(read(root() / "b.txt"), "new");
  ok("move_file", {{"src", (root() / "b.txt").string()}, {"dst", (root() / "x" / "y" / "c.txt").string()}});
  EXPECT_EQ(read(root() / "x" / "y" / "c.txt"), "new");
  AppError e = fails("move_file", {{"src", (root() / "gone").string()}, {"dst", (root() / "z").string()}});
  EXPECT_EQ(e.code, "FILE.MOVE_FAILED");
  // The path in the params is the target, even though it is the source that is missing.
  EXPECT_EQ(e.params, json({{"path", (root() / "z").string()}}));
}

TEST_F(FileCommands, TestsAndTimesFollowLinks) {
  write(root() / "a", "x");
  fs::create_symlink(root() / "missing", root() / "dangling");
  fs::create_directories(root() / "d");
  EXPECT_EQ(ok("is_file", {{"path", (root() / "a").string()}}), true);
  EXPECT_EQ(ok("is_file", {{"path", (root() / "d").string()}}), false);
  EXPECT_EQ(ok("file_exists", {{"path", (root() / "d").string()}}), true);
  EXPECT_EQ(ok("file_exists", {{"path", (root() / "dangling").string()}}), false);
  std::string a = (root() / "a").string(), d = (root() / "d").string();
  // Four paths give two entries: the missing one is left out without an error, and a, listed
  // twice, shares one key. Folders are included.
  json times = ok("file_times", {{"paths", {a, (root() / "missing").string(), d, a}}});
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GT(times[a]["modifiedMs"].get<std::int64_t>(), 0);
  EXPECT_TRUE(times[a].contains("createdMs"));
}

TEST_F(FileCommands, TempFilePathTakesOnlySafeNames) {
  EXPECT_EQ(ok("temp_file_path", {{"name", "thumb-a.png"}}), (temp() / "thumb-a.png").string());
  AppError e = fails("temp_file_path", {{"name", "../x"}});
  EXPECT_EQ(e.code, "FILE.BAD_NAME");
  EXPECT_EQ(e.detail, "非法文件名");
  EXPECT_EQ(e.params, json({{"name", "../x"}}));
}

TEST_F(FileCommands, SaveBytesWritesTheDecodedBytes) {
  std::string path = (root() / "new" / "f.bin").string();
  // White space around the text is dropped: YWJj stands for the three bytes counted in the reply.
  // The folder new does not exist yet and is created.
  EXPECT_EQ(ok("save_bytes", {{"path", path}, {"data_b64", " YWJj\n"}}).dump(),
            json({{"ok", true}, {"path", path}, {"bytes", 3}}).dump());
  EXPECT_EQ(read(path), "abc");
  // An empty string is valid data of zero bytes, so it empties the existing file.
  EXPECT_EQ(ok("save_bytes", {{"path", path}, {"data_b64", ""}})["bytes"], 0);
  EXPECT_EQ(read(path), "");
  std::string other = (root() / "other.bin").string();
  AppError e = fails("save_bytes", {{"path", other}, {"data_b64", "YWI"}});
  EXPECT_EQ(e.code, "INPUT.BAD_BASE64");
  EXPECT_EQ(e.detail, "Invalid padding");
  // The text is decoded before the target is opened, so bad input leaves no empty file behind.
  EXPECT_FALSE(fs::exists(other));
}

// White space is not base64: text that is nothing else never empties a file.
TEST_F(FileCommands, SaveBytesRefusesWhiteSpaceAloneAndLeavesTheFile) {
  std::string path = (root() / "kept.bin").string();
  write(path, "kept");
  for (const char* blank : {" ", "\n", " \t\r\n"}) {
    // Dumping as JSON writes a line break as \n, which keeps the blank text visible in a failure
    // message.
    SCOPED_TRACE(json(blank).dump());
    AppError e = fails("save_bytes", {{"path", path}, {"data_b64", blank}});
    EXPECT_EQ(e.code, "INPUT.BAD_BASE64");
    // The message gives the first character as a number: 32 for the space, 10 for the line break
    // and 9 for the tab.
    EXPECT_EQ(e.detail, "Invalid symbol " + std::to_string(int(blank[0])) + ", offset 0.");
    EXPECT_EQ(read(path), "kept");
  }
}

TEST_F(FileCommands, ReadImageRecognisesContentNotNames) {
  // PNG content under a jpg name has to be recognised; the text file further down is refused for
  // its content.
  write(root() / "shot.jpg", kPng);
  json image = ok("read_image", {{"path", (root() / "shot.jpg").string()}});
  EXPECT_EQ(image["name"], "shot.jpg");
  EXPECT_EQ(image["width"], 3);
  EXPECT_EQ(image["height"], 2);
  // The key order is part of the reply, so name has to come first.
  EXPECT_EQ(image.begin().key(), "name");
  write(root() / "t.txt", "hello");
  EXPECT_EQ(fails("read_image", {{"path", (root() / "t.txt").string()}}).code, "FILE.NOT_IMAGE");
  EXPECT_EQ(fails("read_image", {{"path", (root() / "none.png").string()}}).code, "FILE.NOT_FOUND");
  fs::create_directories(root() / "dir.png");
  EXPECT_EQ(fails("read_image", {{"path", (root() / "dir.png").string()}}).code, "FILE.READ_FAILED");
}

TEST_F(FileCommands, CheckDirWritableLeavesNoProbe) {
  std::string dir = (root() / "out").string();
  ok("check_dir_writable", {{"path", dir}});
  EXPECT_TRUE(fs::is_empty(dir));
  // A file-size limit of zero refuses the probe's content to root as well:
  // the probe is created, its write fails and it must not stay behind.
  AppError e = [&] {
    // The limit lives just as long as this lambda, so it is lifted before the checks below and
    // before the folder is listed.
    NoFileGrowth limit;
    return fails("check_dir_writable", {{"path", dir}});
  }();
  EXPECT_EQ(e.code, "DIR.NOT_WRITABLE");
  EXPECT_EQ(e.params, json({{"path", dir}}));
  // 27 is EFBIG, which shows that the write failed and not the creation of the probe.
  EXPECT_TRUE(e.detail.ends_with("(os error 27)")) << e.detail;
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace vellicor::testing
