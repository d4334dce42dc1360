// analyze_dir: the difference hash of every image file of one folder, with
// progress events and cancellation.
#pragma once

#include <string>

#include "app/app_context.h"
#include "app/parallel_map.h"
#include "app/result.h"

namespace vellicor {

// The analysis of dir, as a JSON array of ImageSignature objects {name,
// path, size, modifiedMs, width, height, dhashHex} in listing order.
//
//   - A dir that is not a folder (links followed; any failure to tell counts
//     as not) answers [] and emits nothing.
//   - Lists the folder (list_folder_images, whose failures end the command).
//   - Hashes the files (image_dhash) on a ParallelMap over `pool` within
//     `limits`, each file's cost its decode_memory_estimate, in listing
//     order; the results are taken in that order. When cancel is cancelled
//     before file i is taken, or while the command waits for it, the command
//     fails with DEDUP.CANCELLED "分析已中止" and drops what it gathered;
//     files not started are not hashed, files being hashed run to their end
//     and their results are unused.
//   - A file that fails to decode, or runs out of memory while it is hashed
//     (dhash_decode_failed with "out of memory"), writes "dedup.analyze_dir: {name}: {CODE:
//     detail}" and a line feed to standard error and is left out.
//   - A hashed file's metadata (links followed) gives size and modifiedMs
//     (whole milliseconds since the epoch, negative before it); failing to
//     read it ends the command with DEDUP.READ_FAILED "读取文件信息失败: {e}".
//   - After each file, decoded or not, emits "dedup-analyze-progress" {done:
//     i (from 1), total, current: name}, in file order.
Result<json> analyze_folder(const std::string& dir, EventSink& events, const CancelToken& cancel, ParallelLimits limits,
                            ThreadPool& pool);

}  // namespace vellicor
