/*
 * Sends compress_image calls through the test dispatcher and checks the written files with outside
 * programs, identify and djpeg, as well as with the project's own decoder. A test draws a picture
 * in memory, source() stores it as a PNG in a temporary folder, compress() makes the call, and the
 * reply is compared with what lies under out_. The output name is the source's stem plus _c and
 * the extension of the format, so calls with the same source and format replace each other's file.
 * The memory test calls compress_image directly, inside a limited child.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/compress/compress_commands.h"
#include "commands/compress/image_compress.h"
#include "image/image_decode.h"
#include "image/image_file.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "image/jpeg_tables.h"
#include "platform/process/process.h"
#include "support/command_harness.h"
#include "support/memory_limit.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// What a program prints on standard output and error; empty when it could
// not run.
std::string run_tool(const std::string& program, std::vector<std::string> args) {
  // The exit status is not looked at: a tool that fails returns its message as text, and the
  // caller's comparison fails on it.
  auto ran = system_processes().run_captured(ProcessCommand{program, std::move(args)});
  // Both streams are joined because djpeg writes its trace to standard error while identify
  // answers on standard output.
  return ran.ok() ? ran->out + ran->err : std::string();
}

std::string identify(const fs::path& file, const std::string& format) {
  return run_tool("/usr/bin/identify", {"-format", format, file.string()});
}

// The two quantisation tables djpeg reports, in natural order.
std::vector<std::vector<int>> djpeg_tables(const fs::path& file) {
  // The second -verbose raises the trace level so that the table values are printed, not just
  // their headings. The decoded picture goes to /dev/null so that its bytes do not mix with the
  // trace.
  std::istringstream out(run_tool("/usr/bin/djpeg", {"-verbose", "-verbose", "-outfile", "/dev/null", file.string()}));
  std::vector<std::vector<int>> tables;
  std::string line;
  while (std::getline(out, line)) {
    if (line.starts_with("Define Quantization Table")) {
      tables.emplace_back();
      continue;
    }
    // Once a table has its 64 values, further lines are skipped until the next heading; otherwise
    // numbers from later parts of the trace would be added to it.
    if (tables.empty() || tables.back().size() == 64) continue;
    std::istringstream numbers(line);
    // Extraction stops at the first word that is not a number, so a line of plain text adds
    // nothing.
    for (int v; numbers >> v;) tables.back().push_back(v);
  }
  return tables;
}

// A w x h RGBA picture with smooth colour and a transparent top-left
// quarter of transparent black.
Image picture(std::uint32_t w, std::uint32_t h) {
  Image image{w, h, ColorLayout::Rgba, {}};
  // Widening w first keeps the product out of 32-bit arithmetic; a 4000 x 3000 picture needs
  // 48,000,000 bytes.
  image.pixels.reserve(std::size_t{w} * h * 4);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      // The halves are whole-number divisions: 64 x 48 is clear for x below 32 and y below 24, and
      // a picture one pixel wide has no clear part.
      const bool clear = x < w / 2 && y < h / 2;
      // The ramp stays below 255: in a width of 4000 the last column gets 3999 * 255 / 4000 = 254.
      // Clear pixels have zero colour as well as zero alpha, which lets the transparency test tell
      // dropped alpha from blending with white.
      image.pixels.insert(
          image.pixels.end(),
          {static_cast<std::uint8_t>(clear ? 0 : x * 255 / w), static_cast<std::uint8_t>(clear ? 0 : y * 255 / h),
           static_cast<std::uint8_t>(clear ? 0 : 128), static_cast<std::uint8_t>(clear ? 0 : 255)});
    }
  return image;
}

class CompressImage : public CommandTest {
 protected:
  CompressImage() { register_compress_commands(registry_); }

  fs::path source(const std::string& name, const Image& image) {
    fs::path path = dir_.path() / name;
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // a command reads it.
    std::ofstream(path, std::ios::binary) << encode_png_fast(image).value();
    return path;
  }

  // out_ is read at each call, so a test can send later output elsewhere by assigning to it.
  json compress(const fs::path& path, const std::string& format, int quality, std::uint32_t max_width) {
    return call("compress_image", {{"path", path.string()},
                                   {"format", format},
                                   {"quality", quality},
                                   {"max_width", max_width},
                                   {"out_dir", out_.string()}});
  }

  // Must stay declared before out_, whose initialiser reads it.
  TempDir dir_;
  // Neither folder is created here, so a successful call also shows that the command makes the
  // missing parents.
  fs::path out_ = dir_.path() / "out" / "nested";
};

TEST_F(CompressImage, NarrowsAndWritesTheChosenFormat) {
  const fs::path big = source("photo.png", picture(4000, 3000));
  struct Case {
    std::string format;
    std::uint32_t max_width;
    std::string file, identified;
  };
  // A width of 0 or one equal to the source's keeps the size. Otherwise the height follows in
  // proportion and is rounded to nearest: 3999 gives 2999.25, so 2999, and 333 gives 249.75, so
  // 250. The format is matched by exact case, and "JPG" ends up as WebP.
  const std::vector<Case> cases = {
      {"jpg", 1000, "photo_c.jpg", "JPEG 1000x750"}, {"jpeg", 0, "photo_c.jpg", "JPEG 4000x3000"},
      {"png", 4000, "photo_c.png", "PNG 4000x3000"}, {"png", 3999, "photo_c.png", "PNG 3999x2999"},
      {"webp", 640, "photo_c.webp", "WEBP 640x480"}, {"JPG", 333, "photo_c.webp", "WEBP 333x250"},
  };
  for (const Case& c : cases) {
    json reply = compress(big, c.format, 80, c.max_width);
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    const fs::path out = out_ / c.file;
    // Taken from the disk after the reply, so the byte counts are checked against the real files.
    // The percentage below is compared exactly and therefore uses the same formula; a file cut to
    // a quarter saves 75.
    const std::uint64_t original = fs::file_size(big), written = fs::file_size(out);
    EXPECT_EQ(reply["value"], json({{"name", "photo"},
                                    {"out_path", out.string()},
                                    {"original_bytes", original},
                                    {"compressed_bytes", written},
                                    {"saved_percent", (1.0 - static_cast<double>(written) / original) * 100.0}}));
    EXPECT_EQ(identify(out, "%m %wx%h"), c.identified) << c.format << " " << c.max_width;
  }
  // This is the file left by the 3999-wide case, the last to write a PNG; the alpha channel
  // survives the resize.
  EXPECT_EQ(identify(out_ / "photo_c.png", "%[channels] %z"), "srgba 8") << "8-bit RGBA";
  // A WebP file starts with RIFF and a four-byte size. WEBP and the name of the first chunk follow
  // at offset 8, and VP8L is the lossless kind.
  std::ifstream webp(out_ / "photo_c.webp", std::ios::binary);
  std::string head(16, '\0');
  webp.read(head.data(), 16);
  EXPECT_EQ(head.substr(8, 8), "WEBPVP8L") << "lossless";
}

TEST_F(CompressImage, JpegTablesFollowTheClampedQualityWithoutSubsampling) {
  const fs::path small = source("q.png", picture(64, 48));
  // Each pair holds the quality sent and the one that must take effect: 0 is raised to 1 and 200
  // lowered to 100.
  for (auto [quality, effective] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {30, 30}, {75, 75}, {200, 100}}) {
    ASSERT_EQ(compress(small, "jpg", quality, 0)["ok"], true);
    const fs::path out = out_ / "q_c.jpg";
    // Luma comes first, then chroma. The whole list is compared, so a missing or third table fails
    // as well.
    EXPECT_EQ(djpeg_tables(out), (std::vector<std::vector<int>>{scaled_table(kAnnexKLuma, effective),
                                                                scaled_table(kAnnexKChroma, effective)}))
        << "quality " << quality;
    // A factor of 1x1 for each of the three components means that chroma keeps the full
    // resolution.
    EXPECT_EQ(identify(out, "%[jpeg:sampling-factor] %[colorspace]"), "1x1,1x1,1x1 sRGB");
  }
}

TEST_F(CompressImage, TransparencyIsDroppedNotWhitened) {
  ASSERT_EQ(compress(source("clear.png", picture(64, 48)), "jpg", 100, 0)["ok"], true);
  auto back = decode_image_file(out_ / "clear_c.jpg");
  ASSERT_TRUE(back.ok());
  // The first byte is the red of the top-left pixel. Blending with white would bring it near 255;
  // the margin of 3 allows for JPEG loss.
  EXPECT_LE(back->pixels[0], 3) << "a transparent black pixel stays black";
}

TEST_F(CompressImage, NamesSizesAndReplacement) {
  const fs::path dotted = source("a.b.c.png", picture(8, 8));
  // Just the last extension is removed from the stem. This first call also creates out_, which the
  // direct writes further down need.
  EXPECT_EQ(compress(dotted, "png", 80, 0)["value"]["out_path"], (out_ / "a.b.c_c.png").string());

  // A tiny PNG grows as JPEG: the saving is negative.
  const fs::path tiny = source("tiny.png", Image{1, 1, ColorLayout::Rgb, {10, 20, 30}});
  // The percentage is not held at zero: 100 bytes growing to 300 would give -200.
  json grown = compress(tiny, "jpg", 100, 0)["value"];
  EXPECT_LT(grown["saved_percent"].get<double>(), 0.0);

  // An existing file of the output name is replaced; a symbolic link there
  // pointing at the source is replaced too, and the source is untouched.
  std::ofstream(out_ / "tiny_c.webp") << "old";
  ASSERT_EQ(compress(tiny, "webp", 80, 0)["ok"], true);
  // The old content was 3 bytes long, so another size shows that it was replaced.
  EXPECT_NE(fs::file_size(out_ / "tiny_c.webp"), 3u);
  const std::uint64_t before = fs::file_size(dotted);
  // The content is kept as well as the size, since writing through the link could change the bytes
  // and leave the length alone.
  const std::string source_bytes = [&] {
    std::ifstream in(dotted, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The first call left a regular file here, and create_symlink fails on a name that exists.
  fs::remove(out_ / "a.b.c_c.png");
  fs::create_symlink(dotted, out_ / "a.b.c_c.png");
  ASSERT_EQ(compress(dotted, "png", 80, 0)["ok"], true);
  EXPECT_FALSE(fs::is_symlink(out_ / "a.b.c_c.png"));
  std::ifstream in(dotted, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), source_bytes);
  EXPECT_EQ(fs::file_size(dotted), before);
}

TEST_F(CompressImage, Failures) {
  const fs::path missing = dir_.path() / "missing.png";
  const fs::path broken = dir_.path() / "broken.png";
  std::ofstream(broken) << "not an image";
  const fs::path good = source("good.png", picture(8, 8));
  std::ofstream(dir_.path() / "file") << "x";
  // A file cannot be renamed over a folder, so the source is read and encoded well and the failure
  // comes at the last step.
  fs::create_directories(out_ / "good_c.png");  // the output name taken by a folder

  EXPECT_EQ(compress(missing, "png", 80, 0)["error"], json({{"code", "COMPRESS.READ_FAILED"},
                                                            {"detail", "No such file or directory (os error 2)"},
                                                            {"params", {{"path", missing.string()}}}}));
  EXPECT_EQ(compress(broken, "png", 80, 0)["error"], json({{"code", "COMPRESS.READ_FAILED"},
                                                           {"detail", "无法读取图片: not a PNG image"},
                                                           {"params", {{"path", broken.string()}}}}));
  EXPECT_EQ(compress(good, "png", 80, 0)["error"]["code"], "COMPRESS.WRITE_FAILED");
  // A write failure names the output path, while the read failures above name the source.
  EXPECT_EQ(compress(good, "png", 80, 0)["error"]["params"], json({{"path", (out_ / "good_c.png").string()}}));
  EXPECT_TRUE(fs::is_directory(out_ / "good_c.png"));

  // The parent is now a regular file, so the folder cannot be created whatever the permissions.
  out_ = dir_.path() / "file" / "sub";
  EXPECT_EQ(compress(good, "png", 80, 0)["error"], json({{"code", "DIR.CREATE_FAILED"},
                                                         {"detail", "Not a directory (os error 20)"},
                                                         {"params", {{"path", out_.string()}}}}));
  std::vector<std::string> left;
  // The earlier folder is spelled out because out_ no longer points to it.
  for (const auto& entry : fs::directory_iterator(dir_.path() / "out" / "nested"))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"good_c.png"}) << "no temporary file is left behind";
}

// A picture cut short is refused with the decoder's message rather than
// completed with grey; a file huge by size whose header is bad is refused
// from its header, in a child that may map only 64 MiB more.
TEST_F(CompressImage, CutAndHugeSourcesAreRefusedWithTheDecodeError) {
  const std::string jpeg = encode_jpeg(picture(64, 48), 90).value();
  const fs::path cut = dir_.path() / "cut.jpg";
  // Multiplying before dividing keeps the share at 60 percent; 6 / 10 alone would be 0. The
  // headers stay whole and the picture data ends early.
  std::ofstream(cut, std::ios::binary) << jpeg.substr(0, jpeg.size() * 6 / 10);
  EXPECT_EQ(compress(cut, "jpg", 80, 0)["error"], json({{"code", "COMPRESS.READ_FAILED"},
                                                        {"detail", "无法读取图片: Premature end of JPEG file"},
                                                        {"params", {{"path", cut.string()}}}}));

  const fs::path huge = dir_.path() / "huge.png";
  // The file is sixteen times the child's budget, so reading or mapping it whole would fail there
  // with some other message.
  ASSERT_TRUE(make_sparse_file(huge, "", kOneGiB));
  LimitedRun run = run_with_memory_budget(
      std::uint64_t{64} << 20,
      [&] {
        // The child hands back text, so success and failure both become a string that the parent
        // can compare.
        auto reply = compress_image({huge.string(), "jpg", 80, 0, out_.string()});
        return reply.ok() ? std::string("compressed") : app_error_display(reply.error());
      },
      std::chrono::seconds(60));
  EXPECT_EQ(run.text, "COMPRESS.READ_FAILED: 无法读取图片: not a PNG image");
  // Holds for both sources: decoding comes before the output folder is made.
  EXPECT_FALSE(fs::exists(out_)) << "nothing is written";
}

}  // namespace
}  // namespace vellicor::testing
