// The diagnostics store in the application-data directory:
//
// - "diagnostics.log": one entry per line, "[now_ms] CODE DETAIL\n" (the code
//   and detail unchanged; no detail leaves the line ending in a blank). The
//   file is rewritten whole on each entry; once it passes 262,144 bytes it is
//   cut to its last 131,072 bytes, starting at a character boundary.
// - "diagnostics.json": {"consent":BOOL,"updated_ms":N}, the user's latest
//   answer about sending diagnostics.
//
// An unresolved application-data directory counts as the empty path: both
// files are then addressed by their bare names in the working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "app/result.h"

namespace vellicor {

inline constexpr std::size_t kDiagLogLimit = 262'144;
inline constexpr std::size_t kDiagLogKeep = 131'072;

std::filesystem::path app_data_dir_or_empty(const AppPaths& paths);
std::filesystem::path diagnostics_log_path(const std::filesystem::path& data_dir);
std::filesystem::path diagnostics_json_path(const std::filesystem::path& data_dir);

// The size rule: text of at most kDiagLogLimit bytes is answered unchanged;
// longer text keeps its tail from the first UTF-8 character boundary at or
// after size - kDiagLogKeep.
std::string cut_diag_log(std::string text);

// Appends one entry. The directory is created first (with its parents);
// failure "DIR.CREATE_FAILED" (system error text, {"path": dir}). An old file
// that is missing, unreadable or not UTF-8 counts as empty and is replaced.
// A failed write is "DIAG.WRITE_FAILED" (system error text, {"path": file}).
// Appends from several threads are serialised, so none is lost.
Status diag_log_append(const std::filesystem::path& data_dir, std::string_view code,
                       std::optional<std::string_view> detail);

// The recorded consent; nullopt when the file is missing or unreadable, is
// not JSON, is not an object, or its "consent" is missing or not a boolean.
std::optional<bool> diag_consent_read(const std::filesystem::path& data_dir);

// Records the answer with now_ms. Failures: "DIR.CREATE_FAILED" (system
// error text, {"path": dir}); "DIAG.WRITE_FAILED" (system error text, no
// params).
Status diag_consent_write(const std::filesystem::path& data_dir, bool consented);

}  // namespace vellicor
