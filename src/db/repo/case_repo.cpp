#include "db/repo/case_repo.h"

#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

DbResult<CaseInfo> case_info_from_row(const Row& row) {
  CaseInfo c;
  std::string* texts[] = {&c.id,          &c.name,           &c.alias,          &c.case_number,
                          &c.case_number_2, &c.case_type,    &c.law_firm,       &c.lawyer,
                          &c.opposing_party, &c.applicant,   &c.applicant_role, &c.third_party,
                          &c.court,       &c.amount,         &c.status,         &c.opened_at,
                          &c.closed_at,   &c.remark};
  int column = 0;
  for (std::string* text : texts) *text = TRY(row.text(column++));
  c.copy_videos_to_case = TRY(row.flag(18));
  c.last_active_project_id = TRY(row.optional_text(19));
  c.created_ms = TRY(row.integer(20));
  c.updated_ms = TRY(row.integer(21));
  return c;
}

DbResult<Watermark> watermark_from_row(const Row& row) {
  Watermark w;
  w.id = TRY(row.integer(0));
  w.case_id = TRY(row.text(1));
  w.label = TRY(row.text(2));
  w.template_text = TRY(row.text(3));
  w.enabled = TRY(row.flag(4));
  w.position = TRY(row.text(5));
  w.x = TRY(row.optional_real(6));
  w.y = TRY(row.optional_real(7));
  w.scale = TRY(row.real(8));
  w.rotation = TRY(row.real(9));
  w.font_size = TRY(row.integer(10));
  w.font_effect = TRY(row.json_value(11));
  w.opacity = TRY(row.real(12));
  w.bg_enabled = TRY(row.flag(13));
  w.sort_seq = TRY(row.integer(14));
  w.created_ms = TRY(row.integer(15));
  return w;
}

DbResult<ProjectWatermark> project_watermark_from_row(const Row& row) {
  ProjectWatermark w;
  w.project_id = TRY(row.text(0));
  w.watermark_id = TRY(row.integer(1));
  w.visible = TRY(row.optional_flag(2));
  w.position = TRY(row.optional_text(3));
  w.x = TRY(row.optional_real(4));
  w.y = TRY(row.optional_real(5));
  w.scale = TRY(row.optional_real(6));
  w.rotation = TRY(row.optional_real(7));
  w.font_size = TRY(row.optional_integer(8));
  w.font_effect = TRY(row.optional_json(9));
  w.opacity = TRY(row.optional_real(10));
  w.bg_enabled = TRY(row.optional_flag(11));
  w.updated_ms = TRY(row.integer(12));
  return w;
}

DbResult<WatermarkTemplate> watermark_template_from_row(const Row& row) {
  WatermarkTemplate t;
  t.id = TRY(row.integer(0));
  t.project_id = TRY(row.text(1));
  t.label = TRY(row.text(2));
  t.text = TRY(row.text(3));
  t.position = TRY(row.text(4));
  t.x = TRY(row.optional_real(5));
  t.y = TRY(row.optional_real(6));
  t.scale = TRY(row.real(7));
  t.rotation = TRY(row.real(8));
  t.font_size = TRY(row.integer(9));
  t.font_effect = TRY(row.json_value(10));
  t.opacity = TRY(row.real(11));
  t.sort_seq = TRY(row.integer(12));
  t.created_ms = TRY(row.integer(13));
  return t;
}

}  // namespace

DbResult<std::optional<CaseInfo>> load_case_info(CaseConnection& conn) {
  return conn.query_optional<CaseInfo>(
      "SELECT id,name,alias,case_number,case_number_2,case_type,law_firm,lawyer,opposing_party,applicant,"
      "applicant_role,third_party,court,amount,status,opened_at,closed_at,remark,copy_videos_to_case,"
      "last_active_project_id,created_ms,updated_ms FROM case_info LIMIT 1",
      {}, case_info_from_row);
}

DbStatus ensure_case_info(CaseConnection& conn, const CaseInfo& c) {
  TRY(conn.execute(
      "INSERT OR IGNORE INTO case_info (id,name,alias,case_number,case_number_2,case_type,law_firm,lawyer,"
      "opposing_party,applicant,applicant_role,third_party,court,amount,status,opened_at,closed_at,remark,"
      "copy_videos_to_case,last_active_project_id,created_ms,updated_ms)\n"
      "         VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22)",
      {c.id, c.name, c.alias, c.case_number, c.case_number_2, c.case_type, c.law_firm, c.lawyer, c.opposing_party,
       c.applicant, c.applicant_role, c.third_party, c.court, c.amount, c.status, c.opened_at, c.closed_at,
       c.remark, c.copy_videos_to_case, c.last_active_project_id, c.created_ms, c.updated_ms}));
  return {};
}

CaseInfo default_case_info(std::string name, std::int64_t now) {
  CaseInfo c;
  c.id = "case-1";
  c.name = std::move(name);
  c.created_ms = now;
  c.updated_ms = now;
  return c;
}

DbResult<std::int64_t> update_case_info(CaseConnection& conn, const CaseInfo& c) {
  return conn.execute(
      "UPDATE case_info SET name=?2,alias=?3,case_number=?4,case_number_2=?5,case_type=?6,law_firm=?7,lawyer=?8,"
      "opposing_party=?9,applicant=?10,applicant_role=?11,third_party=?12,court=?13,amount=?14,status=?15,"
      "opened_at=?16,closed_at=?17,remark=?18,copy_videos_to_case=?19,last_active_project_id=?20,updated_ms=?21 "
      "WHERE id=?1",
      {c.id, c.name, c.alias, c.case_number, c.case_number_2, c.case_type, c.law_firm, c.lawyer, c.opposing_party,
       c.applicant, c.applicant_role, c.third_party, c.court, c.amount, c.status, c.opened_at, c.closed_at,
       c.remark, c.copy_videos_to_case, c.last_active_project_id, c.updated_ms});
}

DbResult<std::optional<std::string>> meta_get(CaseConnection& conn, const std::string& key) {
  return conn.query_optional<std::string>("SELECT value FROM meta WHERE key=?1", {key},
                                          [](const Row& row) { return row.text(0); });
}

DbStatus meta_set(CaseConnection& conn, const std::string& key, const std::string& value) {
  TRY(conn.execute(
      "INSERT INTO meta(key,value) VALUES(?1,?2)\n         ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {key, value}));
  return {};
}

DbResult<std::vector<Watermark>> list_case_watermarks(CaseConnection& conn, const std::string& case_id) {
  return conn.query<Watermark>(
      "SELECT id,case_id,label,template,enabled,position,x,y,scale,rotation,font_size,font_effect,opacity,"
      "bg_enabled,sort_seq,created_ms FROM watermarks WHERE case_id=?1 ORDER BY sort_seq,id",
      {case_id}, watermark_from_row);
}

DbResult<std::vector<ProjectWatermark>> list_project_watermarks(CaseConnection& conn, const std::string& project_id) {
  return conn.query<ProjectWatermark>(
      "SELECT project_id,watermark_id,visible,position,x,y,scale,rotation,font_size,font_effect,opacity,"
      "bg_enabled,updated_ms FROM project_watermarks WHERE project_id=?1 ORDER BY watermark_id",
      {project_id}, project_watermark_from_row);
}

DbResult<std::vector<WatermarkTemplate>> list_watermark_templates(CaseConnection& conn,
                                                                  const std::string& project_id) {
  return conn.query<WatermarkTemplate>(
      "SELECT id,project_id,label,text,position,x,y,scale,rotation,font_size,font_effect,opacity,sort_seq,"
      "created_ms FROM watermark_templates WHERE project_id=?1 ORDER BY sort_seq,id",
      {project_id}, watermark_template_from_row);
}

DbResult<std::vector<CaseNote>> list_case_notes(CaseConnection& conn, const std::string& case_id) {
  return conn.query<CaseNote>(
      "SELECT id,case_id,note_date,author,content,created_ms,updated_ms FROM case_notes WHERE case_id=?1 "
      "ORDER BY id DESC",
      {case_id}, case_note_from_row);
}

}  // namespace vellicor
