/*
 * Creates, edits, deletes and reorders dictionary tags. Create and update validate the request,
 * write one row and answer it as re-read from the table. Delete and reorder touch several rows and
 * so run in a transaction; delete also repairs the primary marks of the shots that lose the tag.
 */
#include "db/repo/shots/tag_write_repo.h"

#include "db/records/column_values.h"
#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"
#include "db/repo/shots/tag_repo.h"

namespace vellicor {
namespace {

// The range is tested before the table is asked. Both failures carry the same code and differ only
// in their message. own_id lets a tag keep its own shortcut; creation passes none.
DbStatus check_shortcut(CaseConnection& conn, std::int64_t shortcut, std::optional<std::int64_t> own_id) {
  if (shortcut < 1 || shortcut > 9)
    return err(repo_err("TAG.SHORTCUT_TAKEN", "快捷键只能是 1-9，收到 " + std::to_string(shortcut)));
  if (TRY(tag_shortcut_taken(conn, shortcut, own_id)))
    return err(repo_err("TAG.SHORTCUT_TAKEN", "快捷键 " + std::to_string(shortcut) + " 已被占用"));
  return {};
}

DbStatus check_name_free(CaseConnection& conn, const std::string& name, std::optional<std::int64_t> own_id) {
  if (TRY(tag_name_taken(conn, name, own_id))) return err(repo_err("TAG.NAME_DUPLICATE", "标签「" + name + "」已存在"));
  return {};
}

}  // namespace

DbResult<Tag> create_tag(CaseConnection& conn, const TagCreate& request) {
  const std::string name = TRY(validate_tag_name(request.name));
  const std::string name_long = TRY(validate_tag_name_long(request.name_long.value_or("")));
  if (request.shortcut) TRY(check_shortcut(conn, *request.shortcut, std::nullopt));
  TRY(check_name_free(conn, name, std::nullopt));
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  // MAX over an empty table is NULL, which COALESCE turns into 0, giving 10; a highest value of 30
  // gives 40.
  const std::int64_t position =
      TRY(conn.query_row<std::int64_t>("SELECT COALESCE(MAX(sort_order), 0) + 10 FROM shot_tags", {}, id_from_row));
  Tag tag;
  tag.name = name;
  tag.name_long = name_long;
  tag.color = request.color.value_or("");
  tag.shortcut = request.shortcut;
  tag.sort_order = position;
  tag.created_ms = now;
  tag.updated_ms = now;
  TRY(conn.execute(ColumnValues(tag).without({"id"}).insert("INSERT INTO shot_tags")));
  // The id was left out of the insert for the database to assign, so it must be fetched before
  // anything else is inserted on this connection.
  return get_tag(conn, conn.last_insert_rowid());
}

DbResult<Tag> update_tag(CaseConnection& conn, const TagUpdate& request) {
  // The stored tag is the base and only the fields present in the request replace its values,
  // which is why the full-row update below does not lose the others.
  Tag tag = TRY(get_tag(conn, request.id));
  if (request.name) {
    tag.name = TRY(validate_tag_name(*request.name));
    // Passing the tag's own id allows saving an unchanged name or altering only its letter case.
    TRY(check_name_free(conn, tag.name, request.id));
  }
  if (request.name_long) tag.name_long = TRY(validate_tag_name_long(*request.name_long));
  if (request.color) tag.color = *request.color;
  if (request.shortcut) {
    // Zero has to be caught before check_shortcut, which would reject it as out of range.
    if (*request.shortcut == 0) {
      tag.shortcut.reset();
    } else {
      TRY(check_shortcut(conn, *request.shortcut, request.id));
      tag.shortcut = *request.shortcut;
    }
  }
  if (request.sort_order) tag.sort_order = *request.sort_order;
  tag.updated_ms = static_cast<std::int64_t>(now_ms());
  TRY(conn.execute(ColumnValues(tag).without({"id", "created_ms"}).update("shot_tags", "id=?1", {request.id})));
  return get_tag(conn, request.id);
}

DbResult<TagDeleteReport> delete_tag(CaseConnection& conn, std::int64_t tag_id) {
  TRY(get_tag(conn, tag_id));
  Transaction tx = TRY(Transaction::begin(conn));
  // The shots must be collected before the delete, because the links that name them go with the
  // tag.
  const std::vector<std::int64_t> shots =
      TRY(conn.query<std::int64_t>("SELECT shot_id FROM shot_tag_links WHERE tag_id = ?1", {tag_id}, id_from_row));
  TRY(conn.execute("DELETE FROM shot_tags WHERE id = ?1", {tag_id}));
  TagDeleteReport report;
  report.unlinked = static_cast<std::int64_t>(shots.size());
  // A shot that keeps another primary, or has no links left, is not counted: of 5 shots carrying
  // the tag, 2 that had it as primary among other tags give unlinked 5 and repinned 2.
  for (std::int64_t shot : shots)
    if (TRY(repin_primary_tag(conn, shot))) ++report.repinned;
  TRY(tx.commit());
  return report;
}

DbResult<std::vector<TagWithCount>> reorder_tags(CaseConnection& conn, const std::vector<std::int64_t>& ids) {
  Transaction tx = TRY(Transaction::begin(conn));
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  // For {7, 3, 7} tag 7 gets 10, tag 3 gets 20, then 7 gets 30 and sorts after 3. Tags not listed
  // keep their old sort_order and may fall between the listed ones.
  for (std::size_t i = 0; i < ids.size(); ++i)
    TRY(conn.execute("UPDATE shot_tags SET sort_order=?2, updated_ms=?3 WHERE id=?1",
                     {ids[i], static_cast<std::int64_t>((i + 1) * 10), now}));
  TRY(tx.commit());
  return list_tags(conn);
}

}  // namespace vellicor
