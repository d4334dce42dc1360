/*
 * Tests which output folder is proposed and how the last choice is remembered. The set command
 * writes the path as plain text to a file in the application-data directory, and
 * default_output_dir reads it back, falling through to the documents folder, then home, then an
 * error. A remembered folder counts only while it exists.
 */
#include "commands/files/files_fixture.h"
#include "commands/files/output_dir.h"

#include <sys/stat.h>

#include "support/small_tmpfs.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class OutputDir : public FilesFixture {
 protected:
  // Always offers root()/Documents as the documents folder, so that result shows that the
  // remembered one was passed over. A failure is recorded and gives "", and the test goes on.
  std::string proposed() {
    auto dir = default_output_dir(ctx_.paths.app_data, root() / "Documents", ctx_.paths.home);
    EXPECT_TRUE(dir.ok());
    return dir.ok() ? dir.value() : "";
  }
  fs::path file() const { return *ctx_.paths.app_data / "last-output-dir.json"; }
};

TEST_F(OutputDir, RemembersATrimmedFolderWhileItExists) {
  EXPECT_EQ(proposed(), (root() / "Documents").string());
  fs::path chosen = root() / "results";
  fs::create_directories(chosen);
  ok("set_last_output_dir", {{"path", "  " + chosen.string() + "  "}});
  EXPECT_EQ(read(file()), chosen.string());
  EXPECT_EQ(proposed(), chosen.string());
  // Blanks are trimmed on reading too, so a file that ends in a newline still works.
  write(file(), chosen.string() + "\n");
  EXPECT_EQ(proposed(), chosen.string());
  fs::remove(chosen);
  EXPECT_EQ(proposed(), (root() / "Documents").string());
  EXPECT_EQ(read(file()), chosen.string() + "\n") << "the file is left as it is";
  ok("set_last_output_dir", {{"path", ""}});
  // An empty path clears the choice by emptying the file, not by deleting it.
  EXPECT_EQ(read(file()), "");
  EXPECT_EQ(proposed(), (root() / "Documents").string());
}

TEST_F(OutputDir, FallsBackToHomeAndFailsWithoutOne) {
  auto home = default_output_dir(ctx_.paths.app_data, std::nullopt, root() / "home");
  ASSERT_TRUE(home.ok());
  EXPECT_EQ(home.value(), (root() / "home").string());
  auto none = default_output_dir(ctx_.paths.app_data, std::nullopt, std::nullopt);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().code, "DIR.NO_DOCUMENTS_DIR");
  // Without a data directory the path is just the relative file name.
  EXPECT_EQ(last_output_dir_path(std::nullopt), fs::path("last-output-dir.json"));
}

TEST_F(OutputDir, UnwritableFileIsAnError) {
  fs::create_directories(file());  // a folder where the file should be
  AppError e = fails("set_last_output_dir", {{"path", "/x"}});
  EXPECT_EQ(e.code, "FILE.WRITE_FAILED");
  EXPECT_EQ(e.params, json({{"path", file().string()}}));
}

// The file is replaced whole: on a full disk the remembered folder stays,
// and a fifo planted under the file's name does not hold the proposal.
TEST_F(OutputDir, AFullDiskKeepsTheRememberedFolderAndAFifoIsPassedOver) {
  SmallTmpfs full(16 << 10);
  ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
  ctx_.paths.app_data = full.path();
  const fs::path chosen = root() / "results";
  fs::create_directories(chosen);
  ok("set_last_output_dir", {{"path", chosen.string()}});
  {
    // Writes until the disk refuses more, so the next save finds no room; the block closes the
    // stream first.
    std::ofstream filler(full.path() / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {
    }
  }
  AppError e = fails("set_last_output_dir", {{"path", std::string(8192, 'x')}});
  EXPECT_EQ(e.code, "FILE.WRITE_FAILED");
  EXPECT_EQ(e.detail, "No space left on device (os error 28)");
  EXPECT_EQ(read(file()), chosen.string());
  EXPECT_EQ(proposed(), chosen.string());

  // mkfifo fails if the name is taken, so the remembered file goes first.
  fs::remove(file());
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  EXPECT_EQ(proposed(), (root() / "Documents").string());
}

}  // namespace
}  // namespace vellicor::testing
