// Writing the logical videos of a project: storing a video with its whole
// file list, deleting a video, ordering a project's videos and changing one
// attribute of a video. Every operation takes the connection its caller
// holds (with_case_db); failures are the database layer's message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/shot_records.h"
#include "db/records/video_records.h"

namespace vellicor {

// The position each listed file is stored at, in list order: the file's
// seqIndex when it is not 0, otherwise its index in the list (from 0). A
// negative seqIndex is kept; two files with one position address one row.
std::vector<std::int64_t> listed_file_positions(const Video& video);

// The shots of the video's stored files whose position is not among
// positions (positions must not be empty). Changes nothing.
DbResult<std::vector<Shot>> list_dropped_file_shots(CaseConnection& conn, const std::string& video_id,
                                                    const std::vector<std::int64_t>& positions);

// Stores the video and its files in one transaction (BEGIN DEFERRED ...
// COMMIT; any failure rolls back and answers its message):
//   - a new id takes the next free sort_seq of project_id (0 in an empty
//     project, also when that query fails); an existing one takes
//     video.sort_seq and keeps its project and kind;
//   - an empty kind is stored as "video"; added_ms and every new file's
//     created_ms of 0 or less become saved_ms;
//   - each file is upserted at its position (positions, in list order); an
//     existing row keeps its id, its shots and its created_ms;
//   - when positions is not empty the video's other file rows are deleted,
//     with their shots and what hangs on them (the schema's cascades). No
//     file on disk is touched.
DbStatus save_video(CaseConnection& conn, const std::string& project_id, const Video& video,
                    const std::vector<std::int64_t>& positions, std::int64_t saved_ms);

// The non-empty in-case copy names of the video's files, in the database's
// order.
DbResult<std::vector<std::string>> list_in_case_copy_names(CaseConnection& conn, const std::string& video_id);

// Deletes the video row; its files, their shots and trust marks and its
// categories go with it. An unknown id deletes nothing and succeeds.
DbStatus delete_video(CaseConnection& conn, const std::string& video_id);

// In one transaction: each listed video of the project takes its index in
// the list (the last one when listed twice); an id that is no video of the
// project changes nothing and its index stays unused. The videos left out
// follow the listed ones, taking the list's length, +1, ... in their earlier
// order (sort_seq, then id). So any list succeeds, whatever places the
// videos held before (a state where left-out videos hold negative places
// heals). A failing statement rolls everything back and answers the
// database's message.
DbStatus reorder_videos(CaseConnection& conn, const std::string& project_id, const std::vector<std::string>& video_ids);

enum class VideoAttribute { Name, Position, Done };

// Sets one column of the video row (name as given, position in seconds,
// done as 1 or 0); answers whether a row changed.
DbResult<bool> set_video_attribute(CaseConnection& conn, const std::string& video_id, VideoAttribute attribute,
                                   const SqlParam& value);

}  // namespace vellicor
