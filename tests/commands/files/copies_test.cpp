/*
 * Runs the two copying commands, copy_video_into_case and copy_dir_recursive, through the
 * fixture's ok and fails and then looks at the disk. Sources are written under the test's root,
 * the command copies them, and names, content, permissions, link handling and file times of the
 * result are compared with what was set up. The refusals are checked as well: a source that is a
 * folder or is absent, a tree copied into itself, and nesting that is too deep. Error details are
 * compared with the path as the caller spelled it.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "commands/files/files_fixture.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

using Copies = FilesFixture;

TEST_F(Copies, VideosGetFreeNamesInTheCaseVideoFolder) {
  write(root() / "src" / "clip.mp4", "video");
  // Mode 0640 is narrower than the 0644 that a new file commonly gets, so a copy made without
  // carrying the mode over shows up below.
  fs::permissions(root() / "src" / "clip.mp4", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  json args = {{"src", (root() / "src" / "clip.mp4").string()}, {"case_dir", (root() / "case").string()}};
  EXPECT_EQ(ok("copy_video_into_case", args), (root() / "case" / "videos" / "clip.mp4").string());
  // The same request again must not overwrite: clip.mp4 is taken, so the number goes before the
  // extension, with no space and starting at 1.
  EXPECT_EQ(ok("copy_video_into_case", args), (root() / "case" / "videos" / "clip(1).mp4").string());
  EXPECT_EQ(read(root() / "case" / "videos" / "clip(1).mp4"), "video");
  EXPECT_EQ(fs::status(root() / "case" / "videos" / "clip.mp4").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A folder exists but is no source file, so it gets the same code as a missing one.
  AppError e =
      fails("copy_video_into_case", {{"src", (root() / "src").string()}, {"case_dir", (root() / "case").string()}});
  EXPECT_EQ(e.code, "FILE.NOT_FOUND");
  EXPECT_EQ(e.detail, "源文件不存在: " + (root() / "src").string());
}

TEST_F(Copies, TreesCopyFilesSkipLinksAndCount) {
  write(root() / "src" / "a.txt", "abc");
  write(root() / "src" / "sub" / "b.txt", "de");
  write(root() / "src" / "sub" / "案件.db-shm", "skip");
  fs::create_symlink(root() / "src" / "a.txt", root() / "src" / "link");
  write(root() / "dst" / "a.txt", "old");
  json counters = ok("copy_dir_recursive", {{"src", (root() / "src").string()}, {"dst", (root() / "dst").string()}});
  // Two files of 3 and 2 bytes make 5; the link and the db-shm file add to neither number.
  // Comparing the dumped text also fixes the order of the keys.
  EXPECT_EQ(counters.dump(), R"({"files":2,"bytes":5})");
  EXPECT_EQ(read(root() / "dst" / "a.txt"), "abc");
  EXPECT_EQ(read(root() / "dst" / "sub" / "b.txt"), "de");
  EXPECT_FALSE(fs::exists(root() / "dst" / "sub" / "案件.db-shm"));
  // symlink_status looks at the name itself, so a copied link would be noticed even if its target
  // were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root() / "dst" / "link")));
  fs::create_directories(root() / "empty");
  EXPECT_EQ(ok("copy_dir_recursive", {{"src", (root() / "empty").string()}, {"dst", (root() / "e2").string()}}).dump(),
            R"({"files":0,"bytes":0})");
}

// Old access and modification times with nanoseconds, set on a source so
// that a copy stamped with the time of copying differs. They are compared
// with what was set: reading the source for the copy may move its own
// access time.
struct FileTimes {
  timespec atime;
  timespec mtime;
};

FileTimes set_old_times(const fs::path& path, time_t seconds) {
  // The modification time lies 60 seconds after the access time and has other nanoseconds, so
  // swapped fields or times cut to whole seconds cannot pass.
  const FileTimes times{{seconds, 123456789}, {seconds + 60, 987654321}};
  const timespec both[2] = {times.atime, times.mtime};
  EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), both, 0), 0) << path;
  return times;
}

void expect_times(const fs::path& path, const FileTimes& want) {
  struct stat st {};
  // Call this before anything reads the copy, since a read may move its access time; stat does
  // not. The assertion leaves just this helper, and the calling test goes on.
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mtim.tv_sec, want.mtime.tv_sec) << path;
  EXPECT_EQ(st.st_mtim.tv_nsec, want.mtime.tv_nsec) << path;
  EXPECT_EQ(st.st_atim.tv_sec, want.atime.tv_sec) << path;
  EXPECT_EQ(st.st_atim.tv_nsec, want.atime.tv_nsec) << path;
}

TEST_F(Copies, CopiesKeepTheSourceFileTimes) {
  write(root() / "src" / "clip.mp4", "video");
  write(root() / "tree" / "a.txt", "abc");
  write(root() / "tree" / "sub" / "deeper" / "b.txt", "de");
  const FileTimes video_times = set_old_times(root() / "src" / "clip.mp4", 1500000000);
  json video = ok("copy_video_into_case",
                  {{"src", (root() / "src" / "clip.mp4").string()}, {"case_dir", (root() / "case").string()}});
  expect_times(video.get<std::string>(), video_times);

  // Into a new folder, then again over the files copied the first time.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass sets times one second later, 1400000001 after 1400000000, so a copy that
    // kept the stamps of the first pass fails.
    const FileTimes top_times = set_old_times(root() / "tree" / "a.txt", 1400000000 + pass);
    const FileTimes deep_times = set_old_times(root() / "tree" / "sub" / "deeper" / "b.txt", 1300000000 + pass);
    ok("copy_dir_recursive", {{"src", (root() / "tree").string()}, {"dst", (root() / "copy").string()}});
    expect_times(root() / "copy" / "a.txt", top_times);
    expect_times(root() / "copy" / "sub" / "deeper" / "b.txt", deep_times);
  }
}

TEST_F(Copies, TreesNeverCopyIntoThemselves) {
  fs::path src = root() / "src";
  write(src / "a.txt", "x");
  fs::create_directory_symlink(src, root() / "alias");
  // Checks the code and the absent params for each refused target and hands back the detail, which
  // is the part that differs.
  auto refused = [&](const fs::path& dst) {
    AppError e = fails("copy_dir_recursive", {{"src", src.string()}, {"dst", dst.string()}});
    EXPECT_EQ(e.code, "FILE.COPY_FAILED");
    EXPECT_TRUE(e.params.is_null());
    return e.detail;
  };
  EXPECT_EQ(refused(src), "目标目录不能与源目录相同: " + src.string());
  // The alias leads to the source folder, so comparing the two path texts is not enough to see
  // that they are the same.
  EXPECT_EQ(refused(root() / "alias"), "目标目录不能与源目录相同: " + (root() / "alias").string());
  EXPECT_EQ(refused(src / "out"), "目标目录不能位于源目录内: " + (src / "out").string());
  fs::create_directories(src / "out");
  EXPECT_EQ(refused(src / "out"), "目标目录不能位于源目录内: " + (src / "out").string());
  // Neither of the last two folders exists, yet the target must be placed inside the source, and
  // the refusal must come before a folder is created.
  EXPECT_EQ(refused(src / "missing" / "deeper"), "目标目录不能位于源目录内: " + (src / "missing" / "deeper").string());
  EXPECT_FALSE(fs::exists(src / "missing"));
  AppError e = fails("copy_dir_recursive", {{"src", (root() / "nope").string()}, {"dst", (root() / "d").string()}});
  EXPECT_EQ(e.detail, "源不是目录: " + (root() / "nope").string());
}

TEST_F(Copies, TreesDeeperThanTheLimitStop) {
  fs::path deep = root() / "src";
  // Builds 66 nested folders below src, without a single file, so it is depth alone that stops the
  // copy.
  for (int i = 0; i < 66; ++i) deep /= "d";
  fs::create_directories(deep);
  AppError e = fails("copy_dir_recursive", {{"src", (root() / "src").string()}, {"dst", (root() / "dst").string()}});
  EXPECT_TRUE(e.detail.starts_with("目录嵌套过深，中止复制: ")) << e.detail;
}

}  // namespace
}  // namespace vellicor::testing
