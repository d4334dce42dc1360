// Throughput of hash_video's hashing against `openssl dgst -sha256`, and the
// time of a frame grab at 80% of a 10-minute 1080p clip against ffmpeg run by
// hand. The runs of each comparison take turns, in rounds that rotate which
// goes first; the figures are medians and each verdict is the median of the
// rounds' ratios. Both must do the same work: equal digests, and grabbed
// pictures of equal pixels; otherwise no ratio is given.
//
// The grab runs ffmpeg at a priority lowered by 15 (nice), as every ffmpeg run
// of the application does. Its verdict is judged against the same command run
// by hand at that same priority, which leaves the cost of grab_frame itself.
// Two more hand runs show what the lowered priority and the split seek cost:
// the same command at normal priority, and the quickest hand form, one
// accurate seek before "-i". A lowered priority yields only to work of the
// same session (the kernel schedules sessions as groups), so other users'
// builds barely touch it; VIDEO_BENCH_BUSY=N keeps N busy threads in this
// process during the grabs to stand for such work, for example
//   VIDEO_BENCH_BUSY=2 taskset -c 0,1 bench_video
//
//   bench_video [work folder]   (default: the system temporary folder)
//
// The 1 GiB file and the clip are made on the first run and kept in the
// work folder for later runs.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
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

// Seconds of each runner in each of `rounds` rounds, taken in turns; each
// round starts one runner later than the round before, so that none always
// finds the warmer machine.
struct Rounds {
  std::vector<std::vector<double>> seconds;  // [runner][round]
  // The median over the rounds of runner a's time / runner b's time.
  double ratio(std::size_t a, std::size_t b) const {
    std::vector<double> r;
    for (std::size_t i = 0; i < seconds[a].size(); ++i) r.push_back(seconds[a][i] / seconds[b][i]);
    return median(r);
  }
  double median_of(std::size_t runner) const { return median(seconds[runner]); }
};

Rounds alternate(int rounds, const std::vector<std::function<void()>>& runners) {
  Rounds r;
  r.seconds.resize(runners.size());
  for (int i = 0; i < rounds; ++i)
    for (std::size_t k = 0; k < runners.size(); ++k) {
      std::size_t which = (i + k) % runners.size();
      r.seconds[which].push_back(seconds_of(runners[which]));
    }
  return r;
}

// N threads that spin at normal priority until the object ends.
class BusyThreads {
 public:
  explicit BusyThreads(int n) {
    for (int i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~BusyThreads() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

void print_load(const char* when) {
  double load[3];
  if (::getloadavg(load, 3) == 3) std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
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
      5, {[&] { ours = hash_file_sha256(file.string()); },
          [&] {
            auto ran = system_processes().run_captured({"/usr/bin/openssl", {"dgst", "-sha256", "-r", file.string()}});
            if (ran.ok()) reference = ran.value().out.substr(0, 64);
          }});
  if (!ours.ok()) return 1;
  if (reference != ours.value().hash) {
    std::printf("hash_video: not comparable, its digest differs from openssl's\n");
    return 1;
  }
  // Speed ratio = their time / our time.
  const double ratio = 1 / r.ratio(0, 1);
  std::printf(
      "hash_video: %.0f MiB/s, openssl dgst -sha256: %.0f MiB/s (medians), same digest, median ratio %.1f%% "
      "(target >= 90%%): %s\n",
      1024 / r.median_of(0), 1024 / r.median_of(1), 100 * ratio, ratio >= 0.9 ? "met" : "NOT met");
  return 0;
}

int bench_frame(const fs::path& dir) {
  fs::path clip = dir / "bench-10min-1080p.mp4";
  if (!make_clip(clip)) return 1;
  const double t = 480.0;  // 80% of 600 s; the clip has a keyframe every 10 s
  const SeekSplit seek = split_seek(t);
  const std::vector<fs::path> pngs = {dir / "bench-ours.png", dir / "bench-niced.png", dir / "bench-plain.png",
                                      dir / "bench-one-seek.png"};
  const std::vector<std::string> split_args = {"-ss", seek.input, "-i", clip.string(), "-ss", seek.output};
  auto by_hand = [&](bool niced, const std::vector<std::string>& seek_args, const fs::path& png) {
    ProcessCommand command{kFfmpeg, {"-v", "error", "-y"}};
    if (niced) command = {"/usr/bin/nice", {"-n", "15", kFfmpeg, "-v", "error", "-y"}};
    command.args.insert(command.args.end(), seek_args.begin(), seek_args.end());
    command.args.insert(command.args.end(), {"-frames:v", "1", "-compression_level", "3", png.string()});
    return command;
  };
  const ProcessCommand niced = by_hand(true, split_args, pngs[1]), plain = by_hand(false, split_args, pngs[2]),
                       one_seek = by_hand(false, {"-ss", std::to_string(t), "-i", clip.string()}, pngs[3]);
  const char* busy_env = std::getenv("VIDEO_BENCH_BUSY");
  const int busy = busy_env ? std::atoi(busy_env) : 0;
  const std::string beside = busy ? " beside " + std::to_string(busy) + " busy threads" : "";
  bool ok = true;
  Rounds r;
  {
    BusyThreads load(busy);
    r = alternate(5,
                  {[&] { ok = ok && grab_frame(system_processes(), kFfmpeg, clip.string(), pngs[0].string(), t).ok(); },
                   [&] { ok = ok && run(niced); }, [&] { ok = ok && run(plain); }, [&] { ok = ok && run(one_seek); }});
  }
  if (!ok) return 1;
  auto ours = decode_image_file(pngs[0]);
  for (const auto& png : pngs) {
    auto other = decode_image_file(png);
    if (!ours.ok() || !other.ok() || ours->width != other->width || ours->height != other->height ||
        ours->pixels != other->pixels) {
      std::printf("frame grab: not comparable, %s differs from the grab\n", png.filename().c_str());
      return 1;
    }
  }
  const double ratio = r.ratio(0, 1);
  std::printf(
      "frame grab at 80%% of a 10-minute 1080p clip%s: %.0f ms, the same ffmpeg command by hand at the same lowered "
      "priority %.0f ms (medians), same pixels, median ratio %.2fx (target <= 1.5x): %s\n",
      beside.c_str(), 1000 * r.median_of(0), 1000 * r.median_of(1), ratio, ratio <= 1.5 ? "met" : "NOT met");
  std::printf(
      "  by hand at normal priority: the same command %.0f ms (grab %.2fx), one seek before -i %.0f ms (grab "
      "%.2fx); same pixels\n",
      1000 * r.median_of(2), r.ratio(0, 2), 1000 * r.median_of(3), r.ratio(0, 3));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vellicor-bench-video";
  fs::create_directories(dir);
  print_load("before");
  int status = bench_hash(dir);
  status |= bench_frame(dir);
  print_load("after");
  return status;
}
