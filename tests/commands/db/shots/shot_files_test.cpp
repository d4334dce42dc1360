/*
 * Tests the helpers that decide where the files of a shot lie and whether they may be deleted, on
 * a fresh temporary folder. One picks the folder of the videos, one lists a shot's files, one
 * checks that a path really lies inside the case, and one deletes a single file.
 */
#include "commands/db/shots/shot_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "fs/path_safety.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class ShotFiles : public ::testing::Test {
 protected:
  ShotFiles() { fs::create_directories(root_ / "case"); }
  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
  testing::TempDir tmp_;
  // Declared after tmp_ because members are built in that order and this one needs its path.
  const fs::path root_ = tmp_.path();
};

TEST_F(ShotFiles, VideosFolderPrefersVideosThenTheLegacyFolder) {
  const fs::path c = root_ / "case";
  EXPECT_EQ(case_videos_dir(c), c / "videos");  // neither exists
  fs::create_directories(c / "原始视频");
  EXPECT_EQ(case_videos_dir(c), c / "原始视频");
  touch(c / "videos");  // a plain file does not count
  EXPECT_EQ(case_videos_dir(c), c / "原始视频");
  fs::remove(c / "videos");
  fs::create_directory_symlink(c / "原始视频", c / "videos");  // a link to a folder counts
  EXPECT_EQ(case_videos_dir(c), c / "videos");
}

TEST_F(ShotFiles, RemoveFileAtReportsMissingFilesAndRefusesDirectories) {
  const fs::path f = root_ / "case" / "a.png";
  touch(f);
  EXPECT_TRUE(remove_file_at(f).ok());
  EXPECT_FALSE(fs::exists(f));
  auto missing = remove_file_at(f);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
  // The folder is empty by now, so a plain fs::remove would delete it; the refusal has to be
  // deliberate.
  EXPECT_FALSE(remove_file_at(root_ / "case").ok());
  EXPECT_TRUE(fs::is_directory(root_ / "case"));
}

// The order is image, thumbnail, voice. Empty or absent paths are skipped and absolute ones are
// kept as they are.
TEST_F(ShotFiles, ShotFilePaths) {
  struct Case {
    std::string rel;
    std::optional<std::string> thumb, voice;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"p/raw/a.png", "", std::nullopt, {"/c/p/raw/a.png"}},
      {"/abs/x.png", std::nullopt, std::nullopt, {"/abs/x.png"}},
      {"a.png", "t/a.png", "/v/a.m4a", {"/c/a.png", "/c/t/a.png", "/v/a.m4a"}},
      {"", std::nullopt, "v.m4a", {"/c/v.m4a"}},
  };
  for (const Case& c : cases) {
    Shot shot;
    shot.rel_path = c.rel;
    shot.thumb_rel_path = c.thumb;
    shot.voice_rel_path = c.voice;
    EXPECT_EQ(shot_file_paths("/c", shot), c.want) << c.rel;
  }
  Shot shot;
  shot.rel_path = "a.png";
  // A trailing slash on the case folder is not doubled.
  EXPECT_EQ(shot_file_paths("/c/", shot), std::vector<std::string>{"/c/a.png"});
}

// The file itself need not exist, but its folder must, or the real path cannot be settled. The
// case folder itself, written as p/.., does not count as inside.
TEST_F(ShotFiles, PathInsideCaseUsesRealPaths) {
  const fs::path c = root_ / "case";
  fs::create_directories(c / "p" / "raw");
  fs::create_directories(root_ / "outside");
  fs::create_directory_symlink(root_ / "outside", c / "link");
  struct Case {
    fs::path path;
    bool inside;
  };
  const std::vector<Case> cases = {
      {c / "p" / "raw" / "a.png", true},       {c / "p" / ".." / "a.png", true},
      {c / ".." / "outside" / "a.png", false}, {c / "link" / "a.png", false},
      {root_ / "outside" / "a.png", false},    {c / "p" / "..", false},
      {c / "missing" / "a.png", false},        {root_ / "case-other" / "a.png", false},
  };
  // Created so that case-other fails for lying outside and not for being missing. Comparing only
  // the start of the text would accept it.
  fs::create_directories(root_ / "case-other");
  for (const Case& k : cases) EXPECT_EQ(path_inside_case(c, k.path), k.inside) << k.path;
  EXPECT_TRUE(path_inside_case(c.string() + "/", c / "a.png"));
}

}  // namespace
}  // namespace vellicor
