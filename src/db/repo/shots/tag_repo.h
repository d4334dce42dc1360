// The tag dictionary of the open case (shot_tags) and the tag links of shots
// (shot_tag_links): reads and the checks the tag commands run before they
// write. Each operation takes the connection its caller holds; failures are
// the database layer's message or a coded text (repo_error.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// Every tag by sort_order, then id, each with its number of links.
DbResult<std::vector<TagWithCount>> list_tags(CaseConnection& conn);

// The tag; "TAG.NOT_FOUND|标签不存在" when there is none.
DbResult<Tag> get_tag(CaseConnection& conn, std::int64_t tag_id);

// "TAG.NOT_FOUND|标签不存在：ID" when no tag has the id.
DbStatus ensure_tag_exists(CaseConnection& conn, std::int64_t tag_id);

// The short name trimmed of Unicode White_Space; fails with
// "TAG.NAME_EMPTY|标签短名不能为空" when nothing is left, then
// "TAG.NAME_TOO_LONG|标签短名最多 6 个中文字符" for more than 6 characters of
// U+3400..U+4DBF, U+4E00..U+9FFF, U+F900..U+FAFF, then
// "TAG.NAME_TOO_LONG|标签短名最多 16 个字符" for more than 16 characters.
DbResult<std::string> validate_tag_name(const std::string& name);

// The formal name trimmed (may be empty); more than 48 characters fail with
// "TAG.NAME_TOO_LONG|标签正式名最长 48 个字符".
DbResult<std::string> validate_tag_name_long(const std::string& name_long);

// Whether another tag (not `except`) has the name, ASCII letters compared
// without case.
DbResult<bool> tag_name_taken(CaseConnection& conn, const std::string& name, std::optional<std::int64_t> except);
// Whether another tag (not `except`) has the shortcut.
DbResult<bool> tag_shortcut_taken(CaseConnection& conn, std::int64_t shortcut, std::optional<std::int64_t> except);

// The shot's links from the earliest (ties by tag id) and its primary tag;
// empty for a shot without links or an unknown id.
DbResult<ShotTagSet> list_shot_tag_links(CaseConnection& conn, std::int64_t shot_id);

// When the shot has links but none is primary: marks the earliest (ties by
// the tag's sort_order, then id) primary, stamps its updated_ms and answers
// true. Answers false, changing nothing, when a primary link exists or the
// shot has no link. Never clears or moves a mark.
DbResult<bool> repin_primary_tag(CaseConnection& conn, std::int64_t shot_id);

}  // namespace vellicor
