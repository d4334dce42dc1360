// The GIO Trash, run against a home of our own: GLib reads HOME and
// XDG_DATA_HOME once, so this test owns its process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/desktop/trash.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

TEST(SystemTrash, MovesTheFileIntoTheHomeTrashWithItsTrashInfo) {
  testing::TempDir dir;
  fs::path home = dir.path() / "home";
  fs::path data = home / ".local" / "share";
  // The victim and this home share one temporary folder, hence one file system; GIO would
  // otherwise use a trash folder on the victim's own mount.
  fs::create_directories(data);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  // The space shows where names are encoded: the trashed file keeps it, while the Path entry in
  // the info file writes it as %20.
  fs::path victim = dir.path() / "work" / "report 1.docx";
  fs::create_directories(victim.parent_path());
  std::ofstream(victim) << "bytes";

  auto moved = system_trash().move_to_trash(victim);
  ASSERT_TRUE(moved.ok()) << moved.error();
  EXPECT_FALSE(fs::exists(victim));
  fs::path trashed = data / "Trash" / "files" / "report 1.docx";
  ASSERT_TRUE(fs::exists(trashed));
  // The info file carries the trashed file's name plus a suffix, which is how the two are paired.
  std::ifstream info(data / "Trash" / "info" / "report 1.docx.trashinfo");
  std::string text((std::istreambuf_iterator<char>(info)), {});
  EXPECT_NE(text.find("[Trash Info]"), std::string::npos);
  EXPECT_NE(text.find("Path="), std::string::npos);
  EXPECT_NE(text.find("report%201.docx"), std::string::npos);

  // A file that does not exist must give an error, not count as already trashed.
  auto missing = system_trash().move_to_trash(dir.path() / "work" / "gone.txt");
  EXPECT_FALSE(missing.ok());
}

}  // namespace
}  // namespace vellicor
