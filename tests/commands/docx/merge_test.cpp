/*
 * Tests merging several docx packages into one, both by calling merge_docx directly and through
 * the registered command. Small packages are built from MiniDoc values, written to a temporary
 * folder, merged, and the output zip is read back to compare parts and XML fragments as text. The
 * checks follow what a later document brings along: relationship ids, pictures, headers, content
 * types, namespaces, section properties and page counts. The failure tests also check that a
 * refused merge leaves the output path as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "commands/docx/docx_commands.h"
#include "commands/docx/docx_merge.h"
#include "commands/docx/mini_docx.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// Holds the temporary folder and the output path that merge writes and part reads, so part is
// meaningful only after a merge. Tests that merge in a loop overwrite the same output, and each
// check sees the latest result.
class Merge : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const MiniDoc& doc) {
    fs::path p = tmp_.path() / name;
    write_zip(p, mini_docx(doc));
    return p.string();
  }
  // Merges the documents into out.docx; a failure fails the test.
  json merge(const std::vector<std::string>& paths, MergeOptions options = {}) {
    // The expectation does not stop the test: after a failure a null json is returned, and the
    // caller's own checks run on it.
    auto merged = merge_docx(paths, out_, options);
    EXPECT_TRUE(merged.ok()) << (merged.ok() ? "" : merged.error().detail);
    return merged.ok() ? merged.value() : json();
  }
  // Reopens the archive on each call, so the text comes from the file on disk and not from
  // anything the merge kept in memory.
  std::string part(const std::string& name) { return zip_map(out_)[name]; }

  TempDir tmp_;
  // Declared after tmp_ because its initializer uses it, and members are initialized in
  // declaration order. The fixture does not create the folder "out", so a merge has to create it.
  std::string out_ = (tmp_.path() / "out" / "merged.docx").string();
};

// New ids continue from the highest number in the first document, not from its last entry: rId9
// and rId3 lead to rId10. Picture names continue from the picture count, so two pictures lead to
// image3.png.
TEST_F(Merge, RenumbersPicturesAfterTheFirstDocument) {
  MiniDoc first;
  first.rels = image_rel("rId9", "image1.png") + image_rel("rId3", "image2.png");
  first.media = {"image1.png", "image2.png"};
  MiniDoc second;
  second.body = picture("rId4");
  second.rels = image_rel("rId4", "image1.png");
  second.media = {"image1.png"};
  json reply = merge({write("a.docx", first), write("b.docx", second)});
  // The merged package holds the first document's two pictures and the copied one.
  EXPECT_EQ(reply, (json{{"out_path", out_}, {"files", 2}, {"images", 3}}));
  auto parts = zip_map(out_);
  // Entry 3 of the generated package is its first media file, so this compares the copied bytes
  // with the source picture.
  EXPECT_EQ(parts["word/media/image3.png"], mini_docx(second)[3].bytes);
  EXPECT_NE(parts["word/document.xml"].find(picture("rId10")), std::string::npos);
  EXPECT_NE(parts["word/_rels/document.xml.rels"].find(image_rel("rId10", "image3.png") + "</Relationships>"),
            std::string::npos);
}

// Both documents' ids are chosen so that old and new names overlap: numbering starts at rId8, and
// the later document lists rId9 before rId8, giving rId9 to rId8 and rId8 to rId9. Replacing one
// id after the other would turn the first result back and leave rId9 everywhere. The body order 9,
// 8, 9 must therefore come out as 8, 9, 8.
TEST_F(Merge, SwappedIdentifiersAreRenamedInOnePass) {
  MiniDoc first;
  first.rels = image_rel("rId7", "image1.png");
  first.media = {"image1.png"};
  MiniDoc second;
  second.body = picture("rId9") + picture("rId8") + picture("rId9");
  second.rels = image_rel("rId9", "x.png") + image_rel("rId8", "y.png");
  second.media = {"x.png", "y.png"};
  merge({write("a.docx", first), write("b.docx", second)});
  std::string doc = part("word/document.xml");
  EXPECT_NE(doc.find(picture("rId8") + picture("rId9") + picture("rId8")), std::string::npos) << doc;
  std::string rels = part("word/_rels/document.xml.rels");
  EXPECT_NE(rels.find(image_rel("rId8", "image2.png") + image_rel("rId9", "image3.png")), std::string::npos) << rels;
}

// Both counters move on for every picture relationship of the later document, whether or not a
// part is written. The three relationships become rId3 to rId5 and image4.png to image6.png, and
// only the last one adds an entry.
TEST_F(Merge, CountersAdvanceWhenNothingIsCopied) {
  MiniDoc first;
  first.rels = image_rel("rId2", "image1.png");
  first.media = {"image1.png", "image2.png"};
  first.extra = {{"word/media/image5.png", "x"}};  // three pictures: the next is image4
  MiniDoc second;
  second.body = picture("rId1") + picture("rId2") + picture("rId3");
  // rId1 names a picture the package lacks; rId2's new name image5.png is
  // already an entry of the first document.
  second.rels = image_rel("rId1", "missing.png") + image_rel("rId2", "b.png") + image_rel("rId3", "c.png");
  second.media = {"b.png", "c.png"};
  json reply = merge({write("a.docx", first), write("b.docx", second)});
  // Three pictures from the first document plus image6.png; the reply counts entries in the
  // package, not relationships.
  EXPECT_EQ(reply["images"], 4);
  auto parts = zip_map(out_);
  EXPECT_FALSE(parts.count("word/media/image4.png"));
  EXPECT_EQ(parts["word/media/image5.png"], "x");
  // With two media files in the second document, entry 4 is c.png, the one rId3 named.
  EXPECT_EQ(parts["word/media/image6.png"], mini_docx(second)[4].bytes);
  std::string rels = parts["word/_rels/document.xml.rels"];
  EXPECT_NE(
      rels.find(image_rel("rId3", "image4.png") + image_rel("rId4", "image5.png") + image_rel("rId5", "image6.png")),
      std::string::npos)
      << rels;
  EXPECT_NE(parts["word/document.xml"].find(picture("rId3") + picture("rId4") + picture("rId5")), std::string::npos);
}

// The highest id is rId11, so the header relationship becomes rId12, and the same number prefixes
// the part name: header1.xml is stored as m12_header1.xml. The prefix keeps it apart from a
// header1.xml of the first document. Relationship, section reference and content type override
// must all agree on the new names.
TEST_F(Merge, HeadersAreCopiedWithTheirReferences) {
  MiniDoc first;
  first.rels = image_rel("rId11", "image1.png");
  first.media = {"image1.png"};
  MiniDoc second;
  second.sect = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId7\"/><w:pgSz/></w:sectPr>";
  second.rels = header_rel("rId7", "header1.xml");
  second.extra = {{"word/header1.xml", "<w:hdr/>"}};
  second.types += "<Override PartName=\"/word/header1.xml\" ContentType=\"header+xml\"/>";
  merge({write("a.docx", first), write("b.docx", second)});
  auto parts = zip_map(out_);
  EXPECT_EQ(parts["word/m12_header1.xml"], "<w:hdr/>");
  EXPECT_NE(parts["word/_rels/document.xml.rels"].find(header_rel("rId12", "m12_header1.xml")), std::string::npos);
  EXPECT_NE(parts["word/document.xml"].find(
                "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId12\"/><w:pgSz/></w:sectPr></w:body>"),
            std::string::npos);
  // The override keeps its content type and only its PartName changes; a part left under the old
  // name would have no declared type.
  EXPECT_NE(
      parts["[Content_Types].xml"].find("<Override PartName=\"/word/m12_header1.xml\" ContentType=\"header+xml\"/>"),
      std::string::npos);
}

// A document of several sections (a book: front matter and chapters, each
// with its headers) keeps its section breaks, and every one of them names
// the copied header parts, not the first document's relationships.
TEST_F(Merge, SectionBreaksInsideALaterDocumentNameItsCopiedHeaders) {
  // The first document uses rId6 and rId7 for pictures, the same ids the book uses for headers. A
  // reference left unrenamed would therefore resolve to a picture.
  MiniDoc first;
  first.rels = image_rel("rId6", "image1.png") + image_rel("rId7", "image2.png");
  first.media = {"image1.png", "image2.png"};
  MiniDoc book;
  auto sect = [](const std::string& id, const std::string& rest) {
    return "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + id + "\"/>" + rest + "</w:sectPr>";
  };
  // The first section sits in a paragraph's properties and the last directly in the body; both
  // kinds must be rewritten. The lowerRoman numbering is dropped in all three expected results,
  // even where no restart is asked for.
  book.body = "<w:p>front</w:p><w:p><w:pPr>" + sect("rId6", "<w:pgNumType w:fmt=\"lowerRoman\"/><w:titlePg/>") +
              "</w:pPr></w:p><w:p>chapter</w:p>";
  book.sect = sect("rId7", "<w:pgSz/>");
  book.rels = header_rel("rId6", "header1.xml") + header_rel("rId7", "header2.xml");
  book.extra = {{"word/header1.xml", "<w:hdr>1</w:hdr>"}, {"word/header2.xml", "<w:hdr>2</w:hdr>"}};
  std::vector<std::string> paths{write("a.docx", first), write("b.docx", book)};
  // The options are use_first_header, then the page restart. With the first one set, both of the
  // book's sections are replaced by the first document's section properties, so the header
  // references vanish with them. The restart still goes only to the front section, and pgNumType
  // lands before titlePg.
  const std::pair<MergeOptions, std::string> cases[] = {
      {{false, false},
       "<w:p>front</w:p><w:p><w:pPr>" + sect("rId8", "<w:titlePg/>") + "</w:pPr></w:p><w:p>chapter</w:p>" +
           sect("rId9", "<w:pgSz/>")},
      // The restart goes to the section the document begins with.
      {{false, true},
       "<w:p>front</w:p><w:p><w:pPr>" + sect("rId8", "<w:pgNumType w:start=\"1\"/><w:titlePg/>") +
           "</w:pPr></w:p><w:p>chapter</w:p>" + sect("rId9", "<w:pgSz/>")},
      {{true, true},
       "<w:p>front</w:p><w:p><w:pPr><w:sectPr><w:pgSz w:w=\"11906\"/><w:pgNumType w:start=\"1\"/>"
       "</w:sectPr></w:pPr></w:p><w:p>chapter</w:p><w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>"},
  };
  for (const auto& [options, tail] : cases) {
    merge(paths, options);
    std::string doc = part("word/document.xml");
    // Appending the closing body tag pins the expected text to the very end of the body, so
    // nothing may follow the last section.
    EXPECT_NE(doc.find(tail + "</w:body>"), std::string::npos) << doc;
    // With the first document's header in use, no section refers to the copied headers, so their
    // names are not checked.
    if (options.use_first_header) continue;
    auto parts = zip_map(out_);
    EXPECT_EQ(parts["word/m8_header1.xml"], "<w:hdr>1</w:hdr>");
    EXPECT_EQ(parts["word/m9_header2.xml"], "<w:hdr>2</w:hdr>");
    std::string rels = parts["word/_rels/document.xml.rels"];
    EXPECT_NE(rels.find(header_rel("rId8", "m8_header1.xml") + header_rel("rId9", "m9_header2.xml")), std::string::npos)
        << rels;
  }
}

// Markup pasted from a later document keeps its namespace prefixes bound:
// the merged root declares those the first document's root lacks.
TEST_F(Merge, RootDeclaresTheLaterDocumentsNamespaces) {
  // The second root binds pic, which the first lacks, and binds a to a different address than the
  // first does. Only pic is added; the first document's binding of a stays, since a prefix can be
  // declared only once on an element.
  MiniDoc first, second;
  std::string first_path = write("a.docx", first);
  second.body = "<w:p><pic:pic/></w:p>";
  std::vector<ZipEntry> entries = mini_docx(second);
  // Entry 1 is word/document.xml; the reference lets the root tag be edited in place before the
  // package is written. The 12 is the length of the replaced text, including its trailing space.
  std::string& doc = entries[1].bytes;
  doc.replace(doc.find("<w:document "), 12, "<w:document xmlns:pic=\"urn:pic\" xmlns:a=\"other\" ");
  fs::path second_path = tmp_.path() / "b.docx";
  write_zip(second_path, entries);
  merge({first_path, second_path.string()});
  // Comparing everything before the body also shows that the new declarations come after the
  // existing ones.
  EXPECT_EQ(part("word/document.xml").substr(0, part("word/document.xml").find("<w:body>")),
            "<w:document xmlns:w=\"w\" xmlns:r=\"r\" xmlns:a=\"a\" xmlns:pic=\"urn:pic\">");
}

// The merged properties state the pages of all the documents: those one
// states (a book, whose grids run over pages unmarked) or its marks count.
TEST_F(Merge, StatesThePagesOfAllDocuments) {
  // The total is 2 + 8 + 1 = 11. The first document states 1 page, but its page break makes 2; the
  // second states 8 and has no marks to count; the third has neither and adds 1.
  MiniDoc first, second, third;
  first.body = R"(<w:p/><w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
  first.extra = {{"docProps/app.xml", "<Properties><Pages>1</Pages></Properties>"}};
  second.extra = {{"docProps/app.xml", "<Properties><Pages>8</Pages></Properties>"}};
  merge({write("a.docx", first), write("b.docx", second), write("c.docx", third)});
  EXPECT_EQ(part("docProps/app.xml"), "<Properties><Pages>11</Pages></Properties>");
}

// Joining three documents needs two break paragraphs: a document's final section properties move
// into a paragraph after its text, and only the last document's stay directly in the body. That
// way each document keeps its own page setup.
TEST_F(Merge, SectionBreaksCarryThePreviousSection) {
  MiniDoc a, b, c;
  a.body = "<w:p>A</w:p>";
  // The start value 3 must disappear in all cases: without a restart numbering runs on, and with
  // one it is replaced by 1.
  a.sect = "<w:sectPr>SA<w:pgNumType w:start=\"3\"/></w:sectPr>";
  // This pgNumType lies outside any section properties and is still removed from the expected
  // body, so the removal covers the whole body text.
  b.body = "<w:p>B<w:pgNumType/></w:p>";
  b.sect = "<w:sectPr>SB</w:sectPr>";
  c.body = "<w:p>C</w:p>";
  c.sect = "<w:sectPr>SC</w:sectPr>";
  std::vector<std::string> paths{write("a.docx", a), write("b.docx", b), write("c.docx", c)};
  struct Case {
    MergeOptions options;
    std::string body;
  };
  // With use_first_header, SA stands in for SB and SC as well. With the restart, each of the three
  // sections gets its own start of 1, because each document has just one section.
  const Case cases[] = {
      {{false, false},
       "<w:p>A</w:p><w:p><w:pPr><w:sectPr>SA</w:sectPr></w:pPr></w:p><w:p>B</w:p><w:p><w:pPr><w:sectPr>SB</w:sectPr>"
       "</w:pPr></w:p><w:p>C</w:p><w:sectPr>SC</w:sectPr>"},
      {{true, false},
       "<w:p>A</w:p><w:p><w:pPr><w:sectPr>SA</w:sectPr></w:pPr></w:p><w:p>B</w:p><w:p><w:pPr><w:sectPr>SA</w:sectPr>"
       "</w:pPr></w:p><w:p>C</w:p><w:sectPr>SA</w:sectPr>"},
      {{false, true},
       "<w:p>A</w:p><w:p><w:pPr><w:sectPr>SA<w:pgNumType "
       "w:start=\"1\"/></w:sectPr></w:pPr></w:p><w:p>B</w:p><w:p><w:pPr>"
       "<w:sectPr>SB<w:pgNumType w:start=\"1\"/></w:sectPr></w:pPr></w:p><w:p>C</w:p><w:sectPr>SC<w:pgNumType "
       "w:start=\"1\"/></w:sectPr>"},
  };
  for (const Case& k : cases) {
    merge(paths, k.options);
    EXPECT_NE(part("word/document.xml").find("<w:body>" + k.body + "</w:body>"), std::string::npos)
        << part("word/document.xml");
  }
}

// A self-closing sectPr has no closing tag to search for. It must still be recognized as the final
// section, moved into the break paragraph, and opened up when a restart has to be placed inside
// it.
TEST_F(Merge, SelfClosingFinalSectionIsTheLastSection) {
  MiniDoc a, b;
  a.body = "<w:p>A</w:p>";
  a.sect = "<w:sectPr/>";
  b.body = "<w:p>B</w:p>";
  b.sect = "<w:sectPr/>";
  std::vector<std::string> paths{write("a.docx", a), write("b.docx", b)};
  const std::pair<MergeOptions, std::string> cases[] = {
      {{false, false}, "<w:p>A</w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p>B</w:p><w:sectPr/>"},
      {{false, true},
       "<w:p>A</w:p><w:p><w:pPr><w:sectPr><w:pgNumType w:start=\"1\"/></w:sectPr></w:pPr></w:p><w:p>B</w:p>"
       "<w:sectPr><w:pgNumType w:start=\"1\"/></w:sectPr>"},
  };
  for (const auto& [options, body] : cases) {
    merge(paths, options);
    EXPECT_NE(part("word/document.xml").find("<w:body>" + body + "</w:body>"), std::string::npos)
        << part("word/document.xml");
  }
}

// WordprocessingML fixes the order of elements within sectPr, so pgNumType goes after pgSz and
// pgMar but before cols, titlePg and docGrid. With none of those followers it goes at the end. An
// empty input yields a new section, and a self-closing one is opened with its attributes kept. The
// colsX case shows that names are compared whole: it is passed over, and the element lands before
// titlePg.
TEST_F(Merge, PageRestartFollowsTheSchemaOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"(<w:sectPr><w:pgNumType w:start="1"/></w:sectPr>)"},
      {"<w:sectPr/>", R"(<w:sectPr><w:pgNumType w:start="1"/></w:sectPr>)"},
      {"<w:sectPr w:rsidR=\"1\" />", R"(<w:sectPr w:rsidR="1"><w:pgNumType w:start="1"/></w:sectPr>)"},
      {R"(<w:sectPr><w:headerReference r:id="rId1"/><w:footerReference r:id="rId2"/><w:pgSz/><w:pgMar/><w:cols/><w:docGrid/></w:sectPr>)",
       R"(<w:sectPr><w:headerReference r:id="rId1"/><w:footerReference r:id="rId2"/><w:pgSz/><w:pgMar/><w:pgNumType w:start="1"/><w:cols/><w:docGrid/></w:sectPr>)"},
      {"<w:sectPr><w:pgSz/><w:colsX/><w:titlePg/></w:sectPr>",
       R"(<w:sectPr><w:pgSz/><w:colsX/><w:pgNumType w:start="1"/><w:titlePg/></w:sectPr>)"},
      {"<w:sectPr><w:pgSz/></w:sectPr>", R"(<w:sectPr><w:pgSz/><w:pgNumType w:start="1"/></w:sectPr>)"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(insert_page_restart(in), out) << in;
}

// Without a relationships part there is nothing to rename or copy: rId1 stays in the body as
// written, x.png is left behind, and the image count remains at the first document's 1.
TEST_F(Merge, LaterDocumentWithoutRelationshipsStillJoins) {
  MiniDoc first;
  first.rels = image_rel("rId1", "image1.png");
  first.media = {"image1.png"};
  MiniDoc second;
  second.body = picture("rId1");
  // Resetting the optional leaves the part out of the package.
  second.rels.reset();
  second.media = {"x.png"};
  json reply = merge({write("a.docx", first), write("b.docx", second)});
  EXPECT_EQ(reply["images"], 1);
  EXPECT_NE(part("word/document.xml").find(picture("rId1")), std::string::npos);
  EXPECT_FALSE(zip_map(out_).count("word/media/image2.png"));
}

TEST_F(Merge, CopiedPicturesAreDeclared) {
  MiniDoc first;
  first.rels = "";
  MiniDoc second;
  second.rels = image_rel("rId1", "photo.jpg") + image_rel("rId2", "p.png");
  second.extra = {{"word/media/photo.jpg", "jpeg"}, {"word/media/p.png", "png"}};
  // The extension is declared in capitals while the file is photo.jpg, so the lookup must ignore
  // case. The merged entry is written in lower case.
  second.types += "<Default Extension=\"JPG\" ContentType=\"image/jpeg\"/>";
  merge({write("a.docx", first), write("b.docx", second)});
  std::string types = part("[Content_Types].xml");
  EXPECT_NE(types.find("<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/></Types>"), std::string::npos) << types;
  // Searches again just past the first match, so a second declaration of png would be found. A
  // repeated Default for one extension would make the content types invalid.
  EXPECT_EQ(types.find("Extension=\"png\"", types.find("Extension=\"png\"") + 1), std::string::npos) << types;
}

TEST_F(Merge, Failures) {
  MiniDoc ok;
  std::string good = write("a.docx", ok);
  MiniDoc bodiless;
  bodiless.body = "";
  bodiless.sect = "";
  std::vector<ZipEntry> no_body = mini_docx(bodiless);
  // Entry 1 is the document part; replacing its text gives a valid zip whose document has no
  // w:body.
  no_body[1].bytes = "<w:document/>";
  write_zip(tmp_.path() / "nobody.docx", no_body);
  write_zip(tmp_.path() / "nodoc.docx", {{"word/x.xml", "x"}});
  std::ofstream(tmp_.path() / "text.docx") << "not a zip";
  std::string missing = (tmp_.path() / "missing.docx").string();
  std::string nobody = (tmp_.path() / "nobody.docx").string();
  std::string nodoc = (tmp_.path() / "nodoc.docx").string();
  std::string text = (tmp_.path() / "text.docx").string();
  struct Case {
    std::vector<std::string> paths;
    std::string detail;
  };
  // The count is checked first, so zero paths and a single good path give the same error. A
  // missing body is worded differently for the first document, which serves as the base, and for a
  // later one. The open and zip errors name the path concerned.
  const Case cases[] = {
      {{}, "至少选择两个 docx 文件"},
      {{good}, "至少选择两个 docx 文件"},
      {{missing, good}, "无法打开 " + missing + ": No such file or directory (os error 2)"},
      {{good, text}, text + " 不是有效的 docx: Not a zip archive"},
      {{good, nodoc}, nodoc + " 缺少 word/document.xml"},
      {{nobody, good}, "第一个文档缺少 w:body"},
      {{good, nobody}, "缺少 w:body"},
  };
  for (const Case& c : cases) {
    auto merged = merge_docx(c.paths, out_, {});
    // Stops the test here, because error() is read on the next line and needs a failed result.
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error(), app_error_new("UNKNOWN", c.detail));
  }
  // Covers the cases as a group: none of these failures may leave an output file.
  EXPECT_FALSE(fs::exists(out_));
}

// The output replaces the first input, so that document has to be read before its path is
// overwritten. Both texts must survive, and the second document's image1.png must arrive as
// image2.png beside the original.
TEST_F(Merge, OutputMayBeAnInput) {
  MiniDoc first;
  first.body = "<w:p>A</w:p>";
  first.rels = image_rel("rId1", "image1.png");
  first.media = {"image1.png"};
  MiniDoc second;
  second.body = "<w:p>B</w:p>" + picture("rId1");
  second.rels = image_rel("rId1", "image1.png");
  second.media = {"image1.png"};
  std::string a = write("a.docx", first);
  out_ = a;
  merge({a, write("b.docx", second)});
  auto parts = zip_map(a);
  EXPECT_NE(parts["word/document.xml"].find("<w:p>A</w:p>"), std::string::npos);
  EXPECT_NE(parts["word/document.xml"].find("<w:p>B</w:p>"), std::string::npos);
  EXPECT_EQ(parts["word/media/image2.png"], mini_docx(second)[3].bytes);
}

TEST_F(Merge, ABombEndsTheMergeAndNothingIsWritten) {
  MiniDoc first;
  std::string a = write("a.docx", first);
  MiniDoc second;
  second.rels = image_rel("rId1", "big.png");
  fs::path b = tmp_.path() / "b.docx";
  // The entry inflates to 2 MiB while the merge below allows 1 MiB per entry, so the limit is
  // tested without a huge file.
  write_zero_bomb(b, mini_docx(second), "word/media/big.png", 2 << 20);
  // The assignment inside the constructor call points out_ at a file that already has content,
  // which the failed merge must leave untouched.
  std::ofstream(out_ = (tmp_.path() / "old.docx").string()) << "old";
  auto merged = merge_docx({a, b.string()}, out_, {}, InflateLimits{1 << 20, 64 << 20});
  ASSERT_FALSE(merged.ok());
  EXPECT_EQ(merged.error().code, "UNKNOWN");
  EXPECT_EQ(merged.error().detail, "拷贝 word/media/big.png 失败: word/media/big.png 解压后超过 1048576 字节的上限");
  std::ifstream in(out_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  // The trailing dot excludes old.docx itself and matches only files named after it with a further
  // suffix, such as a partly written output left beside it.
  for (const auto& e : fs::directory_iterator(tmp_.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("old.docx."));
}

// Runs the merge through the command registry, so it needs its own folder and does not share the
// Merge fixture.
class MergeCommand : public CommandTest {
 protected:
  MergeCommand() { register_docx_commands(registry_); }
  TempDir tmp_;
};

TEST_F(MergeCommand, AnswersFromTheBlockingPool) {
  write_zip(tmp_.path() / "a.docx", mini_docx({}));
  write_zip(tmp_.path() / "b.docx", mini_docx({}));
  std::string out = (tmp_.path() / "m.docx").string();
  // The options travel as JSON fields here, and the reply must echo the output path with 2 files
  // and 0 images, since the default documents carry no pictures.
  json reply = value("merge_docx", {{"paths", {(tmp_.path() / "a.docx").string(), (tmp_.path() / "b.docx").string()}},
                                    {"out_path", out},
                                    {"use_first_header", false},
                                    {"restart_page_num", true}});
  EXPECT_EQ(reply, (json{{"out_path", out}, {"files", 2}, {"images", 0}}));
  // The empty list is spelled json::array() because bare braces would become null. The command
  // passes on the same message that merge_docx gives.
  EXPECT_EQ(
      call("merge_docx",
           {{"paths", json::array()}, {"out_path", out}, {"use_first_header", false}, {"restart_page_num", false}}),
      error("UNKNOWN", "至少选择两个 docx 文件"));
}

}  // namespace
}  // namespace vellicor
