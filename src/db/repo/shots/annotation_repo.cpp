/*
 * Cleans annotation items sent for a shot, stores them as one JSON document per shot and reads
 * them back for a whole project. A save runs in a fixed order: check the shot, clean the items,
 * build the text, test its size, write, then read the row again. The write comes after every
 * check, so a refused list leaves the stored document as it was.
 */
#include "db/repo/shots/annotation_repo.h"

#include <algorithm>
#include <cmath>

#include "db/records/record_json.h"
#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"
#include "db/repo/shots/shot_note_repo.h"
#include "db/repo/shots/shot_repo.h"

namespace vellicor {
namespace {

// A numeric key missing from this list passes through unclamped.
constexpr const char* kClampedKeys[] = {"x", "y", "x2", "y2", "w", "h", "fontSize", "lineWidth", "opacity"};

// Begins with a space because it is appended directly to a select list.
constexpr const char* kProjectAnnotations =
    " FROM shot_annotations a JOIN shots s ON s.id = a.shot_id JOIN video_files vf ON vf.id = s.file_id "
    "JOIN videos v ON v.id = vf.video_id WHERE v.project_id = ?1";

double clamp_unit(const json& number) {
  const double v = number.get<double>();
  // Must come before the clamp: std::min(1.0, NaN) returns 1.0, so NaN would end up as 1 instead
  // of 0.
  if (std::isnan(v)) return 0.0;
  return std::max(0.0, std::min(1.0, v));
}

json point(double x, double y) {
  json out = json::object();
  out["x"] = x;
  out["y"] = y;
  return out;
}

}  // namespace

// The two shapes differ in strictness: [0.5, "a"] gives x 0.5 and y 0, while an object with a text
// y gives nothing. Array elements after the second are ignored.
std::optional<json> clamp_annotation_point(const json& value) {
  if (value.is_array()) {
    if (value.size() < 2) return std::nullopt;
    auto coordinate = [](const json& v) { return v.is_number() ? clamp_unit(v) : 0.0; };
    return point(coordinate(value[0]), coordinate(value[1]));
  }
  if (value.is_object()) {
    auto x = value.find("x");
    auto y = value.find("y");
    if (x == value.end() || y == value.end() || !x->is_number() || !y->is_number()) return std::nullopt;
    return point(clamp_unit(*x), clamp_unit(*y));
  }
  return std::nullopt;
}

json clean_annotation_items(const json& items) {
  json cleaned = json::array();
  if (!items.is_array()) return cleaned;
  for (const json& element : items) {
    if (!element.is_object()) continue;
    // Works on a copy, which leaves the input untouched and carries over the keys not handled
    // here.
    json item = element;
    for (const char* key : kClampedKeys) {
      auto it = item.find(key);
      if (it != item.end() && it->is_number()) *it = clamp_unit(*it);
    }
    auto points = item.find("points");
    if (points != item.end() && points->is_array()) {
      json kept = json::array();
      for (const json& p : *points)
        if (auto clamped = clamp_annotation_point(p)) kept.push_back(std::move(*clamped));
      // An array that was empty from the start is kept; only one that lost all its points drops
      // the item. Three points with one unreadable keep two.
      if (kept.empty() && !points->empty()) continue;
      *points = std::move(kept);
    }
    cleaned.push_back(std::move(item));
  }
  return cleaned;
}

std::string annotation_document_text(const json& cleaned_items) {
  json document = json::object();
  document["v"] = 1;
  document["items"] = cleaned_items;
  return canonical_json(document).dump();
}

DbResult<ShotAnnotation> save_shot_annotation(CaseConnection& conn, std::int64_t shot_id, const json& items) {
  TRY(ensure_shot_exists(conn, shot_id));
  const std::string text = annotation_document_text(clean_annotation_items(items));
  // Measures the cleaned text in bytes, as it would be stored. Exactly 262144 bytes pass; 300000
  // are refused and reported as 292 KB.
  if (text.size() > kAnnotationMaxBytes)
    return err(
        repo_err("ANNOTATION.TOO_LARGE", "标注数据 " + std::to_string(text.size() / 1024) + " KB，超过 256 KB 上限"));
  // The conflict branch leaves out created_ms, so saving again moves only the update time.
  TRY(
      conn.execute("INSERT INTO shot_annotations (shot_id,items,created_ms,updated_ms) VALUES (?1,?2,?3,?3) "
                   "ON CONFLICT(shot_id) DO UPDATE SET items=excluded.items, updated_ms=excluded.updated_ms",
                   {shot_id, text, static_cast<std::int64_t>(now_ms())}));
  return get_shot_annotation(conn, shot_id);
}

// A row with malformed text still appears, with an empty item list.
DbResult<std::vector<std::pair<std::int64_t, json>>> list_project_annotations(CaseConnection& conn,
                                                                              const std::string& project_id) {
  return conn.query<std::pair<std::int64_t, json>>(std::string("SELECT a.shot_id, a.items") + kProjectAnnotations,
                                                   {project_id}, annotation_items_from_row);
}

// Goes by the row alone, so a shot saved with an empty item list is included.
DbResult<std::vector<std::int64_t>> list_annotated_shot_ids(CaseConnection& conn, const std::string& project_id) {
  return conn.query<std::int64_t>(std::string("SELECT a.shot_id") + kProjectAnnotations, {project_id}, id_from_row);
}

}  // namespace vellicor
