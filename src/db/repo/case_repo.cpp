/*
 * Reads and writes the case-level rows. The record reads take the SQL column list and the row
 * reader from the same record type, which keeps the two in step. default_case_info and
 * ensure_case_info together give an empty case its profile, while update_case_info changes only a
 * row that already exists.
 */
#include "db/repo/case_repo.h"

#include "db/records/column_values.h"
#include "db/records/record_columns.h"
#include "db/repo/row_readers.h"

namespace vellicor {
DbResult<std::optional<CaseInfo>> load_case_info(CaseConnection& conn) {
  return conn.query_optional<CaseInfo>("SELECT " + select_list<CaseInfo>() + " FROM case_info LIMIT 1", {},
                                       record_from_row<CaseInfo>);
}

DbStatus ensure_case_info(CaseConnection& conn, const CaseInfo& c) {
  // OR IGNORE skips a row that breaks a uniqueness or NOT NULL rule and still reports success, so
  // a caller that needs the row has to read it back.
  TRY(conn.execute(ColumnValues(c).insert("INSERT OR IGNORE INTO case_info")));
  return {};
}

CaseInfo default_case_info(std::string name, std::int64_t now) {
  CaseInfo c;
  // The fixed id makes a second attempt meet the same row, which ensure_case_info then leaves as
  // it is.
  c.id = "case-1";
  c.name = std::move(name);
  c.created_ms = now;
  c.updated_ms = now;
  return c;
}

DbResult<std::int64_t> update_case_info(CaseConnection& conn, const CaseInfo& c) {
  return conn.execute(ColumnValues(c).without({"id", "created_ms"}).update("case_info", "id=?1", {c.id}));
}

DbResult<std::optional<std::string>> meta_get(CaseConnection& conn, const std::string& key) {
  // A key stored with an empty value is still a found row and differs from a missing key.
  return conn.query_optional<std::string>("SELECT value FROM meta WHERE key=?1", {key}, read_value<std::string>);
}

DbStatus meta_set(CaseConnection& conn, const std::string& key, const std::string& value) {
  TRY(conn.execute(
      "INSERT INTO meta(key,value) VALUES(?1,?2)\n         ON CONFLICT(key) DO UPDATE SET value=excluded.value",
      {key, value}));
  return {};
}

DbResult<std::vector<Watermark>> list_case_watermarks(CaseConnection& conn, const std::string& case_id) {
  // The id settles ties: the (sort_seq, id) pairs (2,7), (1,9), (2,3) come out with ids 9, 3, 7.
  return conn.query<Watermark>(
      "SELECT " + select_list<Watermark>() + " FROM watermarks WHERE case_id=?1 ORDER BY sort_seq,id", {case_id},
      record_from_row<Watermark>);
}

DbResult<std::vector<ProjectWatermark>> list_project_watermarks(CaseConnection& conn, const std::string& project_id) {
  return conn.query<ProjectWatermark>("SELECT " + select_list<ProjectWatermark>() +
                                          " FROM project_watermarks WHERE project_id=?1 ORDER BY watermark_id",
                                      {project_id}, record_from_row<ProjectWatermark>);
}

DbResult<std::vector<WatermarkTemplate>> list_watermark_templates(CaseConnection& conn, const std::string& project_id) {
  return conn.query<WatermarkTemplate>("SELECT " + select_list<WatermarkTemplate>() +
                                           " FROM watermark_templates WHERE project_id=?1 ORDER BY sort_seq,id",
                                       {project_id}, record_from_row<WatermarkTemplate>);
}

DbResult<std::vector<CaseNote>> list_case_notes(CaseConnection& conn, const std::string& case_id) {
  // Sorting by id means that editing a note does not move it in the list.
  return conn.query<CaseNote>(
      "SELECT " + select_list<CaseNote>() + " FROM case_notes WHERE case_id=?1 ORDER BY id DESC", {case_id},
      record_from_row<CaseNote>);
}

}  // namespace vellicor
