// Word-document tool figures:
//  - merge_docx of two generated picture-table documents of PAGES pages
//    (2 x 3 pictures a page, every picture distinct), beside the common
//    python-docx approach (merge_reference.py) on the same files when
//    python3-docx is installed;
//  - compress_docx of a 200-picture document on every processor and on one
//    thread, in pictures per second.
// The machine's load average is printed first: other work on the machine
// slows both.
//
// Usage: bench_docx [PAGES]   (default 1000)
#include <stdlib.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/bench_support.h"
#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_fixture.h"
#include "commands/docx/docx_merge.h"
#include "image/jpeg_encode.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;
using namespace vellicor;
using vellicor::bench::seconds_since;
using vellicor::testing::FixturePicture;
using vellicor::testing::ZipEntry;

namespace {

// A photo-like picture: gradients with texture, JPEG at quality 85.
std::string photo_jpeg(std::uint32_t w, std::uint32_t h, std::uint32_t seed) {
  Image image{w, h, ColorLayout::Rgb, {}};
  image.pixels.resize(image.row_bytes() * h);
  // A xorshift generator that reaches zero stays there; the added 1 lets seed 0 start from state
  // 1. The same seed gives the same picture in every run.
  std::uint32_t state = seed * 2654435761u + 1;
  std::uint8_t* p = image.pixels.data();
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      // The low five bits give -16 to 15, added to red and green alike, while blue is a plain
      // pattern of 32-pixel tiles. For seed 0 and width 640, red at x = 320 is 127 before the
      // noise and 111 to 142 after it.
      int noise = static_cast<int>(state & 31) - 16;
      *p++ = static_cast<std::uint8_t>(std::clamp(static_cast<int>((x + seed * 7) * 255 / w) + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(std::clamp(static_cast<int>(y * 255 / h) + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(((x / 32 + y / 32 + seed) % 3) * 90);
    }
  return encode_jpeg(image, 85).value();
}

// The JPEG made distinct by a comment segment right after its start marker.
std::string with_comment(const std::string& jpeg, std::uint32_t n) {
  // Only the bytes of the file change, not the pixels, so many distinct pictures can share one
  // costly encoding.
  std::string text = "picture " + std::to_string(n);
  // FF FE marks a JPEG comment. The two length bytes that follow are big-endian and count
  // themselves as well as the text: "picture 7" has 9 bytes, so they hold 00 0B.
  std::string segment =
      "\xFF\xFE" + std::string{static_cast<char>((text.size() + 2) >> 8), static_cast<char>(text.size() + 2)} + text;
  // The first two bytes are the start marker, which must stay in front of any other segment.
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

void write_package(const fs::path& path, const std::vector<ZipEntry>& entries) {
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  for (const ZipEntry& e : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
    // is closed, so the entries must stay alive and unchanged until zip_close returns.
    zip_int64_t i = zip_file_add(z, e.name.c_str(), zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0), 0);
    // Level 1 is the fastest deflate setting; the JPEG data that makes up most of the package
    // would hardly shrink more at a higher one.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
  }
  // The archive is written here, so this is where a full disk or an unwritable path shows up.
  if (zip_close(z) != 0) {
    std::fprintf(stderr, "writing %s failed\n", path.c_str());
    std::exit(1);
  }
}

void write_picture_document(const fs::path& path, std::uint32_t pages, std::uint32_t first_number) {
  std::vector<std::string> bases;
  // Only six pictures are encoded per document, one for each place on a page; the loop below
  // cycles through them and with_comment sets the copies apart.
  for (std::uint32_t s = 0; s < 6; ++s) bases.push_back(photo_jpeg(640, 480, s + first_number));
  std::vector<FixturePicture> pictures;
  for (std::uint32_t i = 0; i < pages * 6; ++i)
    pictures.push_back({"证据" + std::to_string(first_number + i) + ".jpg",
                        with_comment(bases[i % 6], first_number + i), true, 640, 480});
  vellicor::testing::PictureDocOptions options;
  options.captions = true;
  options.header = "证据材料";
  write_package(path, vellicor::testing::picture_docx(pictures, options));
}

void bench_merge(const fs::path& dir, std::uint32_t pages) {
  fs::path a = dir / "a.docx", b = dir / "b.docx", out = dir / "merged.docx";
  write_picture_document(a, pages, 1);
  // Numbering starts far above the first document's so that no picture occurs in both. With 1000
  // pages, the first uses 1 to 6000 and this one 1000000 to 1005999; the ranges stay apart while
  // pages * 6 is below 1000000.
  write_picture_document(b, pages, 1000000);
  std::printf("inputs: 2 documents of %u pages, %u pictures each, %.0f MB and %.0f MB\n", pages, pages * 6,
              fs::file_size(a) / 1e6, fs::file_size(b) / 1e6);
  auto start = std::chrono::steady_clock::now();
  auto merged = merge_docx({a.string(), b.string()}, out.string(), MergeOptions{false, true});
  double ours = seconds_since(start);
  if (!merged.ok()) {
    std::printf("merge_docx failed: %s\n", app_error_display(merged.error()).c_str());
    std::exit(1);
  }
  std::printf("merge_docx: %.2f s (%s pictures copied, %.0f MB written)\n", ours,
              merged.value()["images"].dump().c_str(), fs::file_size(out) / 1e6);

  fs::path script = fs::path(VELLICOR_BENCH_DIR) / "merge_reference.py";
  // timeout ends the script after 1800 seconds and then exits with a nonzero status, so a run that
  // takes too long lands in the same branch as a failed one.
  ProcessCommand python{
      "/usr/bin/timeout",
      {"1800", "/usr/bin/python3", script.string(), a.string(), b.string(), (dir / "python.docx").string()}};
  auto ran = system_processes().run_captured(python);
  if (ran.ok() && ran->status.success())
    std::printf("python-docx append-body merge: %s s (reference, not the same feature)\n",
                std::string(ran->out.substr(0, ran->out.find('\n'))).c_str());
  else std::printf("python-docx append-body merge: did not finish (python3-docx missing or over 30 minutes)\n");
}

void bench_compress(const fs::path& dir) {
  std::vector<FixturePicture> pictures;
  // Each picture gets its own seed and encoding here, so no comment segment is needed to tell them
  // apart. The count of 200 is repeated in the rate printed below.
  for (std::uint32_t i = 0; i < 200; ++i)
    pictures.push_back({"p" + std::to_string(i), photo_jpeg(1600, 1200, i), true, 1600, 1200});
  fs::path in = dir / "photos.docx", out = dir / "photos-small.docx";
  write_package(in, vellicor::testing::picture_docx(pictures, {}));
  std::printf("compress input: 200 pictures of 1600x1200 (JPEG q85), %.0f MB\n", fs::file_size(in) / 1e6);
  // hardware_concurrency may return 0 when the number is unknown; one thread is used then.
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Both rounds read the same input and write to the same output path. On a machine with one
  // processor they are the same measurement taken twice.
  for (unsigned threads : {cores, 1u}) {
    auto start = std::chrono::steady_clock::now();
    auto done = compress_docx(CompressRequest{in.string(), out.string(), "jpg", 75, 50, threads});
    double s = seconds_since(start);
    if (!done.ok()) {
      std::printf("compress_docx failed: %s\n", app_error_display(done.error()).c_str());
      std::exit(1);
    }
    std::printf("compress_docx (q75, 50%%) on %u thread%s: %.2f s, %.1f pictures/s, saved %.1f%%\n", threads,
                threads == 1 ? "" : "s", s, 200 / s, done.value()["saved_percent"].get<double>());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t pages = argc > 1 ? static_cast<std::uint32_t>(std::atoi(argv[1])) : 1000;
  if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
    char line[128] = {};
    // The line read from the file brings its own newline, so the format has none.
    if (std::fgets(line, sizeof line, load)) std::printf("load average: %s", line);
    std::fclose(load);
  }
  // mkdtemp writes the generated name into this string, which therefore has to be a modifiable
  // variable.
  std::string templ = (fs::temp_directory_path() / "bench-docx-XXXXXX").string();
  fs::path dir = mkdtemp(templ.data());
  bench_merge(dir, pages);
  bench_compress(dir);
  fs::remove_all(dir);
  return 0;
}
