// Duplicate-analysis throughput: analyze_dir over a folder of generated
// 12-megapixel (4032 x 3024, the common 12 MP camera size) JPEGs, against
// dupeGuru's picture mode run headless on the same folder in the same run
// (bench/dedup/dupeguru_scan.py). Prints images per second for both and
// their ratio (goal: at least 20).
//
// The pictures are made once and kept in the build tree, encoded as cameras
// do (quality 92, chroma subsampled 4:2:0); pairs of them are near
// duplicates. dupeGuru is the Debian package `dupeguru`; when it is
// missing the benchmark installs it with apt-get if it runs as root, and
// otherwise prints only its own figure.
//
// Usage: bench_dedup [IMAGES]   (default 200)
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "app/dispatcher.h"
#include "support/bench_support.h"
#include "commands/dedup/dedup_commands.h"
#include "commands/dedup/dhash.h"
#include "image/image_file.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;
using namespace vellicor;
using vellicor::bench::call;
using vellicor::bench::seconds_since;

namespace {

constexpr std::uint32_t kWidth = 4032;
constexpr std::uint32_t kHeight = 3024;

// A photo-like picture: broad colour gradients, soft blobs and sensor-like
// noise. Picture 2k + 1 is picture 2k a little brighter with other noise:
// a near duplicate.
Image photo(int index) {
  const int scene = index / 2;
  const int lift = index % 2 ? 2 : 0;
  Image image{kWidth, kHeight, ColorLayout::Rgb, {}};
  image.pixels.resize(image.row_bytes() * kHeight);
  std::uint32_t state = static_cast<std::uint32_t>(index) * 2654435761u + 12345;
  const int cx = 500 + scene * 173 % 3000, cy = 400 + scene * 311 % 2200;
  std::uint8_t* p = image.pixels.data();
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      const int noise = static_cast<int>(state % 9) - 4;
      const int dx = static_cast<int>(x) - cx, dy = static_cast<int>(y) - cy;
      const int blob = std::max(0, 90 - (dx * dx + dy * dy) / 20000);
      const int r = static_cast<int>(x * 160 / kWidth) + (scene * 37) % 60 + blob;
      const int g = static_cast<int>(y * 170 / kHeight) + (scene * 53) % 50 + blob / 2;
      const int b =
          static_cast<int>((x + y) * 120 / (kWidth + kHeight)) + (scene * 29) % 90 + ((x / 256 + y / 256) % 2) * 20;
      *p++ = static_cast<std::uint8_t>(std::clamp(r + lift + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(std::clamp(g + lift + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(std::clamp(b + lift + noise, 0, 255));
    }
  }
  return image;
}

// The picture as a camera-like JPEG: libjpeg's defaults (4:2:0) at quality 92.
std::string camera_jpeg(const Image& image) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 92, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(image.pixels.data()) + image.row_bytes() * cinfo.next_scanline;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// Runs job(i) for i in [0, count) on one thread per processor.
template <class Job>
void parallel_for(int count, Job job) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
    threads.emplace_back([&] {
      for (int i; (i = next++) < count;) job(i);
    });
  for (auto& t : threads) t.join();
}

fs::path picture_path(const fs::path& dir, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "IMG_%04d.jpg", i);
  return dir / name;
}

// The folder of `count` pictures, made when it is not complete yet.
fs::path ensure_pictures(int count) {
  const fs::path dir = fs::path(VELLICOR_BENCH_BINARY) / ("photos-420-" + std::to_string(count));
  const fs::path stamp = dir / ".complete";
  if (fs::exists(stamp)) return dir;
  std::printf("making %d pictures of %ux%u in %s ...\n", count, kWidth, kHeight, dir.c_str());
  std::fflush(stdout);
  fs::remove_all(dir);
  fs::create_directories(dir);
  parallel_for(count, [&](int i) { std::ofstream(picture_path(dir, i), std::ios::binary) << camera_jpeg(photo(i)); });
  std::ofstream(stamp) << count;
  return dir;
}

// Reads every file once, so both contenders find them in the page cache.
void warm(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<char> buf(1 << 20);
    while (in.read(buf.data(), buf.size()) || in.gcount() > 0) {
    }
  }
}

// The one-minute load average: other work on the machine takes processors
// from both contenders, and from the one that uses them all the most.
std::string load_average() {
  std::string value = "?";
  std::ifstream("/proc/loadavg") >> value;
  return value;
}

bool dupeguru_installed() { return fs::exists("/usr/share/dupeguru/core/pe"); }

void install_dupeguru() {
  if (dupeguru_installed() || geteuid() != 0) return;
  std::printf("installing dupeGuru (apt-get install dupeguru) ...\n");
  std::fflush(stdout);
  auto ran = system_processes().run_captured(ProcessCommand{
      "/usr/bin/env",
      {"DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-qq", "--no-install-recommends", "dupeguru"}});
  if (!ran.ok() || !ran->status.success())
    std::printf("  failed: %s\n", ran.ok() ? ran->err.c_str() : "apt-get did not start");
}

// dupeGuru's seconds over the folder, or nothing (with the reason printed).
std::optional<double> dupeguru_seconds(const fs::path& dir, int count) {
  install_dupeguru();
  if (!dupeguru_installed()) {
    std::printf("dupeGuru:      not installed (Debian package dupeguru); no comparison\n");
    return std::nullopt;
  }
  auto ran = system_processes().run_captured(
      ProcessCommand{"/usr/bin/python3", {std::string(VELLICOR_BENCH_SOURCE) + "/dupeguru_scan.py", dir.string()}});
  double seconds = 0;
  int pictures = 0, matches = 0;
  if (!ran.ok() || !ran->status.success() || !(std::istringstream(ran->out) >> seconds >> pictures >> matches) ||
      pictures != count) {
    std::printf("dupeGuru:      failed: %s\n", ran.ok() ? ran->err.c_str() : "python3 did not start");
    return std::nullopt;
  }
  std::printf("dupeGuru:      %7.1f images/s  (%d pictures in %.2f s, %d matching pairs)\n", count / seconds, pictures,
              seconds, matches);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
  const fs::path dir = ensure_pictures(count);
  warm(dir);

  NullEventSink events;
  AppContext ctx;
  ctx.events = &events;
  CommandRegistry registry;
  register_dedup_commands(registry);
  const auto start = std::chrono::steady_clock::now();
  json reply = call(ctx, registry, "analyze_dir", {{"dir", dir.string()}});
  const double ours = seconds_since(start);
  if (reply["ok"] != true || reply["value"].size() != static_cast<std::size_t>(count)) {
    std::printf("analyze_dir failed: %s\n", reply.dump().c_str());
    return 1;
  }
  std::printf("analyze_dir:   %7.1f images/s  (%d pictures in %.2f s, %u processors, load average %s)\n", count / ours,
              count, ours, std::thread::hardware_concurrency(), load_average().c_str());

  // The same hashes from whole decodes: how fast without the reduced JPEG
  // decoding, and whether the reduced decoding changed any hash.
  std::vector<std::string> whole(count);
  const auto whole_start = std::chrono::steady_clock::now();
  parallel_for(count, [&](int i) {
    Image image = decode_image_file(picture_path(dir, i)).value();
    whole[i] = hash_text(difference_hash(image, ImageSize{image.width, image.height}));
  });
  const double whole_seconds = seconds_since(whole_start);
  // Decoders round differently; where two neighbouring cells are within a
  // level of each other their bit may differ.
  int agree = 0, most_bits = 0;
  for (const json& item : reply["value"]) {
    const int i = std::atoi(item["name"].get<std::string>().substr(4, 4).c_str());
    const double similarity = hash_similarity(item["dhashHex"].get<std::string>(), whole[i]);
    agree += similarity == 100.0;
    most_bits = std::max(most_bits, static_cast<int>((100.0 - similarity) / 1.5625 + 0.5));
  }
  std::printf(
      "whole decodes: %7.1f images/s  (hashes equal to analyze_dir's: %d of %d; the others differ in at most %d "
      "bits)\n",
      count / whole_seconds, agree, count, most_bits);

  if (std::optional<double> theirs = dupeguru_seconds(dir, count))
    std::printf("ratio:         %7.1fx  (analyze_dir against dupeGuru; goal at least 20x)\n", *theirs / ours);
  return 0;
}
