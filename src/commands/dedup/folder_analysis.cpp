/*
 * Hashes a folder's images in parallel but gathers the results one by one in listing order. All
 * files are submitted first; the loop then takes each outcome, adds an item or logs the failure,
 * and reports progress. Item order and progress are therefore independent of which file finishes
 * first.
 */
#include "commands/dedup/folder_analysis.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "commands/dedup/dhash.h"
#include "commands/dedup/folder_images.h"
#include "commands/dedup/image_dhash.h"
#include "image/image_file.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

bool is_folder(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whole milliseconds between the epoch and the time, truncated toward zero
// (negative before the epoch).
std::int64_t epoch_ms(const struct timespec& t) {
  // The 128-bit product cannot overflow for distant times. Seconds -1 with 500,000,000 ns give
  // -500 ms.
  const __int128 ns = static_cast<__int128>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  return static_cast<std::int64_t>(ns / 1'000'000);
}

}  // namespace

Result<json> analyze_folder(const std::string& dir, EventSink& events, const CancelToken& cancel, ParallelLimits limits,
                            ThreadPool& pool) {
  if (!is_folder(dir)) return json::array();
  const std::vector<FolderImage> files = TRY(list_folder_images(dir));
  const std::size_t total = files.size();
  ParallelMap<Result<ImageHash>> hashes(limits, pool, cancel);
  for (const FolderImage& file : files) {
    // The job captures its own copy of the path.
    std::filesystem::path path = file.file;
    hashes.submit(decode_memory_estimate(path), [path] { return image_dhash(path); });
  }

  json items = json::array();
  for (std::size_t i = 0; i < total; ++i) {
    std::optional<ParallelMap<Result<ImageHash>>::Outcome> outcome;
    // An empty outcome stands for cancellation both before the take and while waiting in it, so
    // one check covers both.
    if (!cancel.cancelled()) outcome = hashes.take();
    if (!outcome) return app_error_new("DEDUP.CANCELLED", "分析已中止");
    // Valid because results are taken in the order of submission, which follows files.
    const FolderImage& file = files[i];
    // Two layers can fail: the job itself, or the decoding inside it. A failed job is turned into
    // a decode error so that both are logged and left out alike.
    Result<ImageHash> hashed =
        outcome->ok()
            ? std::move(*outcome).value()
            : dhash_decode_failed(file.file, outcome->error().out_of_memory ? "out of memory" : outcome->error().what);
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
    // Also sent for files left out, so done reaches total when the loop completes.
    events.emit("dedup-analyze-progress", json{{"done", i + 1}, {"total", total}, {"current", file.name}});
  }
  return items;
}

}  // namespace vellicor
