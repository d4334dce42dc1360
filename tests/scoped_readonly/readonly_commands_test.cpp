/*
 * Exercises the read-only folder bookmarks through their whole life: grant, load, restore and
 * forget. Each test works on a JSON store in its own temporary data folder, while the set of open
 * paths is reached without naming a store. Grants add to both, restore reopens the folders that
 * still resolve, and forget removes from both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "scoped_readonly/bookmark_store.h"
#include "scoped_readonly/readonly_commands.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class ReadonlyBookmarks : public ::testing::Test {
 protected:
  // Only the folder to pick is created. The data folder is left absent, so a first grant has to
  // create it.
  ReadonlyBookmarks() : data_(dir_.path() / "data") { fs::create_directories(dir_.path() / "pick"); }
  fs::path store() const { return *data_ / "readonly-bookmarks.json"; }
  std::string store_text() const {
    std::ifstream in(store());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string pick() const { return (dir_.path() / "pick").string(); }

  // Declared before data_, whose initial value is built from it.
  testing::TempDir dir_;
  std::optional<fs::path> data_;
};

// The store is replaced whole: a change that finds the disk full fails with
// the system's cause and the stored bookmarks stay readable.
TEST_F(ReadonlyBookmarks, AFullDiskKeepsTheStoredBookmarks) {
  testing::SmallTmpfs full(16 << 10);
  ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
  data_ = full.path();
  ASSERT_TRUE(grant_readonly_bookmark(data_, pick()).ok());
  const BookmarkMap stored = load_readonly_bookmarks(data_);
  ASSERT_EQ(stored.size(), 1u);
  auto changed = update_readonly_bookmarks(
      data_, [](BookmarkMap& map) { map["/a/very/large/bookmark"] = BookmarkBytes(8000, 0xAB); });
  ASSERT_FALSE(changed.ok());
  EXPECT_EQ(changed.error(), "No space left on device (os error 28)");
  EXPECT_EQ(load_readonly_bookmarks(data_), stored);
  // Only the store remains: the failed write leaves no partial file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(full.path()), fs::directory_iterator()), 1);
}

TEST_F(ReadonlyBookmarks, GrantStoresUnderTheTrimmedPathAndRestoreReopensIt) {
  // The padded and the plain path lead to the same key, so the second grant replaces the first
  // entry instead of adding one.
  ASSERT_TRUE(grant_readonly_bookmark(data_, "  " + pick() + "\t").ok());
  ASSERT_TRUE(grant_readonly_bookmark(data_, pick()).ok());
  BookmarkMap map = load_readonly_bookmarks(data_);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.count(pick()));
  EXPECT_TRUE(readonly_open_paths().count(pick()));
  std::string text = store_text();
  EXPECT_TRUE(text.starts_with("{\n  \"bookmarks\": {\n    \"" + pick() + "\": [\n      "));
  EXPECT_FALSE(text.ends_with("\n"));

  EXPECT_EQ(restore_readonly_bookmarks(data_), std::vector<std::string>{pick()});
  ASSERT_TRUE(forget_readonly_bookmark(data_, " " + pick()).ok());
  EXPECT_EQ(load_readonly_bookmarks(data_).size(), 1u) << "forget does not trim";
  ASSERT_TRUE(forget_readonly_bookmark(data_, pick()).ok());
  EXPECT_TRUE(load_readonly_bookmarks(data_).empty());
  EXPECT_FALSE(readonly_open_paths().count(pick()));
}

TEST_F(ReadonlyBookmarks, FailuresAreTextsAndWriteNothing) {
  // U+3000, the ideographic space, is trimmed like ASCII blanks, leaving an empty path.
  auto empty = grant_readonly_bookmark(data_, " \u3000 ");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error(), "路径为空");
  auto missing = grant_readonly_bookmark(data_, (dir_.path() / "missing").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");
  EXPECT_FALSE(fs::exists(store()));
  // Restoring without a store yields nothing and must not create one.
  EXPECT_TRUE(restore_readonly_bookmarks(data_).empty());
  EXPECT_FALSE(fs::exists(store()));
  EXPECT_FALSE(grant_readonly_bookmark(std::nullopt, pick()).ok());
}

TEST_F(ReadonlyBookmarks, DamagedStoresReadAsEmptyAndGoneFoldersAreSkipped) {
  fs::create_directories(*data_);
  // In turn: the bookmarks key is absent, a number is too large for a byte, and the text does not
  // parse.
  for (const char* text : {"{}", R"({"bookmarks":{"/x":[256]}})", "not json"}) {
    std::ofstream(store()) << text;
    EXPECT_TRUE(load_readonly_bookmarks(data_).empty()) << text;
  }
  // A grant over a damaged store starts from an empty map and makes the file valid again.
  ASSERT_TRUE(grant_readonly_bookmark(data_, pick()).ok());
  EXPECT_EQ(load_readonly_bookmarks(data_).size(), 1u);

  // All three exist at once, so "other" has an identity distinct from "replaced" even where a file
  // system reuses inode numbers.
  for (const char* name : {"gone", "replaced", "other"}) fs::create_directories(dir_.path() / name);
  ASSERT_TRUE(grant_readonly_bookmark(data_, (dir_.path() / "gone").string()).ok());
  ASSERT_TRUE(grant_readonly_bookmark(data_, (dir_.path() / "replaced").string()).ok());
  fs::remove(dir_.path() / "gone");
  fs::remove(dir_.path() / "replaced");
  fs::rename(dir_.path() / "other", dir_.path() / "replaced");  // another folder under the same name
  // A bookmark stands for the folder itself, not just its path, so the newcomer under the old name
  // is not reopened.
  EXPECT_EQ(restore_readonly_bookmarks(data_), std::vector<std::string>{pick()});
  EXPECT_EQ(load_readonly_bookmarks(data_).size(), 3u) << "unresolved bookmarks stay stored";
}

TEST_F(ReadonlyBookmarks, ForgettingAnUnknownPathWritesAnEmptyStore) {
  // Forgetting still writes when nothing was removed, creating the data folder and the file.
  ASSERT_TRUE(forget_readonly_bookmark(data_, "/never").ok());
  EXPECT_EQ(store_text(), "{\n  \"bookmarks\": {}\n}");
}

}  // namespace
}  // namespace vellicor
