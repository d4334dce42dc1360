/*
 * Joins a project's shot rows with what the disk says about their images, and answers the result
 * at once or as a series of events. Both commands run compute_shot_meta as a database task; it
 * reads the rows under the connection and then calls shot_image_meta per shot with the connection
 * released. The streaming command emits only after that task has answered, so the time limit
 * covers the computing but not the emitting, and a failure can't follow a partial stream.
 */
#include "commands/db/shot_media/shot_meta_commands.h"

#include <sys/stat.h>

#include <cmath>

#include "app/stderr_line.h"
#include "commands/db/db_frame.h"
#include "db/repo/case_paths.h"
#include "db/repo/shot_media/shot_media_repo.h"
#include "db/repo/shots/shot_repo.h"
#include "image/image_header.h"

namespace vellicor {
namespace {

// Rows per "shots-meta-data" event: 120 rows go out as 50, 50 and 20.
constexpr std::size_t kMetaBatch = 50;

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The rows of every shot of the project; the lock is held for the two reads
// only.
DbResult<json> compute_shot_meta(const DbHandles& db, Instant queued_at, const std::string& project_id) {
  const std::string case_dir = TRY(current_case_dir(*db.case_dir));
  const std::string screenshot_dir =
      TRY(with_case_db(db, queued_at, [&](CaseConnection& conn) { return project_screenshot_dir(conn, project_id); }));
  // The queue time belongs to the first step alone, so this second one passes none.
  const std::vector<Shot> shots =
      TRY(with_case_db(db, std::nullopt, [&](CaseConnection& conn) { return list_project_shots(conn, project_id); }));
  json rows = json::array();
  for (const Shot& shot : shots) rows.push_back(shot_image_meta(case_dir, screenshot_dir, shot));
  return rows;
}

Reply shots_meta(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  return Reply::from(run_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED",
      [project_id](const DbHandles& db, Instant queued_at) { return compute_shot_meta(db, queued_at, project_id); }));
}

Reply shots_meta_stream(CommandCall& call) {
  const std::string project_id = call.str("project_id");
  const auto started = std::chrono::steady_clock::now();
  Result<json> rows = run_db_task<json>(
      call.ctx(), "DB.READ_FAILED",
      [project_id](const DbHandles& db, Instant queued_at) { return compute_shot_meta(db, queued_at, project_id); });
  if (!rows.ok()) return Reply::fail(std::move(rows).error());
  const auto emitting = std::chrono::steady_clock::now();
  const json& list = rows.value();
  for (std::size_t at = 0; at < list.size(); at += kMetaBatch) {
    // The parentheses matter: they select the constructor that copies an iterator range into a new
    // array. The min keeps the last batch from running past the end.
    json batch(list.begin() + static_cast<std::ptrdiff_t>(at),
               list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), at + kMetaBatch)));
    call.ctx().events->emit("shots-meta-data", batch);
  }
  call.ctx().events->emit("shots-meta-done", list.size());
  const auto done = std::chrono::steady_clock::now();
  write_stderr_line("[shots_meta_stream] n=" + std::to_string(list.size()) +
                    " compute=" + format_duration(emitting - started) + " emit=" + format_duration(done - emitting) +
                    " total=" + format_duration(done - started));
  return Reply::ok(nullptr);
}

}  // namespace

json shot_image_meta(const std::string& case_dir, const std::string& screenshot_dir, const Shot& shot) {
  std::string located = resolve_case_path(case_dir, screenshot_dir + "/raw/" + shot.name);
  if (!shot.rel_path.empty() && shot.rel_path.find(':') == std::string::npos) {
    std::string stored = resolve_case_path(case_dir, shot.rel_path);
    if (exists(stored)) located = std::move(stored);
  }
  json row = json::object();
  row["id"] = shot.id;
  row["fileId"] = shot.file_id;
  row["name"] = shot.name;
  // JSON has no number for NaN or infinity, so those become null like an absent time.
  row["timeSecs"] = shot.time_secs && std::isfinite(*shot.time_secs) ? json(*shot.time_secs) : json(nullptr);
  row["createdMs"] = shot.created_ms;
  struct stat st;
  // This check covers whichever path was chosen, and any stat failure, not just a missing file,
  // gives the row without sizes.
  if (::stat(located.c_str(), &st) != 0) {
    row["fileExists"] = false;
    row["width"] = nullptr;
    row["height"] = nullptr;
    row["size"] = nullptr;
    return row;
  }
  // An unreadable header leaves only width and height null; fileExists stays true and the byte
  // size is still given.
  std::optional<ImageSize> size = image_size_by_content(located);
  row["fileExists"] = true;
  row["width"] = size ? json(size->width) : json(nullptr);
  row["height"] = size ? json(size->height) : json(nullptr);
  row["size"] = static_cast<std::uint64_t>(st.st_size);
  return row;
}

std::string format_duration(std::chrono::nanoseconds duration) {
  // A negative duration is raised to 0 first, as the unsigned conversion would turn it into a huge
  // value.
  const std::uint64_t ns = static_cast<std::uint64_t>(std::max<std::int64_t>(0, duration.count()));
  struct Unit {
    std::uint64_t size;
    const char* name;
  };
  const Unit units[] = {{1'000'000'000, "s"}, {1'000'000, "ms"}, {1'000, "µs"}, {1, "ns"}};
  for (const Unit& unit : units) {
    // The ns unit is exempt from the size test so that zero still finds a unit and prints as
    // "0ns".
    if (ns < unit.size && unit.size != 1) continue;
    std::string text = std::to_string(ns / unit.size);
    std::uint64_t rest = ns % unit.size;
    if (rest != 0) {
      std::string fraction = std::to_string(rest);
      const std::size_t digits = std::to_string(unit.size).size() - 1;
      // Puts back the leading zeros that to_string drops: 12000001 ns is 12 ms with rest 1, padded
      // to the six digits of a millisecond as "000001", giving "12.000001ms".
      fraction.insert(0, digits - fraction.size(), '0');
      // The rest is not 0 here, so a nonzero digit is found and only the zeros after it go:
      // "500000000" becomes "5".
      fraction.erase(fraction.find_last_not_of('0') + 1);
      text += "." + fraction;
    }
    return text + unit.name;
  }
  return "0ns";
}

void register_shot_meta_commands(CommandRegistry& registry) {
  registry.add("shots_meta", shots_meta);
  registry.add("shots_meta_stream", shots_meta_stream);
}

}  // namespace vellicor
