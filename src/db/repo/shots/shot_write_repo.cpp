/*
 * Changes one row of shots per call, each with a single statement and no explicit transaction. A
 * missing row is detected in two ways: the setters by id look at the number of rows changed, while
 * the setters by path ignore it and let the closing get_shot_by_rel_path report the path. The
 * removal does neither, so deleting an absent path succeeds.
 */
#include "db/repo/shots/shot_write_repo.h"

#include "db/records/column_values.h"
#include "db/repo/shots/shot_repo.h"

namespace vellicor {

DbResult<Shot> upsert_shot(CaseConnection& conn, const Shot& shot, std::int64_t now) {
  // The shot's marks (featured, focus) are set by their own commands and
  // left as they are; a shot saved again keeps its creation stamp.
  ColumnValues values(shot);
  // Columns left out here appear neither in the insert nor in the update, so a conflict cannot
  // overwrite them. With created_ms 0 and now 5000 a new row gets 5000; a given 1200 is kept.
  values.without({"id", "featured", "focus_purpose", "focus_note"})
      .set("created_ms", shot.created_ms > 0 ? shot.created_ms : now)
      .set("updated_ms", now);
  // On a conflict the listed columns, rel_path and created_ms, stay out of the update.
  TRY(conn.execute(values.upsert("INSERT INTO shots", "rel_path", {"rel_path", "created_ms"})));
  // The argument cannot be returned as it is: the stored row may have another id, creation time
  // and marks, and the derived video values come from the read.
  return get_shot_by_rel_path(conn, shot.rel_path);
}

DbStatus set_shot_focus(CaseConnection& conn, std::int64_t shot_id, const std::string& purpose,
                        const std::string& note) {
  // SQLite counts matched rows even when the values do not change, so 0 means that no row has the
  // id.
  if (TRY(conn.execute("UPDATE shots SET focus_purpose=?1, focus_note=?2, updated_ms=?3 WHERE id=?4",
                       {purpose, note, static_cast<std::int64_t>(now_ms()), shot_id})) == 0)
    return err(std::string("SHOT.NOT_FOUND"));
  return {};
}

DbStatus set_shot_featured(CaseConnection& conn, std::int64_t shot_id, bool featured) {
  if (TRY(conn.execute("UPDATE shots SET featured=?1, updated_ms=?2 WHERE id=?3",
                       {featured, static_cast<std::int64_t>(now_ms()), shot_id})) == 0)
    return err(std::string("SHOT.NOT_FOUND"));
  return {};
}

DbResult<Shot> set_shot_voice(CaseConnection& conn, const std::string& rel_path,
                              const std::optional<std::string>& voice_rel_path, std::optional<std::int64_t> voice_ms) {
  // An absent path or duration is written as NULL, so passing neither clears the voice; the old
  // values are not kept.
  TRY(conn.execute("UPDATE shots SET voice_rel_path=?2,voice_ms=?3,updated_ms=?4 WHERE rel_path=?1",
                   {rel_path, voice_rel_path, voice_ms, static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbResult<Shot> set_shot_watermarks(CaseConnection& conn, const std::string& rel_path,
                                   const std::optional<json>& wm_fixed, const std::optional<json>& wm_applied) {
  TRY(conn.execute("UPDATE shots SET wm_fixed=?2,wm_applied=?3,updated_ms=?4 WHERE rel_path=?1",
                   {rel_path, column_param(wm_fixed), column_param(wm_applied), static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbStatus remove_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path) {
  TRY(conn.execute("DELETE FROM shots WHERE rel_path=?1", {rel_path}));
  return {};
}

}  // namespace vellicor
