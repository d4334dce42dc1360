/*
 * Checks the picture-compression command end to end on small Word packages built in a temporary
 * folder. The fixture's write() packs media, relationships and content types into a numbered
 * package, compress() runs the command on it into out_, and the tests reopen that file with
 * zip_map() or read_zip() to compare parts, names and sizes with the JSON reply. Two tests step
 * outside this path: one calls compress_docx() directly to choose the thread count, the other
 * expects error replies. Pictures are seeded noise, so each run works on the same pixels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "commands/docx/docx_commands.h"
#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_writer.h"
#include "commands/docx/mini_docx.h"
#include "commands/docx/office_checks.h"
#include "commands/docx/picture_info.h"
#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// The fixed seed makes the pixels repeatable, because the standard defines the mt19937 sequence
// exactly. With Rgba the alpha bytes are random too, so a test that needs a certain transparency
// must overwrite them. Noise hardly compresses without loss, which leaves a lossy re-encode much
// to save.
Image noise(std::uint32_t w, std::uint32_t h, ColorLayout layout = ColorLayout::Rgb, unsigned seed = 1) {
  Image img;
  img.width = w;
  img.height = h;
  img.layout = layout;
  img.pixels.resize(std::size_t{w} * h * img.channels());
  std::mt19937 random(seed);
  for (auto& p : img.pixels) p = static_cast<std::uint8_t>(random() & 0xFF);
  return img;
}
// Different seeds give different bytes at the same size, so a test can tell pictures apart after
// they are renamed.
std::string noisy_png(std::uint32_t w, std::uint32_t h, unsigned seed = 1) {
  return encode_png(noise(w, h, ColorLayout::Rgb, seed)).value();
}
// Quality 98 keeps the noise bulky, so encoding again at the fixture's default of 60 gives a
// smaller file.
std::string noisy_jpeg(std::uint32_t w, std::uint32_t h) { return encode_jpeg(noise(w, h), 98).value(); }

// Bytes without a readable size give a default ImageSize, so a missing or broken part shows up as
// an ordinary mismatch in EXPECT_EQ.
ImageSize size_of(const std::string& bytes) { return stored_picture_size(bytes).value_or(ImageSize{}); }

class Compress : public CommandTest {
 protected:
  // The commands must be in the registry before a test calls one by name.
  Compress() { register_docx_commands(registry_); }
  // Media names are full part names such as word/media/a.png, since they go into doc.extra. Each
  // call takes the next number from n_, so one test can hold several packages at once.
  std::string write(std::vector<ZipEntry> media, const std::string& rels = "", const std::string& types = "") {
    MiniDoc doc;
    doc.rels = rels;
    doc.extra = std::move(media);
    // A png default is present in each package, while a jpg default is there only if the caller
    // passes one; the content-type test relies on that.
    doc.types = "<Default Extension=\"png\" ContentType=\"image/png\"/>" + types;
    fs::path p = tmp_.path() / ("d" + std::to_string(n_++) + ".docx");
    write_zip(p, mini_docx(doc));
    return p.string();
  }
  // out_ is read at the time of the call, so a test can redirect the output by assigning it first.
  // Repeated calls write to the same file, and its parts must be read before the next call.
  json compress(const std::string& path, const std::string& format = "jpg", int quality = 60, int pct = 100) {
    return value(
        "compress_docx",
        {{"path", path}, {"out_path", out_}, {"format", format}, {"quality", quality}, {"resolution_pct", pct}});
  }
  TempDir tmp_;
  // Built from tmp_, which must therefore be declared before it. The fixture does not create the
  // "out" folder, so the command has to.
  std::string out_ = (tmp_.path() / "out" / "small.docx").string();
  int n_ = 0;
};

TEST_F(Compress, ScalesRelativeToTheLargestPicture) {
  // The longest side in the package is 400, and it sets the limit that the percentage is taken
  // from.
  std::string path = write({{"word/media/a.jpg", noisy_jpeg(400, 300)},
                            {"word/media/b.jpg", noisy_jpeg(300, 100)},
                            {"word/media/c.jpg", noisy_jpeg(160, 120)}});
  struct Case {
    int pct;
    ImageSize a, b, c;
  };
  // At 50 percent the limit is 200: 300x100 becomes 200x67 (66.7 rounded), and 160x120 already
  // fits and keeps its size. A value of 0 acts like 10 percent, limit 40: 300x100 gives height 13
  // and width 39, which keeps the 3:1 shape. A value of 250 acts like 100, so nothing is enlarged.
  const Case cases[] = {
      {50, {200, 150}, {200, 67}, {160, 120}},
      {0, {40, 30}, {39, 13}, {40, 30}},
      {250, {400, 300}, {300, 100}, {160, 120}},
  };
  for (const Case& k : cases) {
    json reply = compress(path, "jpg", 60, k.pct);
    EXPECT_EQ(reply["image_count"], 3);
    auto parts = zip_map(out_);
    // Indexing the map with a missing name yields an empty string, so a lost part fails here as a
    // wrong size.
    EXPECT_EQ(size_of(parts["word/media/a.jpg"]), k.a) << k.pct;
    EXPECT_EQ(size_of(parts["word/media/b.jpg"]), k.b) << k.pct;
    EXPECT_EQ(size_of(parts["word/media/c.jpg"]), k.c) << k.pct;
  }
}

TEST_F(Compress, EncodingsByFormat) {
  Image clear = noise(64, 48, ColorLayout::Rgba);
  // RGBA stores alpha as every fourth byte from index 3. Setting it to 0 hides the noise
  // completely, while the colour bytes stay random.
  for (std::size_t i = 3; i < clear.pixels.size(); i += 4) clear.pixels[i] = 0;
  std::string png = encode_png(clear).value();
  // Only the signatures mark these as GIF and BMP; the rest is filler. Both must come back byte
  // for byte whichever format is asked for.
  std::string gif = "GIF89a" + std::string(40, '\x01');
  std::string bmp = "BM" + std::string(60, '\x02');
  // The GIF has a relationship and the BMP has none, yet both stay in the package and both count
  // in the byte totals.
  std::string path = write({{"word/media/t.png", png}, {"word/media/g.gif", gif}, {"word/media/b.bmp", bmp}},
                           image_rel("rId1", "t.png") + image_rel("rId2", "g.gif"));
  struct Case {
    std::string format;
    std::string picture;
    std::string target;
  };
  for (const Case& k :
       {Case{"jpg", "word/media/t.jpg", "media/t.jpg"}, Case{"png", "word/media/t.png", "media/t.png"}}) {
    json reply = compress(path, k.format);
    auto parts = zip_map(out_);
    // An assertion, because parts[k.picture] further down would otherwise quietly create an empty
    // entry and spoil the sums.
    ASSERT_TRUE(parts.count(k.picture)) << k.format;
    EXPECT_EQ(parts["word/media/g.gif"], gif);
    EXPECT_EQ(parts["word/media/b.bmp"], bmp);
    EXPECT_NE(parts["word/_rels/document.xml.rels"].find("Target=\"" + k.target + "\""), std::string::npos);
    // Pictures that are passed through unchanged count on both sides, in original_bytes and in
    // compressed_bytes.
    std::uint64_t written = parts[k.picture].size() + gif.size() + bmp.size();
    EXPECT_EQ(reply["original_bytes"], png.size() + gif.size() + bmp.size());
    EXPECT_EQ(reply["compressed_bytes"], written);
    // The share saved of the original bytes: 1000 bytes in and 250 out would give 75. The double
    // comparison allows only a few units in the last place, so a reply rounded to whole percents
    // would fail.
    EXPECT_DOUBLE_EQ(
        reply["saved_percent"].get<double>(),
        (1.0 - static_cast<double>(written) / static_cast<double>(png.size() + gif.size() + bmp.size())) * 100);
    if (k.format == "jpg") {
      auto decoded = decode_image(
          std::span(reinterpret_cast<const std::uint8_t*>(parts[k.picture].data()), parts[k.picture].size()),
          ImageFormat::Jpeg);
      ASSERT_TRUE(decoded.ok());
      // JPEG has no alpha channel, so the hidden noise has to be laid over white before encoding.
      // The bound is 250 and not 255 because JPEG is lossy; noise let through would bring the
      // minimum far lower.
      EXPECT_GE(*std::min_element(decoded->pixels.begin(), decoded->pixels.end()), 250);  // transparent became white
    }
  }
}

TEST_F(Compress, ContentTypesGainTheJpgDefault) {
  const std::string jpg = R"(<Default Extension="jpg" ContentType="image/jpeg"/>)";
  struct Case {
    std::string types;
    std::size_t defaults;
  };
  // The default is added when absent and not doubled when present. An upper-case JPG entry does
  // not stand in for it: the search below is case-sensitive and must still find the lower-case
  // form once.
  const Case cases[] = {{"", 1}, {jpg, 1}, {R"(<Default Extension="JPG" ContentType="image/jpeg"/>)", 1}};
  for (const Case& k : cases) {
    // With no pictures the original size is 0, and the reply must give 0.0 percent instead of the
    // result of dividing by zero.
    json reply = compress(write({}, "", k.types));
    EXPECT_EQ(reply, (json{{"out_path", out_},
                           {"original_bytes", 0},
                           {"compressed_bytes", 0},
                           {"image_count", 0},
                           {"saved_percent", 0.0}}));
    std::string types = zip_map(out_)["[Content_Types].xml"];
    std::size_t n = 0;
    // Searching on from at + 1 finds each further occurrence, so a doubled default would count as
    // 2.
    for (std::size_t at = types.find(jpg); at != std::string::npos; at = types.find(jpg, at + 1)) ++n;
    EXPECT_EQ(n, k.defaults) << types;
    EXPECT_NE(types.find("</Types>"), std::string::npos);
  }
}

TEST_F(Compress, RenamesFollowOnlyTheirOwnReferences) {
  // A 1x1 PNG is so small that a JPEG of it would not be smaller. It serves as the picture that
  // keeps its bytes and name, here as 11.png and also under the name a.jpg.
  std::string tiny = png_bytes(1, 1);
  std::string path = write(
      {{"word/media/1.png", noisy_png(80, 60, 1)},
       {"word/media/11.png", tiny},
       {"word/media/a.png", noisy_png(80, 60, 2)},
       {"word/media/a.jpeg", noisy_jpeg(80, 60)},
       {"word/media/sub/s.png", noisy_png(80, 60, 3)},
       {"word/media/a.jpg", tiny}},
      image_rel("rId1", "1.png") + image_rel("rId2", "11.png") + image_rel("rId3", "a.png") +
          image_rel("rId4", "a.jpeg") + image_rel("rId5", "sub/s.png") +
          "<Relationship Id=\"rId6\" Type=\"t\" Target=\"../word/media/1.png\"/>",
      R"(<Override PartName="/word/media/11.png" ContentType="image/png"/><Override PartName="/word/media/1.png" ContentType="image/png"/>)");
  compress(path);
  auto parts = zip_map(out_);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : parts)
    if (name.starts_with("word/media/")) names.push_back(name);
  // a.jpg keeps its name, so a.png and a.jpeg, which both want it, become a(1).jpg and a(2).jpg.
  // The picture in sub/ moves up into word/media. The list is in the map's byte order, where '('
  // sorts before '.' and '.' before '1'.
  EXPECT_EQ(names, (std::vector<std::string>{"word/media/1.jpg", "word/media/11.png", "word/media/a(1).jpg",
                                             "word/media/a(2).jpg", "word/media/a.jpg", "word/media/s.jpg"}));
  EXPECT_EQ(parts["word/media/a.jpg"], tiny);
  // One search for the joined text checks the order and the neighbours too. Renaming 1.png must
  // leave 11.png alone although its name ends the same way, and the "../word/media/1.png" spelling
  // of the same part must follow the rename as well.
  EXPECT_NE(parts["word/_rels/document.xml.rels"].find(image_rel("rId1", "1.jpg") + image_rel("rId2", "11.png") +
                                                       image_rel("rId3", "a(1).jpg") + image_rel("rId4", "a(2).jpg") +
                                                       image_rel("rId5", "s.jpg") +
                                                       "<Relationship Id=\"rId6\" Type=\"t\" Target=\"media/1.jpg\"/>"),
            std::string::npos)
      << parts["word/_rels/document.xml.rels"];
  EXPECT_NE(
      parts["[Content_Types].xml"].find(
          R"(<Override PartName="/word/media/11.png" ContentType="image/png"/><Override PartName="/word/media/1.jpg" ContentType="image/png"/>)"),
      std::string::npos);
  EXPECT_EQ(xmllint_complaints(out_), "");
}

TEST_F(Compress, TheResultDoesNotDependOnTheWorkers) {
  std::vector<ZipEntry> media;
  // Seed and height differ for each picture, so two results swapped between workers would change
  // the output bytes.
  for (int i = 0; i < 12; ++i) media.push_back({"word/media/p" + std::to_string(i) + ".png", noisy_png(60, 40 + i, i)});
  // A part that is no picture stands between the pictures, so the workers' results have to be
  // fitted around it.
  media.push_back({"word/styles.xml", "<w:styles/>"});
  media.push_back({"word/media/q.png", png_bytes(1, 1)});
  std::string path = write(media);
  std::string outputs[3];
  json replies[3];
  unsigned threads[] = {1, 3, 8};
  for (int i = 0; i < 3; ++i) {
    // Called directly because the tests' command arguments carry no thread count; the last field
    // sets it.
    auto r = compress_docx(CompressRequest{path, out_, "jpg", 70, 50, threads[i]});
    ASSERT_TRUE(r.ok()) << r.error().detail;
    replies[i] = r.value();
    // Each run overwrites out_, so its bytes have to be taken before the next one starts.
    std::ifstream in(out_, std::ios::binary);
    outputs[i].assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(replies[0], replies[1]);
  EXPECT_EQ(replies[0], replies[2]);
  // Compared inside EXPECT_TRUE, so a failure does not print whole archives.
  EXPECT_TRUE(outputs[0] == outputs[1] && outputs[0] == outputs[2]);
  std::vector<std::string> order;
  for (const ZipEntry& e : read_zip(out_)) order.push_back(e.name);
  // The main document comes first, and the two parts that mention the pictures' types and names
  // are written after everything else.
  EXPECT_EQ(order.front(), "word/document.xml");
  EXPECT_EQ(order[order.size() - 2], "[Content_Types].xml");
  EXPECT_EQ(order.back(), "word/_rels/document.xml.rels");
}

TEST_F(Compress, OutputMayBeTheInput) {
  std::string path = write({{"word/media/a.png", noisy_png(90, 70)}}, image_rel("rId1", "a.png"));
  // Set before compress() runs, so the command reads and writes the same file and must have what
  // it needs from the old package before replacing it.
  out_ = path;
  json reply = compress(path);
  EXPECT_LT(reply["compressed_bytes"].get<std::uint64_t>(), reply["original_bytes"].get<std::uint64_t>());
  auto parts = zip_map(path);
  EXPECT_TRUE(parts.count("word/media/a.jpg"));
  EXPECT_TRUE(parts.count("word/document.xml"));
}

// A package with no file entry (folders only, or no entry at all) fails and
// leaves the file at out_path, here the input itself, as it was.
TEST_F(Compress, APackageWithoutFilesFailsAndKeepsTheOutput) {
  fs::path folders = tmp_.path() / "folders.docx", empty = tmp_.path() / "empty.docx";
  // Names ending in '/' become folder entries, so this archive has a directory but no file.
  write_zip(folders, {{"word/", ""}, {"word/media/", ""}});
  // The 22-byte end record alone is a valid ZIP with no entries. It is written by hand because
  // libzip by default removes an archive without entries instead of writing it.
  std::ofstream(empty, std::ios::binary) << std::string("PK\x05\x06", 4) << std::string(18, '\0');
  for (const fs::path& path : {folders, empty}) {
    std::ifstream before_in(path, std::ios::binary);
    // Read before the call, since the command is given this same path as its output.
    const std::string before(std::istreambuf_iterator<char>(before_in), {});
    EXPECT_EQ(call("compress_docx", {{"path", path.string()},
                                     {"out_path", path.string()},
                                     {"format", "jpg"},
                                     {"quality", 60},
                                     {"resolution_pct", 100}}),
              error("UNKNOWN", std::string(kEmptyPackageText)));
    std::ifstream after_in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after_in), {}), before) << path;
  }
}

TEST_F(Compress, Failures) {
  std::string missing = (tmp_.path() / "none.docx").string();
  json open_failed = error("DOCX.OPEN_FAILED", "No such file or directory (os error 2)");
  open_failed["error"]["params"] = {{"path", missing}};
  EXPECT_EQ(call("compress_docx",
                 {{"path", missing}, {"out_path", out_}, {"format", "png"}, {"quality", 80}, {"resolution_pct", 100}}),
            open_failed);
  // The bytes FF and FE occur nowhere in valid UTF-8, so reading the relationships part as text
  // must fail, and the message names that part.
  write_zip(tmp_.path() / "bad.docx", {{"word/_rels/document.xml.rels", "\xFF\xFE"}});
  EXPECT_EQ(call("compress_docx", {{"path", (tmp_.path() / "bad.docx").string()},
                                   {"out_path", out_},
                                   {"format", "png"},
                                   {"quality", 80},
                                   {"resolution_pct", 100}}),
            error("UNKNOWN", "解压 word/_rels/document.xml.rels 失败: 内容不是有效的 UTF-8"));
  // Neither of the two failures so far may have left an output file behind.
  EXPECT_FALSE(fs::exists(out_));
  std::string into_dir = write({});
  json write_failed = error("DOCX.WRITE_FAILED", "Is a directory (os error 21)");
  write_failed["error"]["params"] = {{"path", tmp_.path().string()}};
  // The package itself is valid here; only the output path is wrong, being an existing folder, and
  // it is the path the error reports.
  EXPECT_EQ(call("compress_docx", {{"path", into_dir},
                                   {"out_path", tmp_.path().string()},
                                   {"format", "png"},
                                   {"quality", 80},
                                   {"resolution_pct", 100}}),
            write_failed);
}

}  // namespace
}  // namespace vellicor
