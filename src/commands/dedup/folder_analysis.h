// analyze_dir: the difference hash of every image file of one folder, with
// progress events and cancellation.
#pragma once

#include <atomic>
#include <string>

#include "app/app_context.h"
#include "app/result.h"

namespace vellicor {

// The process-wide analysis cancel flag: false at start; cancel_analyze
// sets it; every analysis clears it when it starts and reads it before each
// file, so a cancel stops every running analysis.
std::atomic<bool>& analysis_cancel_flag();

// The analysis of dir, as a JSON array of ImageSignature objects {name,
// path, size, modifiedMs, width, height, dhashHex} in listing order.
//
//   - Clears the cancel flag. A dir that is not a folder (links followed;
//     any failure to tell counts as not) answers [] and emits nothing.
//   - Lists the folder (list_folder_images, whose failures end the command).
//   - Hashes the files (image_dhash) on up to one worker of `pool` per
//     processor this process may run on, in listing order; the results are
//     taken in that order. Before taking file i the cancel flag is read:
//     when set the command fails with DEDUP.CANCELLED "分析已中止", drops what
//     it gathered and stops the workers (files already being hashed run to
//     their end, their results unused).
//   - A file that fails to decode writes "dedup.analyze_dir: {name}: {CODE:
//     detail}" and a line feed to standard error and is left out.
//   - A hashed file's metadata (links followed) gives size and modifiedMs
//     (whole milliseconds since the epoch, negative before it); failing to
//     read it ends the command with DEDUP.READ_FAILED "读取文件信息失败: {e}".
//   - After each file, decoded or not, emits "dedup-analyze-progress" {done:
//     i (from 1), total, current: name}, in file order.
Result<json> analyze_folder(const std::string& dir, EventSink& events, ThreadPool& pool);

}  // namespace vellicor
