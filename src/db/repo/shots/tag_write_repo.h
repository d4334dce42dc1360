// Changes to the tag dictionary of the open case (shot_tags). Failures are
// coded texts (repo_error.h) as listed, or the database layer's message.
//
// Rules shared by create and update: the short and formal names go through
// validate_tag_name / validate_tag_name_long (tag_repo.h); a shortcut outside
// 1..9 fails with "TAG.SHORTCUT_TAKEN|快捷键只能是 1-9，收到 N", one held by
// another tag with "TAG.SHORTCUT_TAKEN|快捷键 N 已被占用"; a short name that
// another tag has (ASCII case ignored) with "TAG.NAME_DUPLICATE|标签「NAME」已存在"
// (the trimmed name of the request). Every check runs before the one write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

struct TagCreate {
  std::string name;
  std::optional<std::string> name_long;
  std::optional<std::string> color;  // stored as given
  std::optional<std::int64_t> shortcut;
};

// Checks in the order name, formal name, shortcut, duplicate name; inserts
// the tag 10 above the highest sort_order (10 in an empty dictionary) with
// created_ms = updated_ms = now and answers it.
DbResult<Tag> create_tag(CaseConnection& conn, const TagCreate& request);

struct TagUpdate {
  std::int64_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> name_long;
  std::optional<std::string> color;
  std::optional<std::int64_t> shortcut;  // 0 removes the shortcut
  std::optional<std::int64_t> sort_order;
};

// "TAG.NOT_FOUND|标签不存在" for an unknown id; then checks name (with the
// duplicate check), formal name and shortcut in that order; writes every
// column with updated_ms = now and answers the tag.
DbResult<Tag> update_tag(CaseConnection& conn, const TagUpdate& request);

struct TagDeleteReport {
  std::int64_t unlinked = 0;  // shots that carried the tag
  std::int64_t repinned = 0;  // of those, the shots given a new primary tag
};

// "TAG.NOT_FOUND|标签不存在" for an unknown id; otherwise deletes the tag with
// its links and video-category entries and re-pins the primary tag of every
// shot that carried it, in one transaction (all or nothing).
DbResult<TagDeleteReport> delete_tag(CaseConnection& conn, std::int64_t tag_id);

// Gives the listed tags sort_order 10, 20, 30 ... in list order (a repeated
// id keeps its last position; unknown ids change nothing) in one
// transaction, then answers list_tags.
DbResult<std::vector<TagWithCount>> reorder_tags(CaseConnection& conn, const std::vector<std::int64_t>& ids);

}  // namespace vellicor
