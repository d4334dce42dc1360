/*
 * Reads the tag dictionary and a shot's links, and holds the checks and the primary-mark repair
 * that the writing code calls before or after its own statements. Names are trimmed and measured
 * in Unicode characters, not bytes. The lookups count matching rows, and repin_primary_tag is the
 * one function here that writes. It opens no transaction, so its update belongs to whatever
 * transaction the caller has open.
 */
#include "db/repo/shots/tag_repo.h"

#include "db/records/record_columns.h"
#include "db/repo/repo_error.h"
#include "db/repo/row_readers.h"
#include "text/white_space.h"

namespace vellicor {
namespace {

// The Unicode scalar values of valid UTF-8 text.
std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, its low bits start the value, and each following
    // byte adds six bits. For E4 B8 AD the length is 3: 0x4, then 0x138, then 0x4E2D.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // The second bound keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

// Characters outside these ranges, such as the full stop U+3002, count only towards the total
// length.
bool is_counted_chinese(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Meant for COUNT(*) statements, which give one row even when nothing matches.
DbResult<std::int64_t> count(CaseConnection& conn, const std::string& sql, const SqlParams& params) {
  return conn.query_row<std::int64_t>(sql, params, id_from_row);
}

}  // namespace

DbResult<std::vector<TagWithCount>> list_tags(CaseConnection& conn) {
  return conn.query<TagWithCount>(
      "SELECT " + select_list<TagWithCount>("t.") + " FROM shot_tags t ORDER BY t.sort_order, t.id", {},
      record_from_row<TagWithCount>);
}

DbResult<Tag> get_tag(CaseConnection& conn, std::int64_t tag_id) {
  // An optional query keeps "no such tag" apart from a failed read, which TRY passes on with its
  // own message.
  std::optional<Tag> tag = TRY(conn.query_optional<Tag>(
      "SELECT " + select_list<Tag>() + " FROM shot_tags WHERE id = ?1", {tag_id}, record_from_row<Tag>));
  if (!tag) return err(repo_err_str("TAG.NOT_FOUND", "标签不存在"));
  return std::move(*tag);
}

DbStatus ensure_tag_exists(CaseConnection& conn, std::int64_t tag_id) {
  if (TRY(count(conn, "SELECT COUNT(*) FROM shot_tags WHERE id = ?1", {tag_id})) == 0)
    return err(repo_err("TAG.NOT_FOUND", "标签不存在：" + std::to_string(tag_id)));
  return {};
}

DbResult<std::string> validate_tag_name(const std::string& name) {
  const std::string_view trimmed = trim_white_space(name);
  if (trimmed.empty()) return err(repo_err_str("TAG.NAME_EMPTY", "标签短名不能为空"));
  const std::vector<char32_t> chars = code_points(trimmed);
  std::size_t chinese = 0;
  for (char32_t c : chars) chinese += is_counted_chinese(c) ? 1 : 0;
  // Both limits apply together, this one first: 6 Chinese characters with 10 letters make 16 and
  // pass, an eleventh letter fails the total, and 7 Chinese characters fail here whatever the
  // length.
  if (chinese > 6) return err(repo_err_str("TAG.NAME_TOO_LONG", "标签短名最多 6 个中文字符"));
  if (chars.size() > 16) return err(repo_err_str("TAG.NAME_TOO_LONG", "标签短名最多 16 个字符"));
  return std::string(trimmed);
}

DbResult<std::string> validate_tag_name_long(const std::string& name_long) {
  const std::string_view trimmed = trim_white_space(name_long);
  if (code_points(trimmed).size() > 48) return err(repo_err_str("TAG.NAME_TOO_LONG", "标签正式名最长 48 个字符"));
  return std::string(trimmed);
}

DbResult<bool> tag_name_taken(CaseConnection& conn, const std::string& name, std::optional<std::int64_t> except) {
  // The -1 stands for "exclude nothing" and relies on no tag having that id. Binding NULL instead
  // would make id <> ?2 NULL for each row, so every name would look free.
  return TRY(count(conn, "SELECT COUNT(*) FROM shot_tags WHERE name = ?1 COLLATE NOCASE AND id <> ?2",
                   {name, except.value_or(-1)})) > 0;
}

DbResult<bool> tag_shortcut_taken(CaseConnection& conn, std::int64_t shortcut, std::optional<std::int64_t> except) {
  return TRY(count(conn, "SELECT COUNT(*) FROM shot_tags WHERE shortcut = ?1 AND id <> ?2",
                   {shortcut, except.value_or(-1)})) > 0;
}

DbResult<ShotTagSet> list_shot_tag_links(CaseConnection& conn, std::int64_t shot_id) {
  const std::vector<IntPair> links = TRY(conn.query<IntPair>(
      "SELECT tag_id, is_primary FROM shot_tag_links\n         WHERE shot_id = ?1 ORDER BY created_ms, tag_id",
      {shot_id}, int_pair_from_row));
  ShotTagSet set;
  set.shot_id = shot_id;
  for (const auto& [tag, primary] : links) {
    set.tag_ids.push_back(tag);
    if (primary == 1) set.primary_tag_id = tag;
  }
  return set;
}

// Callers run this after changing links. It looks for an existing mark first, so calling it again
// on the same shot changes nothing and answers false.
DbResult<bool> repin_primary_tag(CaseConnection& conn, std::int64_t shot_id) {
  if (TRY(count(conn, "SELECT COUNT(*) FROM shot_tag_links WHERE shot_id=?1 AND is_primary=1", {shot_id})) > 0)
    return false;
  // Tags linked in one call share created_ms, so sort_order often decides. If tag 3 (sort_order
  // 20) and tag 8 (sort_order 10) were linked together, 8 is chosen although list_shot_tag_links
  // lists 3 first.
  auto chosen = conn.query_optional<std::int64_t>(
      "SELECT l.tag_id FROM shot_tag_links l\n"
      "         JOIN shot_tags t ON t.id = l.tag_id\n"
      "         WHERE l.shot_id = ?1\n"
      "         ORDER BY l.created_ms, t.sort_order, t.id LIMIT 1",
      {shot_id}, id_from_row);
  if (!chosen.ok() || !chosen.value()) return false;
  TRY(conn.execute("UPDATE shot_tag_links SET is_primary=1, updated_ms=?3 WHERE shot_id=?1 AND tag_id=?2",
                   {shot_id, *chosen.value(), static_cast<std::int64_t>(now_ms())}));
  return true;
}

}  // namespace vellicor
