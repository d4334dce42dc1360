// Assignment of dictionary tags to shots (shot_tag_links). After each write
// every shot it touched that still has links has exactly one primary link;
// the four writes run in one deferred transaction each and roll back on any
// failure. Failures are coded texts (repo_error.h) as listed, or the
// database layer's message:
//   "SHOT.NOT_FOUND|截图不存在：ID"  a shot id that names no shot
//   "TAG.NOT_FOUND|标签不存在：ID"   a tag id that names no tag
//   "TAG.PRIMARY_INVALID|..."        a primary that is not among the tags
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"

namespace vellicor {

// Replaces the shot's links by tag_ids (links that stay keep their
// created_ms, new ones get now). Primary: primary_tag_id (which must be among
// tag_ids, else "TAG.PRIMARY_INVALID|主分类 ID 不在该截图的标签集合内"), else
// the previous primary when it stays, else repin_primary_tag. Checks the
// shot, then each tag, then the primary, before writing; a repeated tag id
// fails on the primary key. Answers the shot's links after the commit.
DbResult<ShotTagSet> set_shot_tags(CaseConnection& conn, std::int64_t shot_id, const std::vector<std::int64_t>& tag_ids,
                                   std::optional<std::int64_t> primary_tag_id);

// Moves the primary mark to tag_id, which must already be linked
// ("TAG.PRIMARY_INVALID|该标签还没打在这张截图上，先打标再设主分类").
DbResult<ShotTagSet> set_primary_shot_tag(CaseConnection& conn, std::int64_t shot_id, std::int64_t tag_id);

struct ShotTagApplyResult {
  std::int64_t added = 0;
  std::int64_t removed = 0;
  std::int64_t skipped = 0;
  std::int64_t repinned = 0;
};

// Adds every add tag to every shot (one multi-row insert; existing pairs are
// skipped), then removes the remove tags from every shot, then re-pins each
// listed shot. The add ids are checked before the transaction, the shots
// inside it before any write; remove ids are not checked. skipped counts the
// pairs (with repeats) that inserted or deleted nothing. Empty shot_ids
// writes nothing and answers zeros.
DbResult<ShotTagApplyResult> apply_shot_tags(CaseConnection& conn, const std::vector<std::int64_t>& shot_ids,
                                             const std::vector<std::int64_t>& add_tag_ids,
                                             const std::vector<std::int64_t>& remove_tag_ids);

// Removes every link of the shots, checking each shot just before its
// deletion; answers the number of links removed.
DbResult<std::int64_t> clear_shot_tags(CaseConnection& conn, const std::vector<std::int64_t>& shot_ids);

// The tag sets of the shots of the projects (every project when the list is
// empty), by shot id, each set's tags by link time, then tag id. Shots
// without links are left out.
DbResult<std::vector<ShotTagSet>> shot_tag_map(CaseConnection& conn, const std::vector<std::string>& project_ids);

}  // namespace vellicor
