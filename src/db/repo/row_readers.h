// Row readers of the case database: each maps the current row of a query,
// taking its columns by position with the reading rules of db/connection.h
// (Row), to a value. A column that its rule does not accept fails the row
// with the database layer's type text; list reads (CaseConnection::query)
// stop at the first failing row.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "db/connection.h"
#include "db/records/note_records.h"
#include "db/records/project_records.h"
#include "db/records/video_records.h"

namespace vellicor {

// Select lists, in the column order of the mappers below.
inline constexpr const char* kProjectColumns =
    "id,case_id,name,current_video_id,work_dir,screenshot_dir,out_dir,scale_counter,video_sort,setting,annotate,"
    "dedup,remark,created_ms,updated_ms";
inline constexpr const char* kVideoColumns =
    "id,project_id,COALESCE(kind,'video'),sort_seq,name,meaning,aspect_ratio,resolution,position,done,added_ms";
inline constexpr const char* kVideoFileColumns =
    "id,video_id,seq_index,file_name,size_bytes,hash,hash_ms,creation_time,file_created_ms,location,"
    "embedded_location,duration,bitrate,width,height,codec,container,suggested_processing,actual_processing,"
    "origin_filepath,in_case_file_name,created_ms,modified_ms,transcoded_path,transcoded_ms";

// Record mappers; the project's videos and the video's files start empty.
DbResult<Project> project_from_row(const Row& row);
DbResult<Video> video_from_row(const Row& row);
DbResult<VideoFile> video_file_from_row(const Row& row);
// "id,case_id,note_date,author,content,created_ms,updated_ms"
DbResult<CaseNote> case_note_from_row(const Row& row);

// Generic rows.
using TextPair = std::pair<std::string, std::string>;
using IdTextPair = std::tuple<std::int64_t, std::string, std::string>;
using IntTriple = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
DbResult<TextPair> text_pair_from_row(const Row& row);        // text, text
DbResult<IdTextPair> id_text_pair_from_row(const Row& row);   // integer, text, text
DbResult<IntTriple> int_triple_from_row(const Row& row);      // integer, integer, integer
DbResult<std::int64_t> id_from_row(const Row& row);           // integer
// (video id, tag id): text, integer.
DbResult<std::pair<std::string, std::int64_t>> video_category_from_row(const Row& row);
// integer, integer: e.g. (tag id, link creation time).
using IntPair = std::pair<std::int64_t, std::int64_t>;
DbResult<IntPair> int_pair_from_row(const Row& row);

// The healing row: id (integer), origin_filepath, in_case_file_name,
// file_name (texts).
struct VideoFilePaths {
  std::int64_t id = 0;
  std::string origin_filepath;
  std::string in_case_file_name;
  std::string file_name;
};
DbResult<VideoFilePaths> video_file_paths_from_row(const Row& row);

}  // namespace vellicor
