// Duplicate-analysis throughput: analyze_dir over a folder of generated
// 12-megapixel (4032 x 3024, the common 12 MP camera size) JPEGs, against
// dupeGuru's picture mode run headless on the same folder in the same run
// (bench/dedup/dupeguru_scan.py). Prints images per second for both, the
// duplicate pairs each found and their ratio (goal: at least 20). The ratio
// is only printed when both found the same pairs: it compares the same work.
//
// The pictures are made once and kept in the build tree, encoded as cameras
// do (chroma subsampled 4:2:0): pictures 2k and 2k + 1 are the same scene
// encoded at quality 92 and 80 at one size, duplicates that both tools
// group. dupeGuru is the Debian package `dupeguru`; when it is missing the
// benchmark installs it with apt-get if it runs as root, and otherwise
// prints only its own figure.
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
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// The JPEG qualities of the two encodings of each scene.
constexpr int kQualities[2] = {92, 80};

// A photo-like picture: a soft field of colours drawn at random for the
// scene (a coarse grid of colours blended bilinearly), a bright blob and
// sensor-like noise. The fields of two scenes have unrelated brightness
// gradients, so no two scenes pass for duplicates; the two encodings of one
// scene do.
Image photo(int scene) {
  constexpr int kGridX = 12, kGridY = 10;
  std::uint32_t state = static_cast<std::uint32_t>(scene) * 2654435761u + 12345;
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  };
  int grid[kGridY + 1][kGridX + 1][3];
  for (auto& row : grid)
    for (auto& cell : row)
      for (int& channel : cell) channel = 30 + static_cast<int>(next() % 190);
  Image image{kWidth, kHeight, ColorLayout::Rgb, {}};
  image.pixels.resize(image.row_bytes() * kHeight);
  const int cx = 500 + scene * 173 % 3000, cy = 400 + scene * 311 % 2200;
  std::uint8_t* p = image.pixels.data();
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    const double gy = static_cast<double>(y) * kGridY / kHeight;
    const int y0 = static_cast<int>(gy);
    const double fy = gy - y0;
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      const double gx = static_cast<double>(x) * kGridX / kWidth;
      const int x0 = static_cast<int>(gx);
      const double fx = gx - x0;
      const int noise = static_cast<int>(next() % 9) - 4;
      const int dx = static_cast<int>(x) - cx, dy = static_cast<int>(y) - cy;
      const int blob = std::max(0, 90 - (dx * dx + dy * dy) / 20000);
      for (int c = 0; c < 3; ++c) {
        const double top = grid[y0][x0][c] * (1 - fx) + grid[y0][x0 + 1][c] * fx;
        const double bottom = grid[y0 + 1][x0][c] * (1 - fx) + grid[y0 + 1][x0 + 1][c] * fx;
        const int value = static_cast<int>(top * (1 - fy) + bottom * fy) + blob / (c + 1) + noise;
        *p++ = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
    }
  }
  return image;
}

// The picture as a camera-like JPEG: libjpeg's defaults (4:2:0) at `quality`.
std::string camera_jpeg(const Image& image, int quality) {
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
  jpeg_set_quality(&cinfo, quality, TRUE);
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
  const fs::path dir = fs::path(VELLICOR_BENCH_BINARY) / ("photos-scenes-" + std::to_string(count));
  const fs::path stamp = dir / ".complete";
  if (fs::exists(stamp)) return dir;
  std::printf("making %d pictures of %ux%u in %s ...\n", count, kWidth, kHeight, dir.c_str());
  std::fflush(stdout);
  fs::remove_all(dir);
  fs::create_directories(dir);
  parallel_for((count + 1) / 2, [&](int scene) {
    const Image image = photo(scene);
    for (int i = 2 * scene; i < std::min(count, 2 * scene + 2); ++i)
      std::ofstream(picture_path(dir, i), std::ios::binary) << camera_jpeg(image, kQualities[i % 2]);
  });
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

// A duplicate pair: the two file names, the smaller first.
using Pair = std::pair<std::string, std::string>;

Pair pair_of(std::string a, std::string b) { return a < b ? Pair{a, b} : Pair{b, a}; }

// What one contender did: its seconds and the duplicate pairs it found.
struct Found {
  double seconds = 0;
  std::set<Pair> pairs;
};

// The pairs the duplicates tab shows for analyze_dir's reply at its default
// settings: hashes at least 92 % alike and file sizes at most threefold apart.
std::set<Pair> analyze_dir_pairs(const json& signatures) {
  constexpr double kThreshold = 92;
  constexpr double kMaxSizeRatio = 3;
  std::set<Pair> pairs;
  for (std::size_t i = 0; i < signatures.size(); ++i)
    for (std::size_t j = i + 1; j < signatures.size(); ++j) {
      const json &a = signatures[i], &b = signatures[j];
      const double sa = a["size"].get<double>(), sb = b["size"].get<double>();
      const double ratio = std::min(sa, sb) > 0 ? std::max(sa, sb) / std::min(sa, sb) : 0;
      if (hash_similarity(a["dhashHex"].get<std::string>(), b["dhashHex"].get<std::string>()) >= kThreshold &&
          ratio <= kMaxSizeRatio)
        pairs.insert(pair_of(a["name"].get<std::string>(), b["name"].get<std::string>()));
    }
  return pairs;
}

// dupeGuru's run over the folder, or nothing (with the reason printed).
std::optional<Found> dupeguru_run(const fs::path& dir, int count) {
  install_dupeguru();
  if (!dupeguru_installed()) {
    std::printf("dupeGuru:      not installed (Debian package dupeguru); no comparison\n");
    return std::nullopt;
  }
  auto ran = system_processes().run_captured(
      ProcessCommand{"/usr/bin/python3", {std::string(VELLICOR_BENCH_SOURCE) + "/dupeguru_scan.py", dir.string()}});
  Found found;
  int pictures = 0, matches = 0;
  std::istringstream out(ran.ok() ? ran->out : std::string());
  if (!ran.ok() || !ran->status.success() || !(out >> found.seconds >> pictures >> matches) || pictures != count) {
    std::printf("dupeGuru:      failed: %s\n", ran.ok() ? ran->err.c_str() : "python3 did not start");
    return std::nullopt;
  }
  for (std::string a, b; out >> a >> b;) found.pairs.insert(pair_of(a, b));
  std::printf("dupeGuru:      %7.1f images/s  (%d pictures in %.2f s, %zu duplicate pairs)\n", count / found.seconds,
              pictures, found.seconds, found.pairs.size());
  return found;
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
  const std::set<Pair> ours_pairs = analyze_dir_pairs(reply["value"]);
  std::printf(
      "analyze_dir:   %7.1f images/s  (%d pictures in %.2f s, %zu duplicate pairs, %u processors, load average %s)\n",
      count / ours, count, ours, ours_pairs.size(), std::thread::hardware_concurrency(), load_average().c_str());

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

  std::optional<Found> theirs = dupeguru_run(dir, count);
  if (!theirs) return 0;
  std::size_t common = 0;
  for (const Pair& p : ours_pairs) common += theirs->pairs.count(p);
  std::printf("pairs:         analyze_dir %zu, dupeGuru %zu, found by both %zu (the fixture holds %d)\n",
              ours_pairs.size(), theirs->pairs.size(), common, count / 2);
  if (ours_pairs != theirs->pairs) {
    std::printf("ratio:         not comparable: the two found different pairs (goal at least 20x)\n");
    return 1;
  }
  std::printf("ratio:         %7.1fx  (analyze_dir against dupeGuru, the same pairs found; goal at least 20x): %s\n",
              theirs->seconds / ours, theirs->seconds / ours >= 20 ? "met" : "NOT met");
  return 0;
}
