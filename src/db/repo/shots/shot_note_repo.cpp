/*
 * Reads captions, notes and annotation documents, and holds the purpose rule that upsert_shot_note
 * applies before it writes. Rows of shot_notes go straight into records, while annotation text is
 * parsed and then tested for its shape, so a malformed document ends in defaults and not in an
 * error. The two annotation readers share their helpers but differ on a bare array:
 * get_shot_annotation gives no items for it, annotation_items_from_row takes it as the items.
 */
#include "db/repo/shots/shot_note_repo.h"

#include <limits>

#include "app/json_depth.h"

#include "db/records/record_columns.h"
#include "db/repo/repo_error.h"

namespace vellicor {
namespace {

const std::string kNoteColumns = "SELECT " + select_list<ShotNote>() + " FROM shot_notes";

json parse_or_discard(const std::string& text) { return parse_stored_json(text, "shot_notes.body"); }

// "v" of a stored document: a JSON integer within the signed range, else 1.
std::int64_t document_version(const json& document) {
  auto v = document.find("v");
  if (v == document.end() || !v->is_number_integer()) return 1;
  // is_number_integer is true for unsigned values as well. 9223372036854775808 is one above the
  // signed maximum and gives 1 here instead of wrapping to a negative number; -3 skips this test
  // and is returned as it is.
  if (v->is_number_unsigned() &&
      v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 1;
  return v->get<std::int64_t>();
}

json document_items(const json& document) {
  auto items = document.find("items");
  return items == document.end() ? json::array() : *items;
}

}  // namespace

DbResult<std::optional<ShotNote>> get_shot_caption(CaseConnection& conn, std::int64_t shot_id) {
  return conn.query_optional<ShotNote>(kNoteColumns + "\n         WHERE shot_id=?1 AND kind='caption'", {shot_id},
                                       record_from_row<ShotNote>);
}

DbResult<ShotNote> get_shot_note(CaseConnection& conn, std::int64_t note_id) {
  // There is no test of kind, so a caller that must not receive a caption has to check the record.
  std::optional<ShotNote> note =
      TRY(conn.query_optional<ShotNote>(kNoteColumns + " WHERE id=?1", {note_id}, record_from_row<ShotNote>));
  if (!note) return err(repo_err_str("NOTE.NOT_FOUND", "备注不存在"));
  return std::move(*note);
}

DbResult<std::string> validate_note_purpose(const std::optional<std::string>& purpose) {
  // Only an absent purpose gets the default; an empty string is compared like any other text and
  // fails.
  if (!purpose) return std::string("internal");
  for (const char* known : {"evidence", "cross", "demo", "internal"})
    if (*purpose == known) return *purpose;
  return err(repo_err("NOTE.BAD_PURPOSE", "未知的备注去处：" + *purpose + "（只允许 evidence/cross/demo/internal）"));
}

DbResult<ShotAnnotation> get_shot_annotation(CaseConnection& conn, std::int64_t shot_id) {
  using Stored = std::pair<std::string, std::int64_t>;
  std::optional<Stored> stored =
      TRY(conn.query_optional<Stored>("SELECT items, updated_ms FROM shot_annotations WHERE shot_id=?1", {shot_id},
                                      [](const Row& row) -> DbResult<Stored> {
                                        // The inner parentheses keep the comma between the
                                        // template arguments from being read as a separator of
                                        // macro arguments.
                                        auto [items, updated] = TRY((read_values<std::string, std::int64_t>(row)));
                                        return Stored{std::move(items), updated};
                                      }));
  ShotAnnotation annotation;
  annotation.shot_id = shot_id;
  if (!stored) return annotation;
  // Set before parsing, so a row with an unreadable document still reports its time, with version
  // and items left at their defaults.
  annotation.updated_ms = stored->second;
  const json document = parse_or_discard(stored->first);
  if (document.is_object()) {
    annotation.v = document_version(document);
    annotation.items = document_items(document);
  }
  return annotation;
}

DbResult<std::pair<std::int64_t, json>> annotation_items_from_row(const Row& row) {
  const auto [shot_id, stored] = TRY((read_values<std::int64_t, std::string>(row)));
  const json document = parse_or_discard(stored);
  // Stored "[1,2]" gives [1,2], {"v":2,"items":[3]} gives [3], and 7 gives an empty array.
  json items = document.is_array() ? document : document.is_object() ? document_items(document) : json::array();
  return std::pair<std::int64_t, json>{shot_id, std::move(items)};
}

DbResult<NoteText> note_text_from_row(const Row& row) {
  return read_values<std::int64_t, std::string, std::string, std::string>(row);
}

}  // namespace vellicor
