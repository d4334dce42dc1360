/*
 * Reads shot notes, captions and annotation documents, and checks the purpose given for a note.
 * Rows pass through readers that take columns by position, so each select list and its reader must
 * change together. Annotation text is parsed leniently: malformed JSON becomes an empty result,
 * while a failed query or a column of the wrong type is still reported as a failure.
 */
#include "db/repo/shot_note_repo.h"

#include <limits>

#include "db/repo/repo_error.h"

namespace vellicor {
namespace {

// The order here is the index order used in shot_note_from_row; a new column goes at the end of
// both.
constexpr const char* kNoteColumns = "SELECT id,shot_id,kind,purpose,body,author,created_ms,updated_ms FROM shot_notes";

// With exceptions switched off, malformed text gives a discarded value, which is neither an object
// nor an array, so the type tests of the callers also catch it.
json parse_or_discard(const std::string& text) { return json::parse(text, nullptr, false); }

// "v" of a stored document: a JSON integer within the signed range, else 1.
std::int64_t document_version(const json& document) {
  auto v = document.find("v");
  if (v == document.end() || !v->is_number_integer()) return 1;
  // The parser holds non-negative integers as unsigned. Without this test 9223372036854775808, one
  // above the signed maximum, would turn negative; it gives 1 instead.
  if (v->is_number_unsigned() &&
      v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 1;
  return v->get<std::int64_t>();
}

// The value is passed on whatever its type; only a missing key is replaced by an empty array.
json document_items(const json& document) {
  auto items = document.find("items");
  return items == document.end() ? json::array() : *items;
}

}  // namespace

DbResult<ShotNote> shot_note_from_row(const Row& row) {
  ShotNote n;
  n.id = TRY(row.integer(0));
  n.shot_id = TRY(row.integer(1));
  n.kind = TRY(row.text(2));
  n.purpose = TRY(row.text(3));
  n.body = TRY(row.text(4));
  n.author = TRY(row.text(5));
  n.created_ms = TRY(row.integer(6));
  n.updated_ms = TRY(row.integer(7));
  return n;
}

// A shot without a caption is an ordinary outcome and gives an empty optional, unlike
// get_shot_note, which turns a missing row into a coded failure.
DbResult<std::optional<ShotNote>> get_shot_caption(CaseConnection& conn, std::int64_t shot_id) {
  return conn.query_optional<ShotNote>(std::string(kNoteColumns) + "\n         WHERE shot_id=?1 AND kind='caption'",
                                       {shot_id}, shot_note_from_row);
}

DbResult<ShotNote> get_shot_note(CaseConnection& conn, std::int64_t note_id) {
  std::optional<ShotNote> note =
      TRY(conn.query_optional<ShotNote>(std::string(kNoteColumns) + " WHERE id=?1", {note_id}, shot_note_from_row));
  if (!note) return err(repo_err_str("NOTE.NOT_FOUND", "备注不存在"));
  return std::move(*note);
}

// Only an absent purpose falls back to "internal". An empty string or a different letter case
// matches no entry and is refused.
DbResult<std::string> validate_note_purpose(const std::optional<std::string>& purpose) {
  if (!purpose) return std::string("internal");
  for (const char* known : {"evidence", "cross", "demo", "internal"})
    if (*purpose == known) return *purpose;
  return err(repo_err("NOTE.BAD_PURPOSE", "未知的备注去处：" + *purpose + "（只允许 evidence/cross/demo/internal）"));
}

DbResult<ShotAnnotation> get_shot_annotation(CaseConnection& conn, std::int64_t shot_id) {
  using Stored = std::pair<std::string, std::int64_t>;
  std::optional<Stored> stored = TRY(conn.query_optional<Stored>(
      "SELECT items, updated_ms FROM shot_annotations WHERE shot_id=?1", {shot_id},
      [](const Row& row) -> DbResult<Stored> {
        std::string items = TRY(row.text(0));
        std::int64_t updated = TRY(row.integer(1));
        return Stored{std::move(items), updated};
      }));
  ShotAnnotation annotation;
  annotation.shot_id = shot_id;
  // No stored row leaves the defaults with just the shot id filled in. A row whose text is not a
  // JSON object also keeps the default version and items, but carries its update time.
  if (!stored) return annotation;
  annotation.updated_ms = stored->second;
  const json document = parse_or_discard(stored->first);
  if (document.is_object()) {
    annotation.v = document_version(document);
    annotation.items = document_items(document);
  }
  return annotation;
}

DbResult<std::pair<std::int64_t, json>> annotation_items_from_row(const Row& row) {
  std::int64_t shot_id = TRY(row.integer(0));
  const json document = parse_or_discard(TRY(row.text(1)));
  // Accepts two stored shapes, a bare array and an object holding "items"; anything else counts as
  // no items, so one malformed document does not fail the whole list.
  json items = document.is_array() ? document : document.is_object() ? document_items(document) : json::array();
  return std::pair<std::int64_t, json>{shot_id, std::move(items)};
}

DbResult<NoteText> note_text_from_row(const Row& row) {
  std::int64_t shot_id = TRY(row.integer(0));
  std::string kind = TRY(row.text(1));
  std::string purpose = TRY(row.text(2));
  std::string body = TRY(row.text(3));
  return NoteText{shot_id, std::move(kind), std::move(purpose), std::move(body)};
}

}  // namespace vellicor
