#include "db/repo/case_repo.h"

#include "db/records/record_columns.h"
#include "db/repo/row_readers.h"

namespace vellicor {
DbResult<std::optional<CaseInfo>> load_case_info(CaseConnection& conn) {
  return conn.query_optional<CaseInfo>(
      "SELECT " + select_list<CaseInfo>() + " FROM case_info LIMIT 1", {}, record_from_row<CaseInfo>);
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
                                          read_value<std::string>);
}

DbStatus meta_set(CaseConnection& conn, const std::string& key, const std::string& value) {
  TRY(conn.execute(
      "INSERT INTO meta(key,value) VALUES(?1,?2)\n         ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {key, value}));
  return {};
}

DbResult<std::vector<Watermark>> list_case_watermarks(CaseConnection& conn, const std::string& case_id) {
  return conn.query<Watermark>(
      "SELECT " + select_list<Watermark>() + " FROM watermarks WHERE case_id=?1 ORDER BY sort_seq,id", {case_id},
      record_from_row<Watermark>);
}

DbResult<std::vector<ProjectWatermark>> list_project_watermarks(CaseConnection& conn, const std::string& project_id) {
  return conn.query<ProjectWatermark>(
      "SELECT " + select_list<ProjectWatermark>() +
          " FROM project_watermarks WHERE project_id=?1 ORDER BY watermark_id",
      {project_id}, record_from_row<ProjectWatermark>);
}

DbResult<std::vector<WatermarkTemplate>> list_watermark_templates(CaseConnection& conn,
                                                                  const std::string& project_id) {
  return conn.query<WatermarkTemplate>(
      "SELECT " + select_list<WatermarkTemplate>() +
          " FROM watermark_templates WHERE project_id=?1 ORDER BY sort_seq,id",
      {project_id}, record_from_row<WatermarkTemplate>);
}

DbResult<std::vector<CaseNote>> list_case_notes(CaseConnection& conn, const std::string& case_id) {
  return conn.query<CaseNote>(
      "SELECT " + select_list<CaseNote>() + " FROM case_notes WHERE case_id=?1 ORDER BY id DESC", {case_id},
      record_from_row<CaseNote>);
}

}  // namespace vellicor
