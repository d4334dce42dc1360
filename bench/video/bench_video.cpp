// Throughput of hash_video's hashing against `openssl dgst -sha256`, and the
// time of a frame grab at 80% of a 10-minute 1080p clip against the same
// ffmpeg command run by hand. Prints both figures and their targets.
//
//   bench_video [work folder]   (default: the system temporary folder)
//
// The 1 GiB file and the clip are made on the first run and kept in the
// work folder for later runs.
#include <unistd.h>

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

// The best of a few runs, so that a cold cache or a busy machine does not
// decide the figure.
double best_of(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, seconds_of(work));
  return best;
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
  double ours_s = best_of(3, [&] { ours = hash_file_sha256(file.string()); });
  if (!ours.ok()) return 1;
  std::string reference;
  double openssl_s = best_of(3, [&] {
    auto r = system_processes().run_captured({"/usr/bin/openssl", {"dgst", "-sha256", "-r", file.string()}});
    if (r.ok()) reference = r.value().out.substr(0, 64);
  });
  double gib = 1.0;
  double ratio = openssl_s / ours_s;
  std::printf("hash_video: %.0f MiB/s, openssl dgst -sha256: %.0f MiB/s, ratio %.1f%% (target >= 90%%)%s\n",
              1024 * gib / ours_s, 1024 * gib / openssl_s, 100 * ratio,
              reference == ours.value().hash ? "" : "  DIGESTS DIFFER");
  return 0;
}

int bench_frame(const fs::path& dir) {
  fs::path clip = dir / "bench-10min-1080p.mp4";
  if (!make_clip(clip)) return 1;
  const double t = 480.0;  // 80% of 600 s
  fs::path ours_png = dir / "bench-ours.png", theirs_png = dir / "bench-theirs.png";
  bool ok = true;
  double ours_s = 1e300, theirs_s = 1e300;
  // Alternate the two so that both see the same load on a shared machine.
  for (int i = 0; i < 5; ++i) {
    ours_s = std::min(ours_s, seconds_of([&] {
                        ok = ok && grab_frame(system_processes(), kFfmpeg, clip.string(), ours_png.string(), t).ok();
                      }));
    theirs_s = std::min(theirs_s, seconds_of([&] {
                          ok = ok && run({kFfmpeg,
                                          {"-v", "error", "-y", "-ss", "477.000", "-i", clip.string(), "-ss", "3.000",
                                           "-frames:v", "1", "-compression_level", "3", theirs_png.string()}});
                        }));
  }
  if (!ok) return 1;
  std::printf("frame grab at 80%% of a 10-minute 1080p clip: %.0f ms, by hand: %.0f ms, ratio %.2fx (target <= 1.5x)\n",
              1000 * ours_s, 1000 * theirs_s, ours_s / theirs_s);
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
