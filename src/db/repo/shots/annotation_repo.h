// Annotation documents of shots (shot_annotations): the cleaning of a list
// the page sends, the save, and the project-wide reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

inline constexpr std::size_t kAnnotationMaxBytes = 256 * 1024;

// The cleaned item list: a value that is not an array gives an empty list;
// elements that are not objects are dropped; the numbers under x, y, x2, y2,
// w, h, fontSize, lineWidth and opacity are clamped to 0..1 as floating
// point (NaN gives 0; values of other types stay); a "points" array is
// rebuilt from its readable points (see clamp_annotation_point) and an item
// whose non-empty points all prove unreadable is dropped. Other keys stay.
json clean_annotation_items(const json& items);

// A point {x, y} (both clamped) from an array of at least two elements (a
// non-number counts 0) or an object with numeric x and y; nothing otherwise.
std::optional<json> clamp_annotation_point(const json& point);

// The stored text of a document {v: 1, items}: compact, keys in ascending
// byte order at every depth.
std::string annotation_document_text(const json& cleaned_items);

// Checks the shot ("SHOT.NOT_FOUND|截图不存在：ID"), cleans the items, refuses
// a text over 256 KiB ("ANNOTATION.TOO_LARGE|标注数据 N KB，超过 256 KB 上限",
// N = bytes / 1024 rounded down), upserts the row (created_ms kept) and
// answers get_shot_annotation. Nothing is stored on failure.
DbResult<ShotAnnotation> save_shot_annotation(CaseConnection& conn, std::int64_t shot_id, const json& items);

// Every annotation row of the project's shots as (shot id, items), read by
// annotation_items_from_row; in the database's order.
DbResult<std::vector<std::pair<std::int64_t, json>>> list_project_annotations(CaseConnection& conn,
                                                                              const std::string& project_id);

// The ids of the project's shots that have an annotation row.
DbResult<std::vector<std::int64_t>> list_annotated_shot_ids(CaseConnection& conn, const std::string& project_id);

}  // namespace vellicor
