#include <sys/stat.h>
#include <utime.h>
#include <zip.h>
#include <zlib.h>

#include "commands/files/docx_pages.h"
#include "commands/files/files_fixture.h"
#include "commands/docx/docx_fixture.h"
#include "commands/files/generated_files.h"
#include "commands/files/inflate_budget.h"
#include "support/memory_limit.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

using Listings = FilesFixture;

void set_mtime(const fs::path& path, std::time_t when) {
  struct utimbuf times {};
  times.actime = times.modtime = when;
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST_F(Listings, ScreenshotDirsListImageFoldersByNameDescending) {
  for (const char* dir : {"2024-01", "2024-02", ".cache", "b", "B", "a", "10"}) {
    write(root() / dir / "1.png", "x");
    write(root() / dir / "2.PNG", "x");
  }
  write(root() / "texts" / "a.txt", "x");
  write(root() / "nested" / "inner" / "a.png", "x");
  fs::create_directories(root() / "tricky" / "x.png");
  write(root() / "tricky" / "a.png.txt", "x");
  json dirs = ok("list_screenshot_dirs", {{"root", root().string()}});
  std::vector<std::string> names;
  for (const json& d : dirs) names.push_back(d["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "B", "2024-02", "2024-01", "10"}));
  EXPECT_EQ(dirs[0].dump(), json({{"name", "b"}, {"path", (root() / "b").string()}, {"imageCount", 2}}).dump());
  EXPECT_EQ(ok("list_screenshot_dirs", {{"root", (root() / "missing").string()}}), json::array());
  EXPECT_EQ(ok("list_screenshot_dirs", {{"root", (root() / "b" / "1.png").string()}}), json::array());
}

TEST_F(Listings, ListImagesKeepsImageFilesWithTheirTimes) {
  write(root() / "imgs" / "a.jpg", "x");
  write(root() / "imgs" / "b.txt", "x");
  write(root() / "imgs" / "c.webp", "x");
  set_mtime(root() / "imgs" / "a.jpg", 1'600'000'000);
  json images = ok("list_images", {{"dir", (root() / "imgs").string()}});
  ASSERT_EQ(images.size(), 2u);
  for (const json& image : images) {
    EXPECT_EQ(std::vector<std::string>({"name", "path", "createdMs", "modifiedMs"}),
              (std::vector<std::string>{image.items().begin().key(), std::next(image.items().begin()).key(),
                                        std::next(image.items().begin(), 2).key(),
                                        std::next(image.items().begin(), 3).key()}));
    if (image["name"] == "a.jpg") {
      EXPECT_EQ(image["modifiedMs"], 1'600'000'000'000);
    }
  }
  fs::create_directories(root() / "empty");
  EXPECT_EQ(ok("list_images", {{"dir", (root() / "empty").string()}}), json::array());
}

// A DOCX package holding the given entries.
void make_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    if (name.ends_with("/")) {
      zip_dir_add(archive, name.c_str(), 0);
      continue;
    }
    char* copy = static_cast<char*>(malloc(content.size() + 1));
    memcpy(copy, content.data(), content.size());
    zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

std::string deflate_zlib(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
  out.resize(size);
  return out;
}

// A PDF whose page tree and pages sit in one compressed object stream.
std::string object_stream_pdf(bool damaged) {
  std::string objects =
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] >> << /Type /Page >> << /Type /Page >> << /Type /Page >>";
  std::string data = deflate_zlib(objects);
  if (damaged) data[data.size() / 2] ^= 0x55;
  return "%PDF-1.5\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n6 0 obj\n<< /Type /ObjStm /N 4 /Length " +
         std::to_string(data.size()) + " >>\nstream\r\n" + data + "\nendstream\nendobj\ntrailer\n%%EOF\n";
}

TEST_F(Listings, GeneratedFilesCountPagesAndPictures) {
  fs::path dir = root() / "out";
  fs::create_directories(dir / "x.docx");
  make_zip(dir / "a.docx", {{"word/document.xml", "<w:br w:type=\"page\"/>..<w:br w:type=\"page\"/>"},
                            {"word/media/", ""},
                            {"word/media/image1.png", "p"},
                            {"word/media/image2.jpeg", "j"}});
  write(dir / "b.PDF", "%PDF /Type /Pages /Type /Page /Type /Page endobj");
  write(dir / "c.txt", "x");
  write(dir / "~$a.docx", "x");
  write(dir / ".pdf", "x");
  make_zip(dir / ".docx", {{"other.xml", "x"}});
  set_mtime(dir / "a.docx", 2'000'000'000);
  set_mtime(dir / "b.PDF", 1'900'000'000);
  set_mtime(dir / ".pdf", 1'800'000'000);
  set_mtime(dir / ".docx", 1'800'000'000);
  json files = ok("list_generated_files", {{"dir", dir.string()}});
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].dump(), json({{"name", "a.docx"},
                                   {"path", (dir / "a.docx").string()},
                                   {"kind", "docx"},
                                   {"size", fs::file_size(dir / "a.docx")},
                                   {"modifiedMs", 2'000'000'000'000},
                                   {"pageCount", 3},
                                   {"imageCount", 2}})
                                 .dump());
  EXPECT_EQ(files[1]["kind"], "pdf");
  EXPECT_EQ(files[1]["pageCount"], 2);
  std::set<std::string> tail = {files[2]["name"], files[3]["name"]};
  EXPECT_EQ(tail, (std::set<std::string>{".pdf", ".docx"}));
  for (const json& f : {files[2], files[3]}) {
    EXPECT_EQ(f["pageCount"], 1);
    EXPECT_EQ(f["imageCount"], 0);
  }
  EXPECT_EQ(ok("list_generated_files", {{"dir", (root() / "none").string()}}), json::array());
}

// The marks that start a page, as the picture tables (page breaks), the
// book (section breaks, paragraphs that begin a page) and merged documents
// (section breaks between the documents) write them.
TEST(DocxPages, MarksThatStartAPageAreCounted) {
  const std::string tbl = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  const std::string page_break = R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
  auto section = [](const std::string& inside) {
    return "<w:p><w:pPr><w:sectPr>" + inside + "</w:sectPr></w:pPr></w:p>";
  };
  auto body = [](const std::string& content) {
    return "<w:document><w:body>" + content + "<w:sectPr/></w:body></w:document>";
  };
  const std::string before = "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
  const std::pair<std::string, std::uint64_t> cases[] = {
      {body(""), 1},
      {body(tbl + page_break + tbl + page_break + tbl), 3},
      {body(R"(<w:p><w:r><w:br/><w:br w:type="column"/></w:r></w:p>)"), 1},
      // Sections start a page unless they are continuous or a new column.
      {body("<w:p/>" + section("") + "<w:p/>" + section(R"(<w:type w:val="nextPage"/>)") + "<w:p/>"), 3},
      {body("<w:p/>" + section("") + "<w:p/>" + section(R"(<w:type w:val="continuous"/>)") + "<w:p/>"), 2},
      {"<w:body><w:p/>" + section("") + R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr></w:body>)", 1},
      // A paragraph that begins a page, unless it is the first of its section.
      {body("<w:p/>" + before + "<w:p/>" + before), 3},
      {body(before + "<w:p/>"), 1},
      {body("<w:p/>" + section("") + before), 2},
      {body("<w:p/>" + std::string(R"(<w:p><w:pPr><w:pageBreakBefore w:val="false"/></w:pPr></w:p>)")), 1},
      {body(tbl + before), 2},
  };
  for (const auto& [xml, pages] : cases) {
    EXPECT_EQ(docx_body_pages(xml), pages) << xml;
    // The same when the text arrives a byte at a time, as it is inflated.
    DocxPageMarks marks;
    for (char c : xml) marks.add(std::string_view(&c, 1));
    EXPECT_EQ(marks.pages(), pages) << xml;
  }
}

// A page count the extended properties state counts when the body's marks
// find fewer (content that runs over a page leaves none); it is set, added
// and removed in place.
TEST(DocxPages, StatedPagesCountWhenTheMarksFindFewer) {
  const std::string two = R"(<w:body><w:p><w:r><w:br w:type="page"/></w:r></w:p></w:body>)";
  const std::string props = R"(<Properties xmlns="x"><Application>A</Application><Pages>8</Pages></Properties>)";
  EXPECT_EQ(stated_pages(props), 8u);
  for (const char* bad : {"<Pages>0</Pages>", "<Pages></Pages>", "<Pages>x1</Pages>", "<Pages>3", ""})
    EXPECT_EQ(stated_pages(bad), std::nullopt) << bad;
  EXPECT_EQ(docx_pages(two, props), 8u);
  EXPECT_EQ(docx_pages(two, std::string_view("<Pages>1</Pages>")), 2u);
  EXPECT_EQ(docx_pages(two, std::nullopt), 2u);

  EXPECT_EQ(with_stated_pages(props, 12),
            R"(<Properties xmlns="x"><Application>A</Application><Pages>12</Pages></Properties>)");
  EXPECT_EQ(with_stated_pages(props, std::nullopt),
            R"(<Properties xmlns="x"><Application>A</Application></Properties>)");
  EXPECT_EQ(with_stated_pages("<Properties a=\"1\"></Properties>", 3),
            "<Properties a=\"1\"><Pages>3</Pages></Properties>");
  EXPECT_EQ(with_stated_pages("<Properties a=\"1\"/>", 3), "<Properties a=\"1\"><Pages>3</Pages></Properties>");
  EXPECT_EQ(with_stated_pages("<Properties a=\"1\"/>", std::nullopt), "<Properties a=\"1\"/>");
}

TEST(PdfPages, CompressedObjectStreamsAreCounted) {
  EXPECT_EQ(count_pdf_pages(object_stream_pdf(false)), 3u);
  EXPECT_EQ(count_pdf_pages(object_stream_pdf(true)), 1u);
  EXPECT_EQ(count_pdf_pages("%PDF no pages at all"), 1u);
  EXPECT_EQ(count_pdf_pages("/Type /Pages /Type /Page"), 1u);
  EXPECT_EQ(count_pdf_pages(""), 1u);
}

// One object of a PDF: a compressed object stream holding data.
std::string object_stream(const std::string& deflated) {
  return "1 0 obj\n<< /Type /ObjStm >>\nstream\n" + deflated + "\nendstream\nendobj\n";
}

// Inflated text arrives in pieces of 64 KiB: markers and UTF-8 sequences
// that straddle two pieces count as in one piece.
TEST(PdfPages, MarkersAcrossInflatedPiecesAreCounted) {
  auto pad_to = [](std::string& text, std::size_t at) { text.append(at - text.size(), ' '); };
  std::string text;
  pad_to(text, 65536 - 5);
  text += "/Type /Page";  // across the first boundary
  pad_to(text, 2 * 65536 - 1);
  text += "\xc3\xa9";  // é across the second
  pad_to(text, 3 * 65536 - 7);
  text += "/Type /Pages /Type /Page /Type /Page";
  EXPECT_EQ(count_pdf_pages(object_stream(deflate_zlib(text))), 3u);
  text[2 * 65536 + 10] = '\xff';  // not UTF-8: the stream adds nothing
  EXPECT_EQ(count_pdf_pages(object_stream(deflate_zlib(text))), 1u);
  text = "/Type /Page /Type /Page" + std::string(2 * 65536, ' ') + "\xc3";  // a sequence left open at the end
  EXPECT_EQ(count_pdf_pages(object_stream(deflate_zlib(text))), 1u);
}

// A small PDF whose object streams inflate to 64 MiB of zeros each, and a
// DOCX whose body inflates to 600 MiB: both are counted as they inflate,
// within one budget per file, in a child that may map only 48 MiB more.
TEST_F(Listings, InflationIsCountedAgainstOneBudgetPerFile) {
  const std::string zeros = deflate_zlib(std::string(std::size_t{64} << 20, '\0'));
  std::string pdf = "%PDF-1.5\n" + object_stream(deflate_zlib("/Type /Pages /Type /Page /Type /Page /Type /Page"));
  for (int i = 0; i < 17; ++i) pdf += object_stream(zeros);
  pdf += object_stream(deflate_zlib("/Type /Page /Type /Page"));  // after the budget: not inflated
  const fs::path dir = root() / "out";
  write(dir / "bomb.pdf", pdf);
  write_zero_bomb(dir / "bomb.docx", {}, "word/document.xml", std::uint64_t{600} << 20);
  ASSERT_LT(InflateBudget::limit_for(pdf.size()), std::uint64_t{17} << 26) << "the budget runs out in the streams";

  LimitedRun run = run_with_memory_budget(
      std::uint64_t{48} << 20,
      [&] {
        auto pdf_pages = count_pdf_pages(pdf);
        auto docx = count_docx((dir / "bomb.docx").string());
        return std::to_string(pdf_pages) + " " + std::to_string(docx.pages);
      },
      std::chrono::seconds(120));
  ASSERT_TRUE(run.exited) << (run.timed_out ? "no answer within the deadline" : "the child died");
  EXPECT_EQ(run.text, "3 1");
}

}  // namespace
}  // namespace vellicor::testing
