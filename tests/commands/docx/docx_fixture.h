// Small Word documents made in the test: a ZIP writer and reader of our own
// on libzip, the picture-table layout the page's builder writes (one table
// of cols x rows picture cells per page, captions, header, footer page
// numbers, an optional evidence list) and plain pictures from the image
// module's PNG encoder.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/png_encode.h"

namespace vellicor::testing {

// The name is the full path inside the package, separated by '/'. A trailing '/' marks a folder,
// whose bytes write_zip() ignores.
struct ZipEntry {
  std::string name;
  std::string bytes;
};

// Writes the entries in order (deflated; a name ending in '/' is a folder
// entry).
inline void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int code = 0;
  // Truncating drops whatever an existing file held. libzip writes the archive only in
  // zip_close(), so until then nothing of the new content is on disk.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // A failed ASSERT returns from this helper only; the calling test runs on with the failure
  // recorded. It also requires the function to return void.
  ASSERT_NE(z, nullptr);
  for (const ZipEntry& e : entries) {
    if (e.name.ends_with('/')) {
      ASSERT_GE(zip_dir_add(z, e.name.c_str(), 0), 0);
      continue;
    }
    // The final 0 means libzip neither copies nor frees the buffer. The entries must therefore
    // stay alive and unchanged until zip_close() below has read them.
    zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    // On success the archive owns the source. No overwrite flag is given, so a second entry with
    // the same name fails here.
    ASSERT_GE(zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << e.name;
  }
  // Compression and writing happen in this call, so a full disk or a bad path shows up here and
  // not at the adds above.
  ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

// Every entry of a ZIP file in order.
inline std::vector<ZipEntry> read_zip(const std::filesystem::path& path) {
  std::vector<ZipEntry> out;
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
  // EXPECT and an early return, because ASSERT cannot be used in a function that returns a value.
  EXPECT_NE(z, nullptr) << path;
  if (!z) return out;
  // Walking by index keeps the archive's own order and also returns entries that share a name,
  // which a lookup by name would hide.
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    ZipEntry e{zip_get_name(z, i, 0), {}};
    zip_file_t* f = zip_fopen_index(z, i, 0);
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) e.bytes.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
    out.push_back(std::move(e));
  }
  // The archive was only read, so it is closed without writing anything.
  zip_discard(z);
  return out;
}

// Sorted by name, so the archive order is lost; a test that checks order needs read_zip(). If a
// name occurs twice, the later entry wins.
inline std::map<std::string, std::string> zip_map(const std::filesystem::path& path) {
  std::map<std::string, std::string> out;
  for (ZipEntry& e : read_zip(path)) out[e.name] = std::move(e.bytes);
  return out;
}

// A solid RGB (or RGBA) picture as PNG bytes.
inline std::string png_bytes(std::uint32_t w, std::uint32_t h, std::uint8_t shade = 90, bool alpha = false) {
  Image img;
  img.width = w;
  img.height = h;
  img.layout = alpha ? ColorLayout::Rgba : ColorLayout::Rgb;
  // Each channel gets the same shade, so the picture is a flat grey; 6x4 in RGB is 72 bytes.
  // Widening w first keeps the product from overflowing 32 bits.
  img.pixels.assign(std::size_t{w} * h * img.channels(), shade);
  // Sets each alpha byte to 0, making the picture fully transparent while its colour stays at the
  // shade.
  if (alpha)
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 0;
  auto png = encode_png(img);
  EXPECT_TRUE(png.ok());
  // A failed encode is reported above and returns an empty string, so value() is not called on an
  // error.
  return png.ok() ? png.value() : std::string();
}

// picture_docx() trusts these fields and does not look into the bytes: width and height give the
// shape on the page, so height must not be 0.
struct FixturePicture {
  std::string name;   // caption source
  std::string bytes;  // PNG or JPEG
  // Decides the part's file extension and whether a jpg content type is declared.
  bool jpeg = false;
  std::uint32_t width = 0, height = 0;
};

// Layout settings for picture_docx(). cols and rows must be at least 1, since their product
// divides the picture count.
struct PictureDocOptions {
  int cols = 2;
  int rows = 3;
  // In points and applied to all four sides; 36 becomes 720 twips.
  double margin_pt = 36;
  bool captions = false;
  std::string header;
  // When false, the footer part and its reference are still written, but its paragraph stays
  // empty.
  bool page_numbers = true;
  bool evidence = false;
  int page_start = 1;
};

namespace fixture_xml {

// Starts with a space so it can be put straight after an element name.
inline const char* kNamespaces = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                                 R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
                                 R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
                                 R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
                                 R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

// The text goes in unescaped, so callers must pass '&' and '<' already as entities. The size is in
// half-points, 32 meaning 16 pt, and 0 leaves the run at the document's default.
inline std::string run(const std::string& text, int size = 0) {
  std::string props = size ? "<w:rPr><w:sz w:val=\"" + std::to_string(size) + "\"/></w:rPr>" : "";
  return "<w:r>" + props + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Widths of type pct count fiftieths of a percent, so 5000 is the full text width. Border sizes
// count eighths of a point, so 4 is a half-point line.
inline std::string table_props() {
  std::string border;
  for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
    border += std::string("<w:") + edge + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
  return "<w:tblPr><w:tblW w:type=\"pct\" w:w=\"5000\"/><w:tblBorders>" + border +
         "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr>";
}

// All columns get the same width, and the number of gridCol elements has to match the cells in
// each row.
inline std::string grid(int cols) {
  std::string g = "<w:tblGrid>";
  for (int i = 0; i < cols; ++i) g += "<w:gridCol w:w=\"100\"/>";
  return g + "</w:tblGrid>";
}

// Takes pixels and writes EMU: at 96 dpi one pixel is 914400 / 96 = 9525, so 100 pixels become
// 952500. The size appears twice, as the inline extent and as the shape's own extent, and both
// must agree. rid has to exist in the document's relationships, and id should be unique within the
// document.
inline std::string drawing(const std::string& rid, long w, long h, int id) {
  std::string cx = std::to_string(w * 9525), cy = std::to_string(h * 9525), n = std::to_string(id);
  return "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx + "\" cy=\"" +
         cy + "\"/><wp:docPr id=\"" + n + "\" name=\"Picture " + n +
         "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"" +
         n + "\" name=\"p" + n +
         "\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"" +
         rid +
         "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
         "</a:graphic></wp:inline></w:drawing>";
}

// The break sits in a paragraph of its own, because a table cannot hold a break between itself and
// the next table.
inline const char* kPageBreak = R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";

// Cuts at the last dot only: "a.b.png" gives "a.b", a name without a dot comes back whole, and
// ".png" gives an empty string.
inline std::string strip_extension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// A complex field with nothing between the separate and end marks, so no cached result is stored.
// The markup is only valid inside a run, which the caller supplies.
inline std::string field(const char* instr) {
  return std::string("<w:fldChar w:fldCharType=\"begin\"/><w:instrText xml:space=\"preserve\">") + instr +
         "</w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:fldChar w:fldCharType=\"end\"/>";
}

}  // namespace fixture_xml

// The package of a picture-table document: pictures in order, one table of
// cols x rows cells per page, page-break paragraphs between tables.
inline std::vector<ZipEntry> picture_docx(const std::vector<FixturePicture>& pictures, const PictureDocOptions& o) {
  using namespace fixture_xml;
  const int per = o.cols * o.rows;
  // Rounds up: 7 pictures at 6 per page give (7 + 5) / 6 = 2. No pictures would give 0, and the
  // minimum of 1 then yields a page of empty cells.
  const int pages = std::max<int>(1, (static_cast<int>(pictures.size()) + per - 1) / per);
  const long m = std::lround(o.margin_pt * 20);
  // A4 in twips, twentieths of a point. The section properties below repeat the same numbers and
  // must change with them.
  const double W = 11906, H = 16838;
  // Cell width in pixels: twips / 20 gives points and points / 0.75 gives pixels. With the default
  // options, (11906 - 1440) / 20 / 2 / 0.75 is about 348.9.
  const double cw = (W - 2 * m) / 20 / o.cols / 0.75;
  // Cell height in the same way, with 5 percent held back; the defaults give about 325.1 pixels.
  const double ch = (H - 2 * m) / 20 / o.rows / 0.75 * 95 / 100;
  const double max_w = cw * 0.92;
  // A caption takes 18 pixels from the picture's height, 299.1 down to 281.1 with the defaults.
  // The floor of 1 keeps the height positive when many rows leave very little room.
  const double max_h = o.captions ? std::max(1.0, ch * 0.92 - 18) : ch * 0.92;
  // Back from pixels to twips: 325.07 * 0.92 * 0.75 * 20 rounds to 4486 with the defaults.
  // Captions do not change it.
  const long row_height = std::lround(ch * 0.92 * 0.75 * 20);

  std::vector<ZipEntry> media;
  std::map<std::string, std::string> rid_of;  // bytes -> rId
  std::string rels_pictures;
  std::string body;
  // The evidence list is a table without pictures placed before the picture tables, followed by
  // its own page break. Code that takes the first table for a picture table would stumble here.
  if (o.evidence) {
    body +=
        "<w:p>" + run("证据来源清单", 32) + "</w:p><w:p>" + run("本证据册对应视频文件的 SHA-256 哈希", 16) + "</w:p>";
    body += "<w:tbl>" + table_props() + grid(4) + "<w:tr>";
    for (const char* h : {"文件名", "时长", "大小", "SHA-256"}) body += "<w:tc><w:p>" + run(h, 16) + "</w:p></w:tc>";
    body += "</w:tr><w:tr>";
    for (const char* v : {"a.mp4", "00:01", "1 MB", "abc"}) body += "<w:tc><w:p>" + run(v, 14) + "</w:p></w:tc>";
    body += "</w:tr></w:tbl>";
    body += kPageBreak;
  }
  // Counts across all pages, so each drawing gets its own id even when several show the same media
  // part.
  int drawing_id = 1;
  for (int k = 0; k < pages; ++k) {
    // The break goes before each page except the first, so no blank page follows the last table.
    if (k > 0) body += kPageBreak;
    body += "<w:tbl>" + table_props() + grid(o.cols);
    for (int y = 0; y < o.rows; ++y) {
      body += "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:hRule=\"atLeast\" w:val=\"" + std::to_string(row_height) +
              "\"/></w:trPr>";
      for (int x = 0; x < o.cols; ++x) {
        // Pictures fill row by row: on the second page of a 2 x 3 layout, the first cell of the
        // second row is 1 * 6 + 1 * 2 + 0 = 8.
        std::size_t index = static_cast<std::size_t>(k * per + y * o.cols + x);
        // Cells beyond the last picture are still written, which keeps the table rectangular. Each
        // holds an empty paragraph, since a Word cell must contain at least one.
        if (index >= pictures.size()) {
          body += "<w:tc><w:p/></w:tc>";
          continue;
        }
        const FixturePicture& p = pictures[index];
        // Equal pictures share one media part and one relationship. The prefix keeps the same
        // bytes flagged once as JPEG and once as PNG apart, as they need different extensions.
        std::string key = std::string(p.jpeg ? "jpg:" : "png:") + p.bytes;
        auto found = rid_of.find(key);
        if (found == rid_of.end()) {
          // Starting at rId10 leaves rId1 to rId3 for styles, header and footer. Both this and the
          // file name use the size before the push, so the first picture is rId10 and pic1.
          std::string rid = "rId" + std::to_string(10 + media.size());
          std::string file = "pic" + std::to_string(media.size() + 1) + (p.jpeg ? ".jpg" : ".png");
          media.push_back(ZipEntry{"word/media/" + file, p.bytes});
          rels_pictures += "<Relationship Id=\"" + rid +
                           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                           "Target=\"media/" +
                           file + "\"/>";
          found = rid_of.emplace(key, rid).first;
        }
        // Fits the picture into the cell at its own ratio, enlarging small ones. By default 40x30
        // becomes about 321 x 241, bound by width; 30x40 would be 428 high, so it is bound by
        // height and becomes about 224 x 299.
        double ratio = static_cast<double>(p.width) / p.height;
        double w = max_w, h = w / ratio;
        if (h > max_h) {
          h = max_h;
          w = h * ratio;
        }
        body +=
            "<w:tc><w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/>"
            "<w:jc w:val=\"center\"/></w:pPr><w:r>" +
            drawing(found->second, std::lround(w), std::lround(h), drawing_id++) + "</w:r></w:p>";
        if (o.captions && !p.name.empty())
          body += "<w:p><w:pPr><w:spacing w:before=\"2\" w:after=\"0\"/><w:jc w:val=\"center\"/></w:pPr>" +
                  run(strip_extension(p.name), 14) + "</w:p>";
        body += "</w:tc>";
      }
      body += "</w:tr>";
    }
    body += "</w:tbl>";
  }
  std::string sect = "<w:sectPr>";
  // A header needs four things that must appear together: this reference, the relationship rId2,
  // the content-type override and the part itself. All four depend on the same check for an empty
  // header text.
  if (!o.header.empty()) sect += "<w:headerReference w:type=\"default\" r:id=\"rId2\"/>";
  sect += "<w:footerReference w:type=\"default\" r:id=\"rId3\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>";
  std::string ms = std::to_string(m);
  sect += "<w:pgMar w:top=\"" + ms + "\" w:right=\"" + ms + "\" w:bottom=\"" + ms + "\" w:left=\"" + ms +
          "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/><w:pgNumType w:start=\"" +
          std::to_string(o.page_start) + "\"/><w:docGrid w:linePitch=\"360\"/></w:sectPr>";

  const std::string xml_head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  // The section properties have to be the last child of the body, after all tables.
  std::string document = xml_head + "<w:document" + kNamespaces + "><w:body>" + body + sect + "</w:body></w:document>";
  std::string rels = xml_head +
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/styles\" Target=\"styles.xml\"/>";
  if (!o.header.empty())
    rels +=
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "header\" Target=\"header1.xml\"/>";
  rels +=
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "footer\" Target=\"footer1.xml\"/>" +
      rels_pictures + "</Relationships>";
  std::string types =
      xml_head +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"png\" ContentType=\"image/png\"/>";
  // The jpg default is declared only if at least one picture carries the flag; without it such a
  // part would have no content type.
  bool any_jpeg = false;
  for (const FixturePicture& p : pictures) any_jpeg |= p.jpeg;
  if (any_jpeg) types += "<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>";
  const std::string wml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
  types += "<Override PartName=\"/word/document.xml\" ContentType=\"" + wml +
           "document.main+xml\"/>"
           "<Override PartName=\"/word/styles.xml\" ContentType=\"" +
           wml +
           "styles+xml\"/>"
           "<Override PartName=\"/word/footer1.xml\" ContentType=\"" +
           wml + "footer+xml\"/>";
  if (!o.header.empty()) types += "<Override PartName=\"/word/header1.xml\" ContentType=\"" + wml + "header+xml\"/>";
  types += "</Types>";
  std::string package_rels =
      xml_head +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  std::string styles = xml_head + "<w:styles" + std::string(kNamespaces) +
                       "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"宋体\" w:hAnsi=\"宋体\" "
                       "w:eastAsia=\"宋体\" w:cs=\"宋体\"/><w:sz w:val=\"18\"/></w:rPr></w:rPrDefault>"
                       "</w:docDefaults></w:styles>";
  std::string footer_run = o.page_numbers ? "<w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr><w:t xml:space=\"preserve\">第 "
                                            "</w:t>" +
                                                field("PAGE") + "<w:t xml:space=\"preserve\"> 页</w:t></w:r>"
                                          : "";
  std::string footer = xml_head + "<w:ftr" + std::string(kNamespaces) +
                       "><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + footer_run + "</w:p></w:ftr>";

  // The content types lead the package and the media parts are appended last, in order of first
  // use.
  std::vector<ZipEntry> entries{{"[Content_Types].xml", types},  {"_rels/.rels", package_rels},
                                {"word/document.xml", document}, {"word/_rels/document.xml.rels", rels},
                                {"word/styles.xml", styles},     {"word/footer1.xml", footer}};
  if (!o.header.empty())
    entries.push_back({"word/header1.xml", xml_head + "<w:hdr" + std::string(kNamespaces) +
                                               "><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + run(o.header, 24) +
                                               "</w:p></w:hdr>"});
  // Moves the picture bytes out of media, which must not be read after this loop.
  for (ZipEntry& e : media) entries.push_back(std::move(e));
  return entries;
}

// n distinct PNG pictures named 1.png, 2.png, ... of w x h.
inline std::vector<FixturePicture> numbered_pngs(int n, std::uint32_t w = 40, std::uint32_t h = 30) {
  std::vector<FixturePicture> out;
  // The shade is i * 7 + 1 cut to one byte: 1, 8, 15 and so on, with i = 37 wrapping from 260 to
  // 4. Since 7 and 256 share no factor, the first 256 pictures all differ; picture 257 repeats the
  // first and would share its media part in picture_docx().
  for (int i = 0; i < n; ++i)
    out.push_back({std::to_string(i + 1) + ".png", png_bytes(w, h, static_cast<std::uint8_t>(i * 7 + 1)), false, w, h});
  return out;
}

}  // namespace vellicor::testing

namespace vellicor::testing {

// A package whose entries `names` each inflate to `size` zero bytes (a zip
// bomb with an honest directory), written without holding the bytes, each
// deflated at `level`.
inline void write_zero_bombs(const std::filesystem::path& path, const std::vector<ZipEntry>& before,
                             const std::vector<std::string>& names, std::uint64_t size, int level = 1) {
  // The read state of one entry. It replaces a real buffer, so even gigabytes of content cost only
  // these two numbers in memory.
  struct Zeros {
    std::uint64_t size, sent = 0;
  };
  // libzip calls this while zip_close() runs. The lambda captures nothing, so it converts to the
  // plain function pointer libzip expects, and its state arrives through user.
  static auto callback = [](void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
    auto* z = static_cast<Zeros*>(user);
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        // Starting over on each open lets libzip read the source more than once.
        z->sent = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        // Hands out at most what is left: with 100 bytes to go and room for 8192 it returns 100,
        // and the next read returns 0, which libzip takes as the end.
        zip_uint64_t n = std::min<zip_uint64_t>(len, z->size - z->sent);
        std::memset(data, 0, n);
        z->sent += n;
        return static_cast<zip_int64_t>(n);
      }
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // Announces the full size up front. Only the size is flagged as valid, so libzip works out
        // the rest itself.
        st->size = z->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_SUPPORTS:
        // The list must end with -1. Seeking is not offered, so libzip reads the zeros from front
        // to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        // Closing and freeing need no work, because the state belongs to the vector below.
        return 0;
    }
  };
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  for (const ZipEntry& e : before)
    ASSERT_GE(zip_file_add(z, e.name.c_str(), zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0), 0), 0);
  // Sized once and not grown afterwards, since libzip keeps pointers to its elements until
  // zip_close() returns.
  std::vector<Zeros> zeros(names.size(), Zeros{size});
  for (std::size_t n = 0; n < names.size(); ++n) {
    zip_int64_t i = zip_file_add(z, names[n].c_str(), zip_source_function(z, callback, &zeros[n]), 0);
    ASSERT_GE(i, 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level));
  }
  // The zeros are produced and deflated only now, so zeros and the buffers of before must still be
  // alive.
  ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

inline void write_zero_bomb(const std::filesystem::path& path, const std::vector<ZipEntry>& before,
                            const std::string& name, std::uint64_t size) {
  write_zero_bombs(path, before, {name}, size);
}

}  // namespace vellicor::testing
