#include "db/repo/shots/shot_write_repo.h"

#include "db/repo/shots/shot_repo.h"

namespace vellicor {
namespace {

std::optional<std::string> json_text(const std::optional<json>& value) {
  if (!value || value->is_null()) return std::nullopt;
  return value->dump();
}

}  // namespace

DbResult<Shot> upsert_shot(CaseConnection& conn, const Shot& shot, std::int64_t now) {
  TRY(conn.execute(
      "INSERT INTO shots (file_id,rel_path,thumb_rel_path,name,time_secs,voice_rel_path,voice_ms,layout,wm_fixed,"
      "wm_applied,created_ms,updated_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12) "
      "ON CONFLICT(rel_path) DO UPDATE SET file_id=excluded.file_id, name=excluded.name, "
      "time_secs=excluded.time_secs, thumb_rel_path=excluded.thumb_rel_path, "
      "voice_rel_path=excluded.voice_rel_path, voice_ms=excluded.voice_ms, layout=excluded.layout, "
      "wm_fixed=excluded.wm_fixed, wm_applied=excluded.wm_applied, updated_ms=excluded.updated_ms",
      {shot.file_id, shot.rel_path, shot.thumb_rel_path, shot.name, shot.time_secs, shot.voice_rel_path,
       shot.voice_ms, json_text(shot.layout), json_text(shot.wm_fixed), json_text(shot.wm_applied),
       shot.created_ms > 0 ? shot.created_ms : now, now}));
  return get_shot_by_rel_path(conn, shot.rel_path);
}

DbStatus set_shot_focus(CaseConnection& conn, std::int64_t shot_id, const std::string& purpose,
                        const std::string& note) {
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
  TRY(conn.execute("UPDATE shots SET voice_rel_path=?2,voice_ms=?3,updated_ms=?4 WHERE rel_path=?1",
                   {rel_path, voice_rel_path, voice_ms, static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbResult<Shot> set_shot_watermarks(CaseConnection& conn, const std::string& rel_path,
                                   const std::optional<json>& wm_fixed, const std::optional<json>& wm_applied) {
  TRY(conn.execute("UPDATE shots SET wm_fixed=?2,wm_applied=?3,updated_ms=?4 WHERE rel_path=?1",
                   {rel_path, json_text(wm_fixed), json_text(wm_applied), static_cast<std::int64_t>(now_ms())}));
  return get_shot_by_rel_path(conn, rel_path);
}

DbStatus remove_shot_by_rel_path(CaseConnection& conn, const std::string& rel_path) {
  TRY(conn.execute("DELETE FROM shots WHERE rel_path=?1", {rel_path}));
  return {};
}

}  // namespace vellicor
