#include "commands/dedup/folder_analysis.h"

#include <sched.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "commands/dedup/dhash.h"
#include "commands/dedup/folder_images.h"
#include "commands/dedup/image_dhash.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

// What the workers share with the command: the files, the next file to
// take, the results by index, and whether to stop taking files.
struct HashRun {
  std::vector<FolderImage> files;
  std::mutex mutex;
  std::condition_variable ready;
  std::size_t next = 0;
  bool stop = false;
  std::vector<std::optional<Result<ImageHash>>> results;
};

void hash_files(const std::shared_ptr<HashRun>& run) {
  for (;;) {
    std::size_t index;
    {
      std::lock_guard<std::mutex> lock(run->mutex);
      if (run->stop || run->next == run->files.size()) return;
      index = run->next++;
    }
    Result<ImageHash> hashed = image_dhash(run->files[index].file);
    std::lock_guard<std::mutex> lock(run->mutex);
    run->results[index].emplace(std::move(hashed));
    run->ready.notify_all();
  }
}

std::size_t usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

bool is_folder(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whole milliseconds between the epoch and the time, truncated toward zero
// (negative before the epoch).
std::int64_t epoch_ms(const struct timespec& t) {
  const __int128 ns = static_cast<__int128>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  return static_cast<std::int64_t>(ns / 1'000'000);
}

// Stops the workers however the command ends.
struct StopOnExit {
  std::shared_ptr<HashRun> run;
  ~StopOnExit() {
    std::lock_guard<std::mutex> lock(run->mutex);
    run->stop = true;
  }
};

}  // namespace

std::atomic<bool>& analysis_cancel_flag() {
  static std::atomic<bool> flag{false};
  return flag;
}

Result<json> analyze_folder(const std::string& dir, EventSink& events, ThreadPool& pool) {
  std::atomic<bool>& cancel = analysis_cancel_flag();
  cancel.store(false, std::memory_order_relaxed);
  if (!is_folder(dir)) return json::array();
  auto run = std::make_shared<HashRun>();
  run->files = TRY(list_folder_images(dir));
  const std::size_t total = run->files.size();
  run->results.resize(total);
  StopOnExit stop_on_exit{run};
  const std::size_t workers = std::min(total, usable_processors());
  for (std::size_t w = 0; w < workers; ++w) pool.submit([run] { hash_files(run); });

  json items = json::array();
  for (std::size_t i = 0; i < total; ++i) {
    if (cancel.load(std::memory_order_relaxed)) return app_error_new("DEDUP.CANCELLED", "分析已中止");
    Result<ImageHash> hashed = [&] {
      std::unique_lock<std::mutex> lock(run->mutex);
      run->ready.wait(lock, [&] { return run->results[i].has_value(); });
      return std::move(*run->results[i]);
    }();
    const FolderImage& file = run->files[i];
    if (!hashed.ok()) {
      const std::string line = "dedup.analyze_dir: " + file.name + ": " + app_error_display(hashed.error()) + "\n";
      std::fwrite(line.data(), 1, line.size(), stderr);
    } else {
      struct stat st {};
      if (::stat(file.file.c_str(), &st) != 0)
        return app_error_new("DEDUP.READ_FAILED", "读取文件信息失败: " + os_error_text(errno));
      items.push_back(json{{"name", file.name},
                           {"path", file.path},
                           {"size", static_cast<std::uint64_t>(st.st_size)},
                           {"modifiedMs", epoch_ms(st.st_mtim)},
                           {"width", hashed->width},
                           {"height", hashed->height},
                           {"dhashHex", hash_text(hashed->hash)}});
    }
    events.emit("dedup-analyze-progress", json{{"done", i + 1}, {"total", total}, {"current", file.name}});
  }
  return items;
}

}  // namespace vellicor
