// The reads and writes of the shot media commands (metadata, preview sizes,
// folder reconcile, thumbnail backfill) that the shared shot repository does
// not provide. Each takes the connection its caller holds; failures are the
// database layer's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"

namespace vellicor {

// The project's screenshot folder as stored ("" for NULL). A project id
// that names no project fails with "Query returned no rows".
DbResult<std::string> project_screenshot_dir(CaseConnection& conn, const std::string& project_id);

// A shot's image and stored thumbnail path ("" for NULL).
struct ShotPreviewRow {
  std::int64_t id = 0;
  std::string rel_path;
  std::string thumb_rel_path;
};
// The project's shots with a non-empty rel_path, by ascending id.
DbResult<std::vector<ShotPreviewRow>> list_shot_preview_rows(CaseConnection& conn, const std::string& project_id);

// A shot's image path, name and stored thumbnail path ("" for NULL).
struct ShotThumbRow {
  std::string rel_path;
  std::string name;
  std::string thumb_rel_path;
};
// The project's shots whose rel_path and name are non-empty, by ascending id.
DbResult<std::vector<ShotThumbRow>> list_shot_thumb_rows(CaseConnection& conn, const std::string& project_id);

// Every shot of the case that names a thumbnail: (rel_path, thumb_rel_path)
// for each non-empty thumb_rel_path, by ascending id.
DbResult<std::vector<std::pair<std::string, std::string>>> list_case_thumbnail_owners(CaseConnection& conn);

// The id of the first video file of the project whose file_name matches the
// LIKE pattern (escape character "\"); nothing when none does.
DbResult<std::optional<std::int64_t>> find_project_file_like(CaseConnection& conn, const std::string& project_id,
                                                             const std::string& pattern);

// Records an image found in the screenshot folder: inserts the shot, or for
// an existing rel_path rewrites only file_id and time_secs.
DbStatus upsert_found_shot(CaseConnection& conn, std::int64_t file_id, const std::string& rel_path,
                           const std::string& name, double time_secs, std::int64_t stamp_ms);

}  // namespace vellicor
