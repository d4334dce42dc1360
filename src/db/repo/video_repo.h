// Projects, logical videos and their physical files in the open case, and
// the stored paths of shots whose files were renamed. Every operation takes
// the connection its caller holds (with_case_db) and answers its value,
// nothing for a missing row, or the database layer's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/records/project_records.h"
#include "db/records/shot_records.h"
#include "db/records/video_records.h"

namespace vellicor {

// The project's videos by sort_seq, each with its files by seq_index.
DbResult<std::vector<Video>> list_project_videos(CaseConnection& conn, const std::string& project_id);

// One project with its videos; its folders as stored (case-relative; see
// resolve_project_dirs). Nothing when no row has the id.
DbResult<std::optional<Project>> get_project(CaseConnection& conn, const std::string& project_id);

// Every project of the table, whatever its case, in the database's order,
// with empty video lists.
DbResult<std::vector<Project>> list_all_projects(CaseConnection& conn);

// One video with its files by seq_index; nothing when no row has the id.
DbResult<std::optional<Video>> get_video(CaseConnection& conn, const std::string& video_id);

// The file (video_id, seq_index); nothing when there is none.
DbResult<std::optional<VideoFile>> get_video_file(CaseConnection& conn, const std::string& video_id,
                                                  std::int64_t seq_index);

// Writes the present fields of the patch (in its field order, as
// "column=?N" from ?3, joined by ","; a cleared numeric field writes NULL)
// into the file (video_id, seq_index), then answers the file as stored. An
// empty patch writes nothing and answers the stored file. Nothing when no
// row has that address.
DbResult<std::optional<VideoFile>> patch_video_file(CaseConnection& conn, const std::string& video_id,
                                                    std::int64_t seq_index, const VideoFilePatch& patch);

// The number of physical files of the video (0 for an unknown id).
DbResult<std::int64_t> count_video_files(CaseConnection& conn, const std::string& video_id);

// After the caller renamed the files on disk from old_base to new_base (the
// base name that precedes "@" in shot file names): rewrites rel_path,
// thumb_rel_path, voice_rel_path and name of every shot, stamping
// updated_ms, in one transaction. All or nothing: a failure rolls back and
// answers its text.
DbStatus update_renamed_shots(CaseConnection& conn, const std::vector<Shot>& shots, const std::string& old_base,
                              const std::string& new_base);

}  // namespace vellicor
