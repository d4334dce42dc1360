#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "commands/docx/docx_fixture.h"
#include "commands/docx/package_rewrite.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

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
  zip_t* z = zip_open(out.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  ASSERT_NE(z, nullptr);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, i, 0, &st), 0);
    names.push_back(st.name);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
    std::tm t = *std::localtime(&st.mtime);
    EXPECT_EQ(t.tm_year, 80);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(z, i, 0, &system, &attributes), 0);
    EXPECT_EQ(system, ZIP_OPSYS_UNIX);
    EXPECT_EQ(attributes >> 16, 0100644u);
  }
  zip_discard(z);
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
    f.seekp(30 + 16 + 2000);
    char c = 0;
    f.read(&c, 1);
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
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vellicor
