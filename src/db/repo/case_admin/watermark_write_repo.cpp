#include "db/repo/case_admin/watermark_write_repo.h"

#include <optional>

#include "db/records/column_values.h"
#include "db/repo/row_readers.h"

namespace vellicor {
namespace {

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
// as a new row when another owner's row holds it, which stays untouched. A
// row keeps its owner and creation stamp when it is updated; an inserted
// row belongs to the owner and is stamped `now`. `owner_column` is a
// constant of this file, never input.
template <class Item>
DbStatus write_owned(CaseConnection& conn, std::string_view table, std::string_view owner_column,
                     const std::string& owner, const Item& item, std::int64_t now) {
  if (item.id >= 1) {
    ColumnValues changes(item);
    changes.without({"id", owner_column, "created_ms"});
    const std::string where = "id=?1 AND " + std::string(owner_column) + "=?2";
    if (TRY(conn.execute(changes.update(table, where, {item.id, owner}))) > 0) return {};
  }
  ColumnValues row(item);
  row.set(owner_column, owner).set("created_ms", now);
  if (item.id < 1 || TRY(id_taken(conn, table, item.id))) row.without({"id"});
  TRY(conn.execute(row.insert("INSERT INTO " + std::string(table))));
  return {};
}

}  // namespace

DbStatus replace_case_watermarks(CaseConnection& conn, const std::string& case_id, const std::vector<Watermark>& items,
                                 std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(delete_unkept(conn, "watermarks", "case_id", case_id, kept_ids(items)));
  for (const Watermark& item : items) TRY(write_owned(conn, "watermarks", "case_id", case_id, item, now));
  return tx.commit();
}

DbStatus replace_project_watermarks(CaseConnection& conn, const std::string& project_id,
                                    const std::vector<ProjectWatermark>& overrides, std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(conn.execute("DELETE FROM project_watermarks WHERE project_id=?1", {project_id}));
  for (const ProjectWatermark& o : overrides)
    TRY(conn.execute(
        ColumnValues(o).set("project_id", project_id).set("updated_ms", now).insert("INSERT INTO project_watermarks")));
  return tx.commit();
}

DbStatus replace_watermark_templates(CaseConnection& conn, const std::string& project_id,
                                     const std::vector<WatermarkTemplate>& templates, std::int64_t now) {
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(delete_unkept(conn, "watermark_templates", "project_id", project_id, kept_ids(templates)));
  for (const WatermarkTemplate& item : templates)
    TRY(write_owned(conn, "watermark_templates", "project_id", project_id, item, now));
  return tx.commit();
}

}  // namespace vellicor
