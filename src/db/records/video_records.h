// Video and VideoFile: a logical video of a project and one physical source
// file of it, as held in memory and exchanged as JSON (reading and writing
// rules: record_json.h). VideoFilePatch: a partial update of one file row.
//
// Reading failures name "struct Video" / "struct VideoFile" (array form:
// "struct Video with 12 elements", "struct VideoFile with 25 elements") and
// "struct VideoFilePatch".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/records/record_json.h"

namespace vellicor {

struct VideoFile {
  std::int64_t id = 0;
  std::string video_id;
  std::int64_t seq_index = 0;
  std::string file_name;
  std::string origin_filepath;    // absolute path of the external source
  std::string in_case_file_name;  // name of the copy in the case's videos folder; empty when none
  std::optional<std::int64_t> size_bytes;
  std::string hash;  // lowercase hex SHA-256; empty when not computed
  std::optional<std::int64_t> hash_ms;
  std::string creation_time;
  std::optional<std::int64_t> modified_ms;
  std::optional<std::int64_t> file_created_ms;
  std::string location;
  std::string embedded_location;
  std::optional<double> duration;
  std::optional<double> bitrate;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::string codec;
  std::string container;
  std::string suggested_processing;
  std::string actual_processing;
  std::string transcoded_path;  // empty when there is no playback copy
  std::optional<std::int64_t> transcoded_ms;
  std::int64_t created_ms = 0;
};

struct Video {
  std::string id;
  std::string project_id;
  std::string kind = "video";  // "video" or "images"; left out when reading: "video"
  std::int64_t sort_seq = 0;
  std::string name;
  std::string meaning;
  std::string aspect_ratio;
  std::string resolution;
  double position = 0;  // seconds
  bool done = false;
  std::int64_t added_ms = 0;
  std::vector<VideoFile> files;  // ascending seq_index
};

// A numeric column of a patch: absent = untouched; nullopt inside = set NULL.
template <class T>
using PatchValue = std::optional<std::optional<T>>;

// Twenty optional columns of a video_files row, in the order the UPDATE lists
// them. The JSON reader reads null like an absent key, so it never produces
// the "set NULL" state; code may.
struct VideoFilePatch {
  PatchValue<std::int64_t> size_bytes;
  std::optional<std::string> hash;
  PatchValue<std::int64_t> hash_ms;
  std::optional<std::string> creation_time;
  PatchValue<std::int64_t> modified_ms;
  PatchValue<std::int64_t> file_created_ms;
  std::optional<std::string> location;
  std::optional<std::string> embedded_location;
  PatchValue<double> duration;
  PatchValue<double> bitrate;
  PatchValue<std::int64_t> width;
  PatchValue<std::int64_t> height;
  std::optional<std::string> codec;
  std::optional<std::string> container;
  std::optional<std::string> suggested_processing;
  std::optional<std::string> actual_processing;
  std::optional<std::string> origin_filepath;
  std::optional<std::string> in_case_file_name;
  std::optional<std::string> transcoded_path;
  PatchValue<std::int64_t> transcoded_ms;
};

template <>
struct RecordSchema<VideoFile> {
  static constexpr std::string_view name = "VideoFile";
  static std::span<const FieldSpec<VideoFile>> fields();
};
template <>
struct RecordSchema<Video> {
  static constexpr std::string_view name = "Video";
  static std::span<const FieldSpec<Video>> fields();
};
template <>
struct RecordSchema<VideoFilePatch> {
  static constexpr std::string_view name = "VideoFilePatch";
  static std::span<const FieldSpec<VideoFilePatch>> fields();
};

}  // namespace vellicor
