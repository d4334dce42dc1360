// Throughput of hash_video's hashing against `openssl dgst -sha256`, and the
// time of a frame grab at 80% of a 10-minute 1080p clip against the same
// ffmpeg command run by hand. The two of each pair run in turns, in rounds
// that alternate which goes first; the figures are medians and each verdict
// is the median of the rounds' ratios. Both must do the same work: equal
// digests, and grabbed pictures of equal pixels; otherwise no ratio is given.
//
//   bench_video [work folder]   (default: the system temporary folder)
//
// The 1 GiB file and the clip are made on the first run and kept in the
// work folder for later runs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "commands/video/frame_grab.h"
#include "hash/file_hash.h"
#include "image/image_file.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;
using namespace vellicor;

namespace {

constexpr const char* kFfmpeg = "/usr/bin/ffmpeg";

double seconds_of(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Seconds of ours and theirs in each of `rounds` rounds, taken in turns (odd
// rounds theirs first), so that neither always finds the warmer machine.
struct Rounds {
  std::vector<double> ours, theirs, ratios;  // ratios: ours / theirs of each round
};

Rounds alternate(int rounds, const std::function<void()>& ours, const std::function<void()>& theirs) {
  Rounds r;
  for (int i = 0; i < rounds; ++i) {
    double a = 0, b = 0;
    if (i % 2 == 0) {
      a = seconds_of(ours);
      b = seconds_of(theirs);
    } else {
      b = seconds_of(theirs);
      a = seconds_of(ours);
    }
    r.ours.push_back(a);
    r.theirs.push_back(b);
    r.ratios.push_back(a / b);
  }
  return r;
}

bool run(const ProcessCommand& command) {
  auto r = system_processes().run_captured(command);
  if (!r.ok() || !r.value().status.success()) {
    std::fprintf(stderr, "%s failed: %s\n", command.program.c_str(), r.ok() ? r.value().err.c_str() : "spawn");
    return false;
  }
  return true;
}

bool make_gib_file(const fs::path& path) {
  constexpr std::uintmax_t kSize = 1ull << 30;
  std::error_code ec;
  if (fs::file_size(path, ec) == kSize) return true;
  std::ofstream out(path, std::ios::binary);
  std::mt19937_64 random(42);
  std::vector<std::uint64_t> block(1 << 17);
  for (std::uintmax_t written = 0; written < kSize; written += block.size() * 8) {
    for (auto& v : block) v = random();
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
  }
  return static_cast<bool>(out);
}

bool make_clip(const fs::path& path) {
  if (fs::exists(path)) return true;
  fs::path partial = path;
  partial += ".part.mp4";
  bool ok = run({kFfmpeg,
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=600", "-c:v",
                  "libx264", "-preset", "ultrafast", "-g", "300", "-pix_fmt", "yuv420p", partial.string()}});
  return ok && ::rename(partial.c_str(), path.c_str()) == 0;
}

int bench_hash(const fs::path& dir) {
  fs::path file = dir / "bench-1gib.bin";
  if (!make_gib_file(file)) return 1;
  Result<FileDigest> ours = FileDigest{};
  std::string reference;
  const Rounds r = alternate(
      5, [&] { ours = hash_file_sha256(file.string()); },
      [&] {
        auto ran = system_processes().run_captured({"/usr/bin/openssl", {"dgst", "-sha256", "-r", file.string()}});
        if (ran.ok()) reference = ran.value().out.substr(0, 64);
      });
  if (!ours.ok()) return 1;
  if (reference != ours.value().hash) {
    std::printf("hash_video: not comparable, its digest differs from openssl's\n");
    return 1;
  }
  // Speed ratio = their time / our time.
  const double ratio = 1 / median(r.ratios);
  std::printf(
      "hash_video: %.0f MiB/s, openssl dgst -sha256: %.0f MiB/s (medians), same digest, median ratio %.1f%% "
      "(target >= 90%%): %s\n",
      1024 / median(r.ours), 1024 / median(r.theirs), 100 * ratio, ratio >= 0.9 ? "met" : "NOT met");
  return 0;
}

int bench_frame(const fs::path& dir) {
  fs::path clip = dir / "bench-10min-1080p.mp4";
  if (!make_clip(clip)) return 1;
  const double t = 480.0;  // 80% of 600 s
  fs::path ours_png = dir / "bench-ours.png", theirs_png = dir / "bench-theirs.png";
  bool ok = true;
  const Rounds r = alternate(
      5, [&] { ok = ok && grab_frame(system_processes(), kFfmpeg, clip.string(), ours_png.string(), t).ok(); },
      [&] {
        ok = ok && run({kFfmpeg,
                        {"-v", "error", "-y", "-ss", "477.000", "-i", clip.string(), "-ss", "3.000", "-frames:v", "1",
                         "-compression_level", "3", theirs_png.string()}});
      });
  if (!ok) return 1;
  auto a = decode_image_file(ours_png), b = decode_image_file(theirs_png);
  if (!a.ok() || !b.ok() || a->width != b->width || a->height != b->height || a->pixels != b->pixels) {
    std::printf("frame grab: not comparable, the two pictures differ\n");
    return 1;
  }
  const double ratio = median(r.ratios);
  std::printf(
      "frame grab at 80%% of a 10-minute 1080p clip: %.0f ms, by hand: %.0f ms (medians), same pixels, median "
      "ratio %.2fx (target <= 1.5x): %s\n",
      1000 * median(r.ours), 1000 * median(r.theirs), ratio, ratio <= 1.5 ? "met" : "NOT met");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vellicor-bench-video";
  fs::create_directories(dir);
  int status = bench_hash(dir);
  status |= bench_frame(dir);
  return status;
}
