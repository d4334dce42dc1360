/*
 * Maintains the links between shots and tags and the single primary mark among a shot's links. The
 * writers validate ids, open a Transaction and change the rows; a failed TRY returns before
 * commit, so a half-done change is not kept. Where links are added or removed without a named
 * primary, repin_primary_tag runs last, because it has to see the final set of links. The two
 * single-shot writers answer by re-reading the stored links, the batch writers answer counts, and
 * shot_tag_map folds sorted link rows into one set per shot.
 */
#include "db/repo/shots/shot_tag_repo.h"

#include <algorithm>

#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"
#include "db/repo/shots/shot_repo.h"
#include "db/repo/shots/tag_repo.h"

namespace vellicor {
namespace {

std::string placeholder(std::size_t n) { return "?" + std::to_string(n); }

}  // namespace

DbResult<ShotTagSet> set_shot_tags(CaseConnection& conn, std::int64_t shot_id, const std::vector<std::int64_t>& tag_ids,
                                   std::optional<std::int64_t> primary_tag_id) {
  TRY(ensure_shot_exists(conn, shot_id));
  for (std::int64_t tag : tag_ids) TRY(ensure_tag_exists(conn, tag));
  if (primary_tag_id && std::find(tag_ids.begin(), tag_ids.end(), *primary_tag_id) == tag_ids.end())
    return err(
        repo_err("TAG.PRIMARY_INVALID", "主分类 " + std::to_string(*primary_tag_id) + " 不在该截图的标签集合内"));
  // Both the old primary and the old link times must be read before the DELETE below, which erases
  // them.
  const std::optional<std::int64_t> previous = TRY(list_shot_tag_links(conn, shot_id)).primary_tag_id;
  const std::vector<IntPair> created = TRY(conn.query<IntPair>(
      "SELECT tag_id, created_ms FROM shot_tag_links WHERE shot_id = ?1", {shot_id}, int_pair_from_row));

  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  Transaction tx = TRY(Transaction::begin(conn));
  TRY(conn.execute("DELETE FROM shot_tag_links WHERE shot_id = ?1", {shot_id}));
  // Links go in unmarked, and one of them is marked afterwards. A tag that was linked before takes
  // its old created_ms back, which keeps its place in the link order and in the choice made by
  // repin_primary_tag; updated_ms is new for each link.
  for (std::int64_t tag : tag_ids) {
    std::int64_t created_ms = now;
    for (const auto& [linked, ms] : created)
      if (linked == tag) {
        created_ms = ms;
        break;
      }
    TRY(conn.execute(
        "INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES (?1,?2,0,?3,?4)",
        {shot_id, tag, created_ms, now}));
  }
  std::optional<std::int64_t> primary = primary_tag_id;
  // With no primary requested, the old one survives only if it is still in the list: previous 7
  // with tag_ids {3, 7} keeps 7, while {3, 5} leaves the choice to repin_primary_tag.
  if (!primary && previous && std::find(tag_ids.begin(), tag_ids.end(), *previous) != tag_ids.end()) primary = previous;
  if (primary) {
    TRY(conn.execute("UPDATE shot_tag_links SET is_primary=1, updated_ms=?3 WHERE shot_id=?1 AND tag_id=?2",
                     {shot_id, *primary, now}));
  } else {
    // No link is marked at this point, so the earliest one gets the mark. With an empty tag_ids
    // there is no link left and nothing is marked.
    TRY(repin_primary_tag(conn, shot_id));
  }
  TRY(tx.commit());
  return list_shot_tag_links(conn, shot_id);
}

DbResult<ShotTagSet> set_primary_shot_tag(CaseConnection& conn, std::int64_t shot_id, std::int64_t tag_id) {
  TRY(ensure_shot_exists(conn, shot_id));
  TRY(ensure_tag_exists(conn, tag_id));
  // The later UPDATE would match no row for an unlinked tag, after the old mark had already been
  // cleared, so the link is required up front.
  if (TRY(conn.query_row<std::int64_t>("SELECT COUNT(*) FROM shot_tag_links WHERE shot_id=?1 AND tag_id=?2",
                                       {shot_id, tag_id}, id_from_row)) == 0)
    return err(repo_err_str("TAG.PRIMARY_INVALID", "该标签还没打在这张截图上，先打标再设主分类"));
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  Transaction tx = TRY(Transaction::begin(conn));
  // Clearing has to come before marking: run the other way round, this statement would also match
  // the link just marked and leave the shot without a primary.
  TRY(conn.execute("UPDATE shot_tag_links SET is_primary=0, updated_ms=?2 WHERE shot_id=?1 AND is_primary=1",
                   {shot_id, now}));
  TRY(conn.execute("UPDATE shot_tag_links SET is_primary=1, updated_ms=?3 WHERE shot_id=?1 AND tag_id=?2",
                   {shot_id, tag_id, now}));
  TRY(tx.commit());
  return list_shot_tag_links(conn, shot_id);
}

DbResult<ShotTagApplyResult> apply_shot_tags(CaseConnection& conn, const std::vector<std::int64_t>& shot_ids,
                                             const std::vector<std::int64_t>& add_tag_ids,
                                             const std::vector<std::int64_t>& remove_tag_ids) {
  for (std::int64_t tag : add_tag_ids) TRY(ensure_tag_exists(conn, tag));
  const std::int64_t now = static_cast<std::int64_t>(now_ms());
  Transaction tx = TRY(Transaction::begin(conn));
  ShotTagApplyResult result;
  // Without shots the INSERT below would have an empty VALUES list, which is not valid SQL.
  // Unknown add tags have already been reported by then.
  if (shot_ids.empty()) {
    TRY(tx.commit());
    return result;
  }
  for (std::int64_t shot : shot_ids) TRY(ensure_shot_exists(conn, shot));

  if (!add_tag_ids.empty()) {
    std::string sql = "INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES ";
    SqlParams params;
    // Pair k owns four parameters, 4k+1 to 4k+4: the first pair uses ?1 to ?4, the second ?5 to
    // ?8. The values must be appended to params in the same order as the placeholders.
    std::size_t k = 0;
    for (std::int64_t shot : shot_ids)
      for (std::int64_t tag : add_tag_ids) {
        if (k > 0) sql += ",";
        sql += "(" + placeholder(4 * k + 1) + "," + placeholder(4 * k + 2) + ",0," + placeholder(4 * k + 3) + "," +
               placeholder(4 * k + 4) + ")";
        params.insert(params.end(), {shot, tag, now, now});
        ++k;
      }
    // Existing links keep their times and their primary mark, and a pair repeated within the
    // request is dropped the same way instead of failing.
    sql += " ON CONFLICT(shot_id,tag_id) DO NOTHING";
    result.added = TRY(conn.execute(sql, params));
  }
  // Removal follows the insert, so a tag given in both lists ends up unlinked.
  if (!remove_tag_ids.empty()) {
    std::string sql = "DELETE FROM shot_tag_links WHERE shot_id=?1 AND tag_id IN (";
    // Numbering starts at ?2 because ?1 is the shot; three tags give ?2,?3,?4. The text is built
    // once and only the parameters change from shot to shot.
    for (std::size_t i = 0; i < remove_tag_ids.size(); ++i) sql += (i > 0 ? "," : "") + placeholder(i + 2);
    sql += ")";
    for (std::int64_t shot : shot_ids) {
      SqlParams params{shot};
      for (std::int64_t tag : remove_tag_ids) params.emplace_back(tag);
      result.removed += TRY(conn.execute(sql, params));
    }
  }
  const auto shots = static_cast<std::int64_t>(shot_ids.size());
  // Requested pairs minus rows changed. For 2 shots and 3 add tags with 4 rows inserted, 6 - 4 = 2
  // are skipped; removals are counted alike and added on.
  result.skipped = (shots * static_cast<std::int64_t>(add_tag_ids.size()) - result.added) +
                   (shots * static_cast<std::int64_t>(remove_tag_ids.size()) - result.removed);
  // This covers shots whose primary was removed as well as shots that got their first links, since
  // added links start unmarked. A shot listed twice counts once, because the second call finds the
  // mark.
  for (std::int64_t shot : shot_ids)
    if (TRY(repin_primary_tag(conn, shot))) ++result.repinned;
  TRY(tx.commit());
  return result;
}

// No re-pinning is needed, as no link of these shots remains. An unknown id late in the list also
// undoes the deletions made before it.
DbResult<std::int64_t> clear_shot_tags(CaseConnection& conn, const std::vector<std::int64_t>& shot_ids) {
  Transaction tx = TRY(Transaction::begin(conn));
  std::int64_t cleared = 0;
  for (std::int64_t shot : shot_ids) {
    TRY(ensure_shot_exists(conn, shot));
    cleared += TRY(conn.execute("DELETE FROM shot_tag_links WHERE shot_id = ?1", {shot}));
  }
  TRY(tx.commit());
  return cleared;
}

DbResult<std::vector<ShotTagSet>> shot_tag_map(CaseConnection& conn, const std::vector<std::string>& project_ids) {
  const std::string select =
      "SELECT l.shot_id, l.tag_id, l.is_primary FROM shot_tag_links l JOIN shots s ON s.id = l.shot_id "
      "JOIN video_files vf ON vf.id = s.file_id JOIN videos v ON v.id = vf.video_id ";
  std::vector<IntTriple> rows;
  if (project_ids.empty()) {
    rows = TRY(conn.query<IntTriple>(select + "ORDER BY l.shot_id, l.created_ms, l.tag_id", {}, int_triple_from_row));
  } else {
    // The ids travel as one JSON array parameter that json_each unpacks, so the statement text
    // does not depend on how many projects are asked for.
    rows = TRY(conn.query<IntTriple>(select +
                                         "JOIN projects p ON p.id = v.project_id WHERE p.id IN "
                                         "(SELECT value FROM json_each(?1)) ORDER BY l.shot_id, l.created_ms, l.tag_id",
                                     {json(project_ids).dump()}, int_triple_from_row));
  }
  std::vector<ShotTagSet> sets;
  for (const auto& [shot, tag, primary] : rows) {
    // Relies on the ORDER BY shot_id, which puts a shot's rows side by side. Rows (4,1,0),
    // (4,2,1), (9,1,1) give shot 4 with tags 1, 2 and primary 2, then shot 9 with tag 1 as
    // primary.
    if (sets.empty() || sets.back().shot_id != shot) sets.push_back(ShotTagSet{shot, {}, std::nullopt});
    sets.back().tag_ids.push_back(tag);
    if (primary == 1) sets.back().primary_tag_id = tag;
  }
  return sets;
}

}  // namespace vellicor
