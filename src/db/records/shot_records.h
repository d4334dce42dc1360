// The records of shots and of what hangs on them (reading and writing rules:
// record_json.h):
//   Shot           read (argument of shot_upsert) and written; 19 keys, the
//                  last three (videoName, videoId, logicalTime) derived when
//                  shots are loaded, never stored.
//   ShotNoteInput  read only ("struct ShotNoteInput", 5 elements).
//   ShotNote, ShotTagSet, Tag, TagWithCount, ShotAnnotation: written only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/records/record_json.h"

namespace vellicor {

struct Shot {
  std::int64_t id = 0;
  std::int64_t file_id = 0;
  std::string rel_path;  // case-relative, "/" separators; unique in the case
  std::optional<std::string> thumb_rel_path;
  std::string name;
  std::optional<double> time_secs;
  std::optional<std::string> voice_rel_path;
  std::optional<std::int64_t> voice_ms;
  std::optional<json> layout;
  std::optional<json> wm_fixed;
  std::optional<json> wm_applied;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
  std::int64_t featured = 0;  // 1 for a key shot
  std::string focus_purpose;
  std::string focus_note;
  std::string video_name;   // derived
  std::string video_id;     // derived; empty when the file has none
  double logical_time = 0;  // derived: time_secs plus the durations of earlier files
};

struct ShotNote {
  std::int64_t id = 0;
  std::int64_t shot_id = 0;
  std::string kind;     // "caption" or "note"
  std::string purpose;  // "evidence", "cross", "demo" or "internal"
  std::string body;
  std::string author;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
};

struct ShotTagSet {
  std::int64_t shot_id = 0;
  std::vector<std::int64_t> tag_ids;  // link order
  std::optional<std::int64_t> primary_tag_id;
};

struct ShotNoteInput {
  std::optional<std::int64_t> id;  // none: a new note
  std::int64_t shot_id = 0;
  std::string body;
  std::optional<std::string> purpose;
  std::optional<std::string> author;
};

struct Tag {
  std::int64_t id = 0;
  std::string name;       // short name, unique without regard to ASCII case
  std::string name_long;  // formal name; may be empty
  std::string color;
  std::optional<std::int64_t> shortcut;
  std::int64_t sort_order = 0;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
};

// A Tag and the number of its shot links; written as the eight Tag keys
// followed by "shotCount".
struct TagWithCount : Tag {
  std::int64_t shot_count = 0;
};

struct ShotAnnotation {
  std::int64_t shot_id = 0;
  std::int64_t v = 1;
  json items = json::array();
  std::int64_t updated_ms = 0;  // 0 when the shot has no stored document
};

template <>
struct RecordSchema<Shot> {
  static constexpr std::string_view name = "Shot";
  static std::span<const FieldSpec<Shot>> fields();
};
template <>
struct RecordSchema<ShotNote> {
  static constexpr std::string_view name = "ShotNote";
  static std::span<const FieldSpec<ShotNote>> fields();
};
template <>
struct RecordSchema<ShotTagSet> {
  static constexpr std::string_view name = "ShotTagSet";
  static std::span<const FieldSpec<ShotTagSet>> fields();
};
template <>
struct RecordSchema<ShotNoteInput> {
  static constexpr std::string_view name = "ShotNoteInput";
  static std::span<const FieldSpec<ShotNoteInput>> fields();
};
template <>
struct RecordSchema<Tag> {
  static constexpr std::string_view name = "Tag";
  static std::span<const FieldSpec<Tag>> fields();
};
template <>
struct RecordSchema<TagWithCount> {
  static constexpr std::string_view name = "TagWithCount";
  static std::span<const FieldSpec<TagWithCount>> fields();
};
template <>
struct RecordSchema<ShotAnnotation> {
  static constexpr std::string_view name = "ShotAnnotation";
  static std::span<const FieldSpec<ShotAnnotation>> fields();
};

}  // namespace vellicor
