#include "db/repo/case_admin/watermark_write_repo.h"

#include <optional>

#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

std::optional<std::string> json_text(const std::optional<json>& value) {
  if (!value) return std::nullopt;
  return value->dump();
}

// Deletes the owner's rows of table whose id is not kept. table and
// owner_column are constants of this file, never input.
DbStatus delete_unkept(CaseConnection& conn, std::string_view table, std::string_view owner_column,
                       const std::string& owner, const std::vector<std::int64_t>& kept) {
  std::string sql = "DELETE FROM " + std::string(table) + " WHERE " + std::string(owner_column) + "=?1";
  SqlParams params{owner};
  if (!kept.empty()) {
    sql += " AND id NOT IN (";
    for (std::size_t i = 0; i < kept.size(); ++i) {
      sql += i == 0 ? "?" : ",?";
      params.emplace_back(kept[i]);
    }
    sql += ")";
  }
  TRY(conn.execute(sql, params));
  return {};
}

// Whether any row of table, whoever owns it, has the id. table is a
// constant of this file, never input.
DbResult<bool> id_taken(CaseConnection& conn, std::string_view table, std::int64_t id) {
  return TRY(conn.query_row<std::int64_t>("SELECT COUNT(*) FROM " + std::string(table) + " WHERE id=?1", {id},
                                          id_from_row)) > 0;
}

template <class Item>
std::vector<std::int64_t> kept_ids(const std::vector<Item>& items) {
  std::vector<std::int64_t> out;
  for (const Item& item : items)
    if (item.id >= 1) out.push_back(item.id);
  return out;
}

// An item with an id of 1 or more updates the owner's row of that id; when
// the owner has none, it is inserted under the id while the id is free and
// as a new row when another owner's row holds it, which stays untouched.
DbStatus write_watermark(CaseConnection& conn, const std::string& case_id, const Watermark& w, std::int64_t now) {
  if (w.id >= 1) {
    const std::int64_t changed = TRY(conn.execute(
        "UPDATE watermarks SET label=?2,template=?3,enabled=?4,position=?5,x=?6,y=?7,scale=?8,rotation=?9,"
        "font_size=?10,font_effect=?11,opacity=?12,bg_enabled=?13,sort_seq=?14 WHERE id=?1 AND case_id=?15",
        {w.id, w.label, w.template_text, w.enabled, w.position, w.x, w.y, w.scale, w.rotation, w.font_size,
         w.font_effect.dump(), w.opacity, w.bg_enabled, w.sort_seq, case_id}));
    if (changed > 0) return {};
  }
  if (w.id >= 1 && !TRY(id_taken(conn, "watermarks", w.id))) {
    TRY(conn.execute(
        "INSERT INTO watermarks (id,case_id,label,template,enabled,position,x,y,scale,rotation,font_size,"
        "font_effect,opacity,bg_enabled,sort_seq,created_ms) VALUES "
        "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)",
        {w.id, case_id, w.label, w.template_text, w.enabled, w.position, w.x, w.y, w.scale, w.rotation, w.font_size,
         w.font_effect.dump(), w.opacity, w.bg_enabled, w.sort_seq, now}));
    return {};
  }
  TRY(conn.execute(
      "INSERT INTO watermarks (case_id,label,template,enabled,position,x,y,scale,rotation,font_size,font_effect,"
      "opacity,bg_enabled,sort_seq,created_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15)",
      {case_id, w.label, w.template_text, w.enabled, w.position, w.x, w.y, w.scale, w.rotation, w.font_size,
       w.font_effect.dump(), w.opacity, w.bg_enabled, w.sort_seq, now}));
  return {};
}

// As write_watermark, on the project's templates.
DbStatus write_template(CaseConnection& conn, const std::string& project_id, const WatermarkTemplate& t,
                        std::int64_t now) {
  if (t.id >= 1) {
    const std::int64_t changed = TRY(conn.execute(
        "UPDATE watermark_templates SET label=?2,text=?3,position=?4,x=?5,y=?6,scale=?7,rotation=?8,font_size=?9,"
        "font_effect=?10,opacity=?11,sort_seq=?12 WHERE id=?1 AND project_id=?13",
        {t.id, t.label, t.text, t.position, t.x, t.y, t.scale, t.rotation, t.font_size, t.font_effect.dump(),
         t.opacity, t.sort_seq, project_id}));
    if (changed > 0) return {};
  }
  if (t.id >= 1 && !TRY(id_taken(conn, "watermark_templates", t.id))) {
    TRY(conn.execute(
        "INSERT INTO watermark_templates (id,project_id,label,text,position,x,y,scale,rotation,font_size,"
        "font_effect,opacity,sort_seq,created_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14)",
        {t.id, project_id, t.label, t.text, t.position, t.x, t.y, t.scale, t.rotation, t.font_size,
         t.font_effect.dump(), t.opacity, t.sort_seq, now}));
    return {};
  }
  TRY(conn.execute(
      "INSERT INTO watermark_templates (project_id,label,text,position,x,y,scale,rotation,font_size,font_effect,"
      "opacity,sort_seq,created_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)",
      {project_id, t.label, t.text, t.position, t.x, t.y, t.scale, t.rotation, t.font_size, t.font_effect.dump(),
       t.opacity, t.sort_seq, now}));
  return {};
}

}  // namespace

DbStatus replace_case_watermarks(CaseConnection& conn, const std::string& case_id,
                                 const std::vector<Watermark>& items, std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(delete_unkept(conn, "watermarks", "case_id", case_id, kept_ids(items)));
  for (const Watermark& item : items) TRY(write_watermark(conn, case_id, item, now));
  return tx.commit();
}

DbStatus replace_project_watermarks(CaseConnection& conn, const std::string& project_id,
                                    const std::vector<ProjectWatermark>& overrides, std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(conn.execute("DELETE FROM project_watermarks WHERE project_id=?1", {project_id}));
  for (const ProjectWatermark& o : overrides) {
    TRY(conn.execute(
        "INSERT INTO project_watermarks (project_id,watermark_id,visible,position,x,y,scale,rotation,font_size,"
        "font_effect,opacity,bg_enabled,updated_ms) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)",
        {project_id, o.watermark_id, o.visible, o.position, o.x, o.y, o.scale, o.rotation, o.font_size,
         json_text(o.font_effect), o.opacity, o.bg_enabled, now}));
  }
  return tx.commit();
}

DbStatus replace_watermark_templates(CaseConnection& conn, const std::string& project_id,
                                     const std::vector<WatermarkTemplate>& templates, std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(delete_unkept(conn, "watermark_templates", "project_id", project_id, kept_ids(templates)));
  for (const WatermarkTemplate& item : templates) TRY(write_template(conn, project_id, item, now));
  return tx.commit();
}

}  // namespace vellicor
