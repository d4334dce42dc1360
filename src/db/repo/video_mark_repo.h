// What the page attaches to videos and their files beside shots: the
// categories of a video (tags of the case's tag list, table
// video_categories) and the trust marks of a physical file (named texts,
// table video_file_trust). Every operation takes the connection its caller
// holds (with_case_db); failures are the database layer's message.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/repo/row_readers.h"

namespace vellicor {

// (video id, tag id) of every category of the project's videos, in the
// database's order.
DbResult<std::vector<std::pair<std::string, std::int64_t>>> list_video_categories(CaseConnection& conn,
                                                                                  const std::string& project_id);

// Replaces the video's categories by tag_ids (a repeated id is stored once)
// in one transaction. A tag or video that does not exist fails on the
// foreign key while tag_ids is not empty; the video then keeps its former
// categories.
DbStatus replace_video_categories(CaseConnection& conn, const std::string& video_id,
                                  const std::vector<std::int64_t>& tag_ids);

// (file id, name, value) of every trust mark of the project's files, by
// name in byte order.
DbResult<std::vector<IdTextPair>> list_video_trust(CaseConnection& conn, const std::string& project_id);

// One statement, chosen by the trimmed (Unicode White_Space) texts: a blank
// name deletes every mark of the file; else a blank value deletes the mark
// of that name; else the mark is inserted with created_ms = updated_ms =
// now_ms, or, when the file has it, takes the new value and updated_ms.
// Writing for a file that does not exist fails on the foreign key.
DbStatus set_video_trust(CaseConnection& conn, std::int64_t file_id, const std::string& name, const std::string& value);

}  // namespace vellicor
