// The toolbox history files: one compact JSON array of records per tool in
// the application-data directory, stored and answered exactly as given (no
// trimming, sorting or merging). A file is written whole or not at all: the
// text goes to a part file beside it that is renamed over it
// (replace_file), so a full disk or a killed process leaves the earlier
// list readable. Only a regular file of its own in that directory is read
// or replaced: a symbolic link (to /dev/zero, or to a file elsewhere), a
// fifo, a device or a folder under a history file's name is refused at
// once with FILE.READ_FAILED or FILE.WRITE_FAILED {"path"}
// "不是应用数据目录内的普通文件: {path}", before a byte is read or written.
//
//   get_X_history {} -> the stored records ([] when the file is missing, and
//     nothing is created); SYS.NO_APP_DATA_DIR, FILE.READ_FAILED {"path"}
//     (unreadable or not UTF-8), FILE.PARSE_FAILED {"path"} (not a valid list;
//     the file is left as it is).
//   save_X_history {records} -> null; the list must satisfy the reading rules
//     (else the channel's argument rejection); SYS.NO_APP_DATA_DIR,
//     DIR.CREATE_FAILED {"path": parent}, FILE.WRITE_FAILED {"path"}.
// Only the rebuild pair writes "[history] ..." lines to standard error.
//
// Reading rules: the text is one JSON array; a record is an object (unknown
// keys ignored; "missing field `K`", "duplicate field `K`") or an array of
// exactly the field values in order; integers must fit their field's range;
// imageBytes and docBytes of a GenDocxRecord are optional and read as 0.
// Records are answered and written with every field, in the table order.
// A file's reader texts end with " at line L column C", the position where
// reading stopped (a record with too many values reads "trailing
// characters" there); a refused argument's text has no position.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/result.h"

namespace vellicor {

enum class HistoryTool { Rebuild, Merge, Compress, GenDocx, Extract };

// The tool's file name ("rebuild-history.json", ...).
std::string_view history_file_name(HistoryTool tool);

// The records of a parsed list in their normal form, or the reader's text.
Result<json, std::string> read_history_records(HistoryTool tool, const json& list);

// The compact file text of normalised records (savedPercent in its shortest
// round-trip form, ".0" kept for integral values).
std::string write_history_text(HistoryTool tool, const json& records);

Result<json> load_history(HistoryTool tool, const std::optional<std::filesystem::path>& app_data);
Status save_history(HistoryTool tool, const std::optional<std::filesystem::path>& app_data, const json& records);

// A double as the shortest text that reads back to it, written in decimal
// for decimal exponents -5 < e <= 16 and in "1.5e30" form otherwise.
std::string shortest_double_text(double value);

}  // namespace vellicor
