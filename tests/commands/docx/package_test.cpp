/*
 * Checks how a package is rewritten and what stays on disk when that fails or is cut short. Most
 * tests build a small zip with write_zip, open it as a DocxPackage, pass it to
 * rewrite_docx_package and read the folder and the output back. The killed-writer test drives
 * DocxWriter directly in a forked child, with a pipe telling the parent when writing has begun. It
 * points XDG_RUNTIME_DIR at its own folder, a process-wide setting that it puts back at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "commands/docx/docx_fixture.h"
#include "commands/docx/docx_writer.h"
#include "commands/docx/package_rewrite.h"
#include "platform/part_file.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// The fixed seed gives the same bytes on every run. The mask keeps six of eight bits, so deflate
// can shrink the data, but only to about three quarters: 20,000 bytes stay near 15,000.
std::string random_bytes(std::size_t n) {
  std::mt19937 random(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random() & 0x3F);
  return s;
}

TEST(Package, RewrittenEntriesAreNewAndFolderEntriesDropped) {
  TempDir tmp;
  fs::path in = tmp.path() / "in.docx";
  std::string media = random_bytes(20000);
  write_zip(in, {{"word/", ""}, {"word/document.xml", "<old/>"}, {"word/media/x.bin", media}, {"a.txt", "a"}});
  auto package = DocxPackage::open(in.string());
  ASSERT_TRUE(package.ok());
  std::string out = (tmp.path() / "out.docx").string();
  ASSERT_TRUE(rewrite_docx_package(package.value(), out, {{"word/document.xml", "<new/>"}}, {}).ok());

  int code = 0;
  // ZIP_CHECKCONS makes libzip compare the headers with each other on opening, so an inconsistent
  // archive fails here.
  zip_t* z = zip_open(out.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  ASSERT_NE(z, nullptr);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, i, 0, &st), 0);
    names.push_back(st.name);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
    // ZIP times carry no zone and libzip reads them as local time, hence localtime. tm_year counts
    // from 1900, so 80 is 1980, the first year a ZIP date can hold.
    std::tm t = *std::localtime(&st.mtime);
    EXPECT_EQ(t.tm_year, 80);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(z, i, 0, &system, &attributes), 0);
    EXPECT_EQ(system, ZIP_OPSYS_UNIX);
    // With the Unix system code, the upper 16 bits hold the file mode: 0100000 for a regular file
    // plus permissions 0644.
    EXPECT_EQ(attributes >> 16, 0100644u);
  }
  zip_discard(z);
  // The order of the input is kept; only the folder entry "word/" is gone.
  EXPECT_EQ(names, (std::vector<std::string>{"word/document.xml", "word/media/x.bin", "a.txt"}));
  auto parts = zip_map(out);
  EXPECT_EQ(parts["word/document.xml"], "<new/>");
  EXPECT_EQ(parts["word/media/x.bin"], media);
}

// A deflated entry is carried over compressed, but only after its content
// inflated to the declared size and CRC-32: a damaged entry fails the copy
// and nothing is written.
TEST(Package, ADamagedEntryIsNotCarriedOver) {
  TempDir tmp;
  fs::path in = tmp.path() / "in.docx";
  write_zip(in, {{"word/media/x.bin", random_bytes(20000)}, {"word/document.xml", "<w/>"}});
  {
    std::fstream f(in, std::ios::in | std::ios::out | std::ios::binary);
    // A local file header has 30 fixed bytes and the name "word/media/x.bin" has 16, so this lands
    // about 2,000 bytes into the compressed data. It works only while that entry is written first.
    f.seekp(30 + 16 + 2000);
    char c = 0;
    f.read(&c, 1);
    // The read moved the position on by one, and a file stream needs a seek between reading and
    // writing.
    f.seekp(30 + 16 + 2000);
    c = static_cast<char>(c ^ 0x5A);
    f.write(&c, 1);
  }
  auto package = DocxPackage::open(in.string());
  ASSERT_TRUE(package.ok());
  std::string out = (tmp.path() / "out.docx").string();
  auto written = rewrite_docx_package(package.value(), out, {}, {});
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().code, "UNKNOWN");
  EXPECT_TRUE(written.error().detail.starts_with("拷贝 word/media/x.bin 失败: ")) << written.error().detail;
  EXPECT_FALSE(fs::exists(out));
  // One entry in the folder means only in.docx is there, so no temporary file was left either.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

// Sorted because directory iteration has no fixed order, and the callers compare whole lists.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Content that tells the test through a pipe that the package is being
// written, then never ends.
class StuckContent : public EntryContent {
 public:
  explicit StuckContent(int signal_fd) : signal_fd_(signal_fd) {}
  std::uint64_t size() const override { return 1 << 20; }
  Status open() override { return {}; }
  // The buffer is filled but the call never returns, so the writer stays in the middle of this
  // entry until it is killed.
  Result<std::size_t> read(char* buf, std::size_t n) override {
    std::memset(buf, 'x', n);
    if (!signalled_ && ::write(signal_fd_, "w", 1) == 1) signalled_ = true;
    for (;;) ::pause();
  }

 private:
  int signal_fd_;
  bool signalled_ = false;
};

// A writer killed while it writes the package leaves only a temporary file
// of our own beside the untouched output; the sweep of the next start
// removes it, but never the file of a writer still at work.
TEST(Package, AKilledWriterLeavesOnlyItsOwnTemporaryFileWhichTheNextStartRemoves) {
  TempDir tmp;
  fs::path runtime = tmp.path() / "runtime", folder = tmp.path() / "out";
  fs::create_directories(runtime);
  fs::create_directories(folder);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied because the later setenv may invalidate the pointer that getenv returned.
  std::string saved_value = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  fs::path out = folder / "out.docx";
  std::ofstream(out) << "old";

  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto writer = DocxWriter::create(out.string());
    // The child leaves through _exit, so it runs no destructors and cannot remove the parent's
    // temporary folder.
    if (writer.ok() && writer->add_content("big.bin", std::make_unique<StuckContent>(pipe_fds[1])).ok())
      (void)writer->finish();
    ::_exit(1);
  }
  ::close(pipe_fds[1]);
  char signal = 0;
  // The parent has closed its own write end, so a child that dies early makes this read return 0
  // instead of blocking forever.
  ASSERT_EQ(::read(pipe_fds[0], &signal, 1), 1);
  ::close(pipe_fds[0]);

  std::vector<std::string> names = names_in(folder);
  ASSERT_EQ(names.size(), 2u);
  // "." sorts before "o", so the temporary file comes first and out.docx second.
  const std::string temp = names[0];
  EXPECT_TRUE(temp.starts_with(".vellicor-") && temp.ends_with(".part")) << temp;
  // The child is alive and paused here, so this sweep must leave its file alone.
  sweep_unfinished_part_files();
  EXPECT_EQ(names_in(folder), names);

  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // waitpid has returned, so the writer is surely gone, yet its file is still there until the next
  // sweep.
  EXPECT_EQ(names_in(folder), names);
  sweep_unfinished_part_files();
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"out.docx"});
  EXPECT_TRUE(fs::is_empty(part_journal_dir(runtime / "vellicor")));
  std::ifstream in(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  if (saved) ::setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}

// A package without a file entry is never written: libzip would remove the
// output instead, which is the input when a document is rewritten in place.
TEST(Package, APackageWithoutEntriesFailsAndLeavesTheOutput) {
  TempDir tmp;
  fs::path in = tmp.path() / "in.docx";
  write_zip(in, {{"word/", ""}, {"word/media/", ""}});
  auto package = DocxPackage::open(in.string());
  ASSERT_TRUE(package.ok());
  // Input and output are the same path, so a lost output would be a lost document.
  auto written = rewrite_docx_package(package.value(), in.string(), {}, {});
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().code, "UNKNOWN");
  EXPECT_EQ(written.error().detail, kEmptyPackageText);
  EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"in.docx"});
  EXPECT_EQ(read_zip(in).size(), 2u);
}

}  // namespace
}  // namespace vellicor
