/*
 * Checks the three commands that take pictures out of a Word document: one returns the media parts
 * as Base64, one returns table pictures with their captions, and one writes those pictures to a
 * folder under names made from the captions. Tests build a document from cell() and table()
 * fragments, save it with the fixture's write(), run a command, and compare the JSON reply and the
 * files on disk. The later tests cover output paths that cannot be written, byte and memory
 * limits, and a full disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "commands/docx/docx_commands.h"
#include "commands/docx/docx_extract.h"
#include "commands/docx/mini_docx.h"
#include "support/command_harness.h"
#include "support/memory_limit.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"
#include "text/base64.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// A table cell holding the pictures and a caption run.
std::string cell(const std::string& caption, std::vector<std::string> ids) {
  std::string c = "<w:tc>";
  // Each id becomes a picture of its own, so several ids put several pictures under one caption.
  for (const std::string& id : ids) c += picture(id);
  // An empty caption adds no paragraph at all. The text is inserted as it is, so special
  // characters must already be entities.
  if (!caption.empty()) c += "<w:p><w:r><w:t xml:space=\"preserve\">" + caption + "</w:t></w:r></w:p>";
  return c + "</w:tc>";
}
std::string table(const std::string& cells) { return "<w:tbl><w:tr>" + cells + "</w:tr></w:tbl>"; }

class Extract : public CommandTest {
 protected:
  // Makes the commands known by name before a test calls them.
  Extract() { register_docx_commands(registry_); }
  std::string write(const MiniDoc& doc) {
    fs::path p = tmp_.path() / ("d" + std::to_string(n_++) + ".docx");
    write_zip(p, mini_docx(doc));
    return p.string();
  }
  // Runs the command that writes files and returns the names from its reply, in reply order. The
  // files land in out_, so a test that calls it repeatedly has to clear that folder itself.
  std::vector<std::string> names_to(const std::string& path) {
    std::vector<std::string> names;
    for (const json& item : value("extract_docx_images_to", {{"path", path}, {"out_dir", out_}}))
      names.push_back(item["name"]);
    return names;
  }
  // One picture cell captioned "a" showing word/media/a.png.
  static MiniDoc one_picture() {
    MiniDoc doc;
    doc.body = table(cell("a", {"rId1"}));
    doc.rels = image_rel("rId1", "a.png");
    doc.media = {"a.png"};
    return doc;
  }
  TempDir tmp_;
  // Two levels below the temporary folder, neither made by the fixture, so the command must create
  // the whole chain. tmp_ has to be declared first, as this is built from it.
  std::string out_ = (tmp_.path() / "out" / "pictures").string();
  int n_ = 0;
};

TEST_F(Extract, FileNamesFromCaptions) {
  // 80 emoji of 4 bytes make 320 bytes. A Linux file name holds at most 255, so the caption is cut
  // to 62 emoji, 248 bytes; with "_2.png" that makes 254, while a 63rd would reach 258.
  std::string emoji;
  for (int i = 0; i < 80; ++i) emoji += "\xF0\x9F\x98\x80";
  // 100 characters of 3 bytes are cut to 80, which is 240 bytes. An 81st would still fit into 255
  // with the suffix, so here a limit on characters applies and not the one on bytes.
  std::string cjk;
  for (int i = 0; i < 100; ++i) cjk += "证";
  struct Case {
    std::string body;
    std::string rels;
    std::vector<std::string> names;
  };
  const std::string a = image_rel("rId1", "a.png"), b = image_rel("rId2", "image5"), c = image_rel("rId3", "c.jpeg");
  // A repeated name gets "_2", and a caption that is empty, or becomes so once forbidden
  // characters are dropped, gives way to a number. That number can collide too: caption "2"
  // followed by an uncaptioned second cell gives 2 and 2_2. Names clash only with the extension
  // included, so x.png and x.jpeg both stand. An id without a relationship is passed over, and a
  // target without an extension gets .png, where a dot in its folder name does not count.
  const Case cases[] = {
      {table(cell("证据1", {"rId1"}) + cell("证据1", {"rId1"}) + cell("", {"rId1"})),
       a,
       {"证据1.png", "证据1_2.png", "3.png"}},
      {table(cell(" :*? ", {"rId1"}) + cell("a/b:c", {"rId1"})), a, {"1.png", "abc.png"}},
      {table(cell("x", {"rId2", "rId3"}) + cell("y", {"rId9", "rId3"})), b + c, {"x.png", "x.jpeg", "y.jpeg"}},
      {table(cell("2", {"rId3"}) + cell("", {"rId3"})), c, {"2.jpeg", "2_2.jpeg"}},
      {table(cell("2", {"rId4"}) + cell(".", {"rId4"})), image_rel("rId4", "p."), {"2.", "2_2."}},
      {table(cell("p", {"rId5"})), image_rel("rId5", "d.x/pic"), {"p.png"}},
      {table(cell(emoji, {"rId1"}) + cell(emoji, {"rId1"})),
       a,
       {emoji.substr(0, 62 * 4) + ".png", emoji.substr(0, 62 * 4) + "_2.png"}},
      {table(cell(cjk, {"rId1"}) + cell(cjk, {"rId1"})),
       a,
       {cjk.substr(0, 80 * 3) + ".png", cjk.substr(0, 80 * 3) + "_2.png"}},
  };
  for (const Case& k : cases) {
    MiniDoc doc;
    doc.body = k.body;
    doc.rels = k.rels;
    doc.extra = {{"word/media/a.png", png_bytes(6, 4)},
                 {"word/media/image5", png_bytes(3, 9)},
                 {"word/media/c.jpeg", "not decoded"},
                 {"word/media/p.", "p"},
                 {"word/media/d.x/pic", "q"}};
    // Clears the files of the previous case, so the existence check cannot pass on a leftover.
    fs::remove_all(out_);
    EXPECT_EQ(names_to(write(doc)), k.names) << k.body;
    for (const std::string& name : k.names) EXPECT_TRUE(fs::exists(fs::path(out_) / name)) << name;
  }
}

TEST_F(Extract, RepliesCarryPicturesAndSizes) {
  MiniDoc doc;
  // The first picture is in a table cell, the second in the body outside any table. Only the plain
  // listing returns both; the other two commands report just the cell's picture.
  doc.body = table(cell("证据 &amp; 1", {"rId1"})) + picture("rId2");
  doc.rels = image_rel("rId1", "a.png") + image_rel("rId2", "b.emf");
  std::string png = png_bytes(6, 4);
  // The EMF part is returned with width and height 0, and the folder entry word/media/ must not be
  // listed as a picture.
  doc.extra = {{"word/media/a.png", png}, {"word/media/b.emf", "emf"}, {"word/media/", ""}};
  std::string path = write(doc);
  EXPECT_EQ(value("extract_docx_images", {{"path", path}}),
            (json{{{"name", "a.png"}, {"data_base64", base64_encode(png)}, {"width", 6}, {"height", 4}},
                  {{"name", "b.emf"}, {"data_base64", base64_encode("emf")}, {"width", 0}, {"height", 0}}}));
  // The entity in the caption must come back decoded, as a plain ampersand.
  EXPECT_EQ(value("extract_docx_images_named", {{"path", path}}), (json{{{"caption", "证据 & 1"},
                                                                         {"media", "a.png"},
                                                                         {"data_base64", base64_encode(png)},
                                                                         {"width", 6},
                                                                         {"height", 4}}}));
  EXPECT_EQ(value("extract_docx_images_to", {{"path", path}, {"out_dir", out_}}),
            (json{{{"name", "证据 & 1.png"}, {"width", 6}, {"height", 4}, {"size", png.size()}}}));
}

TEST_F(Extract, NothingToHandOver) {
  MiniDoc outside;
  // This picture lies outside any table, so the caption-based commands find nothing although the
  // media part exists.
  outside.body = picture("rId1");
  outside.rels = image_rel("rId1", "a.png");
  outside.media = {"a.png"};
  MiniDoc no_rels;
  no_rels.body = table(cell("x", {"rId1"}));
  // Removes the relationships part altogether, leaving the id in the cell with nothing to resolve
  // to.
  no_rels.rels.reset();
  no_rels.media = {"a.png"};
  MiniDoc no_media;
  for (const std::string& path : {write(outside), write(no_rels)}) {
    EXPECT_EQ(call("extract_docx_images_named", {{"path", path}}), error("UNKNOWN", "docx 内没有找到图片"));
    EXPECT_EQ(call("extract_docx_images_to", {{"path", path}, {"out_dir", out_}}),
              error("UNKNOWN", "docx 内没有找到图片"));
    // The plain listing reads word/media without looking at tables or relationships, so it still
    // finds the one picture.
    EXPECT_EQ(value("extract_docx_images", {{"path", path}}).size(), 1u);
  }
  // The output folder is created even though both calls ended in an error.
  EXPECT_TRUE(fs::is_directory(out_));
  EXPECT_EQ(call("extract_docx_images", {{"path", write(no_media)}}),
            error("UNKNOWN", "docx 内没有找到图片（word/media 为空）"));
  // Media alone is not enough: without word/document.xml there are no cells to read captions from,
  // and this case has an error code of its own.
  write_zip(tmp_.path() / "nodoc.docx", {{"word/media/a.png", "x"}});
  json no_document = error("DOCX.NO_DOCUMENT", "docx 缺少 word/document.xml: No such file");
  no_document["error"]["params"] = {{"path", (tmp_.path() / "nodoc.docx").string()}};
  EXPECT_EQ(call("extract_docx_images_named", {{"path", (tmp_.path() / "nodoc.docx").string()}}), no_document);
}

TEST_F(Extract, WritingNeverFollowsALink) {
  MiniDoc doc = one_picture();
  fs::create_directories(out_);
  fs::path outside = tmp_.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  // The link has the very name the picture will get, so a plain open for writing would overwrite
  // the file it points to.
  fs::create_symlink(outside, fs::path(out_) / "a.png");
  json failed = error("DOCX.WRITE_FAILED", "Too many levels of symbolic links (os error 40)");
  failed["error"]["params"] = {{"path", (fs::path(out_) / "a.png").string()}};
  EXPECT_EQ(call("extract_docx_images_to", {{"path", write(doc)}, {"out_dir", out_}}), failed);
  // Reads the link's target to show that the refused write did not touch it.
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(Extract, AFileInPlaceOfTheFolder) {
  MiniDoc doc = one_picture();
  std::ofstream(tmp_.path() / "file") << "x";
  // "file" is a regular file, so creating a folder beneath it fails, and the error names the full
  // path that was asked for.
  std::string dir = (tmp_.path() / "file" / "sub").string();
  json failed = error("DIR.CREATE_FAILED", "Not a directory (os error 20)");
  failed["error"]["params"] = {{"path", dir}};
  EXPECT_EQ(call("extract_docx_images_to", {{"path", write(doc)}, {"out_dir", dir}}), failed);
}

TEST_F(Extract, CaptionWithManyUnclosedRunsIsReadInLinearTime) {
  // 200,000 opening tags make one million bytes without a single closing tag. Searching to the end
  // from each of them would take on the order of a hundred billion steps.
  std::string unclosed;
  for (int i = 0; i < 200'000; ++i) unclosed += "<w:t>";
  MiniDoc doc;
  doc.body = "<w:tbl><w:tr><w:tc>" + picture("rId1") + "<w:p><w:r>" + unclosed + "</w:r></w:p></w:tc></w:tr></w:tbl>";
  doc.rels = image_rel("rId1", "a.png");
  doc.media = {"a.png"};
  std::string path = write(doc);
  auto started = std::chrono::steady_clock::now();
  auto named = extract_docx_images_named(path);
  ASSERT_TRUE(named.ok());
  // No run is ever closed, so none of them adds text and the caption stays empty.
  EXPECT_EQ(named.value()[0]["caption"], "");
  // A scan that searches to the end from every open run takes minutes here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(Extract, RepliesStopAtThePictureByteLimit) {
  MiniDoc doc;
  doc.body = table(cell("a", {"rId1"}) + cell("b", {"rId1"}));
  doc.rels = image_rel("rId1", "a.png");
  // Both commands reach 2000 picture bytes by different ways: the plain listing returns a.png and
  // b.png, the captioned one returns a.png twice.
  doc.extra = {{"word/media/a.png", std::string(1000, 'p')}, {"word/media/b.png", std::string(1000, 'q')}};
  std::string path = write(doc);
  const std::string too_large = reply_too_large_text(1500);
  for (auto extract : {&extract_docx_images, &extract_docx_images_named}) {
    auto reply = extract(path, {}, 1500);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, "UNKNOWN");
    EXPECT_EQ(reply.error().detail, too_large);
    // A total exactly equal to the limit is still accepted.
    EXPECT_EQ(extract(path, {}, 2000).value().size(), 2u);
  }
}

TEST_F(Extract, ALargePictureInManyCellsEndsWithAClearFailureUnderAMemoryLimit) {
  std::string cells;
  // 20 cells showing one 40 MiB picture come to 800 MiB before Base64 adds a third, more than the
  // 768 MiB the run is given.
  for (int i = 0; i < 20; ++i) cells += cell("c", {"rId1"});
  MiniDoc doc;
  doc.body = table(cells);
  doc.rels = image_rel("rId1", "big.png");
  doc.extra = {{"word/media/big.png", std::string(std::size_t{40} << 20, '\0')}};
  std::string path = write(doc);
  // Sent once per cell, the Base64 text alone would take a gigabyte. (The
  // package's inflate budget is raised: the zeros would spend it first.)
  LimitedRun run = run_with_memory_budget(std::uint64_t{768} << 20, [&] {
    auto reply = extract_docx_images_named(path, InflateLimits{std::uint64_t{512} << 20, std::uint64_t{4} << 30});
    return reply.ok() ? "ok" : reply.error().detail;
  });
  EXPECT_TRUE(run.exited);
  // The run has to end by itself with the reply-size error and not by running out of memory.
  EXPECT_EQ(run.text, reply_too_large_text(kMaxReplyPictureBytes));
  // Under the package's own budget the zeros spend it first: the command is
  // refused, the remaining cells are not silently passed over.
  auto refused = extract_docx_images_named(path);
  ASSERT_FALSE(refused.ok());
  // The default budget is worked out from the package's file size, which is small here because
  // zeros deflate to almost nothing.
  EXPECT_EQ(refused.error().detail, package_too_large_text(InflateBudget::limit_for(fs::file_size(path))));
}

// Each picture is written whole or not at all: on a disk that fills up,
// the pictures written before stay whole and the one that did not fit
// leaves nothing behind, not even a part file.
TEST_F(Extract, AFullDiskLeavesNoTruncatedPicture) {
  // 64 KiB hold the small first picture but not the 256 KiB second one. The package itself is
  // written to tmp_, so it takes no room on this disk.
  SmallTmpfs full(64 << 10);
  ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
  MiniDoc doc;
  doc.body = table(cell("a", {"rId1"}) + cell("b", {"rId2"}));
  doc.rels = image_rel("rId1", "a.png") + image_rel("rId2", "b.png");
  std::string big(256 << 10, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
  const std::string small = png_bytes(4, 3, 1);
  doc.extra = {{"word/media/a.png", small}, {"word/media/b.png", big}};
  const std::string out = (full.path() / "pictures").string();
  json reply = call("extract_docx_images_to", {{"path", write(doc)}, {"out_dir", out}});
  EXPECT_EQ(reply["error"]["code"], "DOCX.WRITE_FAILED") << reply;
  EXPECT_EQ(reply["error"]["detail"], "No space left on device (os error 28)");
  // The error names the picture that did not fit, not the folder.
  EXPECT_EQ(reply["error"]["params"], (json{{"path", (fs::path(out) / "b.png").string()}}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename());
  // Listing the whole folder also catches a leftover temporary file under any other name.
  EXPECT_EQ(names, std::vector<std::string>{"a.png"});
  std::ifstream in(fs::path(out) / "a.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), small);
}

TEST_F(Extract, AnOutputNameTakenByAFifoIsRefusedWithoutWaiting) {
  MiniDoc doc = one_picture();
  fs::create_directories(out_);
  fs::path fifo = fs::path(out_) / "a.png";
  // Opening a FIFO for writing normally blocks until a reader appears, and here none ever does. A
  // command that waited would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  json reply = call("extract_docx_images_to", {{"path", write(doc)}, {"out_dir", out_}});
  EXPECT_EQ(reply["error"]["code"], "DOCX.WRITE_FAILED") << reply;
  EXPECT_EQ(reply["error"]["params"], (json{{"path", fifo.string()}}));
  // The FIFO must still be there, neither removed nor replaced by a picture.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace vellicor
