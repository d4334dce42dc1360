// Physical video files of the open case addressed by their id or re-pointed
// at a new source, and the lookup of a file by the path the page plays.
// Every operation takes the connection its caller holds (with_case_db);
// failures are the database layer's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/connection.h"
#include "db/records/video_records.h"

namespace vellicor {

// The file row with this id; no row fails with kNoRowsText.
DbResult<VideoFile> get_video_file_by_id(CaseConnection& conn, std::int64_t file_id);

// Overwrites the 21 data columns of the row with this id from file (its id,
// video id, position and creation time are not written; a missing nullable
// number writes NULL). Answers whether a row changed.
DbResult<bool> overwrite_video_file(CaseConnection& conn, std::int64_t file_id, const VideoFile& file);

// A file re-pointed at a new external source.
struct FileRelocation {
  std::string video_id;
  std::int64_t seq_index = 0;
  std::string new_path;   // stored as origin_filepath, unchanged
  std::string file_name;  // the last component of new_path
  std::string hash;
  std::int64_t hash_ms = 0;
  std::int64_t size_bytes = 0;
  std::optional<std::int64_t> file_created_ms;  // none stores NULL
  std::optional<std::int64_t> modified_ms;      // none stores NULL
};

// Writes file_name, hash, hash_ms, size_bytes, file_created_ms, modified_ms
// and origin_filepath of the file (video_id, seq_index) and empties its
// in_case_file_name; every other column stays. Answers whether a row
// changed.
DbResult<bool> relocate_video_file(CaseConnection& conn, const FileRelocation& relocation);

// Whether the case copies its videos into its folder: the first case_info
// row's copy_videos_to_case is not 0. Any failure (no row included) reads as
// false.
bool case_copies_videos(CaseConnection& conn);

// The id of the first video_files row (ascending id) whose path equals path,
// both with every backslash read as "/" and then compared byte for byte. A
// row's path is videos_dir, "/", in_case_file_name when copies is set and
// the name is not empty, otherwise its origin_filepath. Nothing when no row
// matches; a NULL or non-text path column fails with the type message.
DbResult<std::optional<std::int64_t>> find_video_file_id_by_path(CaseConnection& conn, const std::string& path,
                                                                 const std::string& videos_dir, bool copies);

}  // namespace vellicor
