/*
 * Keeps the diagnostics log and the consent record as two files that are rewritten whole. Both
 * writers create the data directory first and give up if that fails. A log entry is added by
 * reading the old text, appending the line, cutting the result to size and replacing the file,
 * under one process-wide mutex that the consent functions do not take.
 */
#include "diagnostics/diag_files.h"

#include <mutex>

#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

// Whether the byte continues a multi-byte UTF-8 character (10xxxxxx).
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Creates the data directory with its parents; the empty path (unresolved
// directory) needs nothing.
Status ensure_data_dir(const fs::path& data_dir) {
  if (data_dir.empty()) return {};
  std::error_code ec;
  fs::create_directories(data_dir, ec);
  if (ec) return app_error_with_path("DIR.CREATE_FAILED", os_error_text(ec.value()), data_dir.string());
  return {};
}

std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

}  // namespace

fs::path app_data_dir_or_empty(const AppPaths& paths) { return paths.app_data.value_or(fs::path()); }

fs::path diagnostics_log_path(const fs::path& data_dir) { return data_dir / "diagnostics.log"; }

fs::path diagnostics_json_path(const fs::path& data_dir) { return data_dir / "diagnostics.json"; }

std::string cut_diag_log(std::string text) {
  if (text.size() <= kDiagLogLimit) return text;
  // A text of 262,145 bytes gives start 131,073. The loop below then moves past continuation
  // bytes, because a tail that began inside a character would be invalid UTF-8 and diag_log_append
  // would discard it on the next entry. The cut ignores line ends, so the first line kept may be a
  // fragment.
  std::size_t start = text.size() - kDiagLogKeep;
  while (start < text.size() && continuation_byte(text[start])) ++start;
  return text.substr(start);
}

Status diag_log_append(const fs::path& data_dir, std::string_view code, std::optional<std::string_view> detail) {
  TRY(ensure_data_dir(data_dir));
  // The time is taken before the lock, so entries from threads that wait for each other may stand
  // slightly out of time order.
  std::string line = "[" + std::to_string(now_ms()) + "] ";
  line.append(code);
  line += ' ';
  if (detail) line.append(*detail);
  line += '\n';

  fs::path file = diagnostics_log_path(data_dir);
  // Held from the read to the replacement: two threads that read the same old text would otherwise
  // each write it back with just their own line, and one entry would be lost.
  std::lock_guard<std::mutex> lock(log_mutex());
  std::string text = read_file_bytes(file).value_or(std::string());
  if (!is_valid_utf8(text)) text.clear();
  text += line;
  text = cut_diag_log(std::move(text));
  auto written = replace_file(file, text);
  if (!written.ok()) return app_error_with_path("DIAG.WRITE_FAILED", os_error_text(written.error()), file.string());
  return {};
}

std::optional<bool> diag_consent_read(const fs::path& data_dir) {
  auto text = read_file_bytes(diagnostics_json_path(data_dir));
  if (!text) return std::nullopt;
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value,
  // which the next line tests.
  json v = json::parse(*text, nullptr, false);
  if (v.is_discarded() || !v.is_object()) return std::nullopt;
  auto it = v.find("consent");
  // There is no conversion: a "consent" of 1 or "true" counts as no recorded answer, not as a yes.
  if (it == v.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

Status diag_consent_write(const fs::path& data_dir, bool consented) {
  TRY(ensure_data_dir(data_dir));
  json record = json::object();
  record["consent"] = consented;
  record["updated_ms"] = now_ms();
  auto written = replace_file(diagnostics_json_path(data_dir), record.dump());
  if (!written.ok()) return app_error_new("DIAG.WRITE_FAILED", os_error_text(written.error()));
  return {};
}

}  // namespace vellicor
