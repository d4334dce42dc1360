/*
 * Defines the field tables that drive how shots, notes, tags and annotations are read, written and
 * selected. A table is built on the first call of its fields() and kept for the rest of the run,
 * so the returned span stays valid. Entry order sets the JSON key order, the meaning of array
 * positions and, where columns are named, the select list. An entry given only an expression is
 * filled from a query but names no stored column.
 */
#include "db/records/shot_records.h"

#include "db/records/record_columns.h"

namespace vellicor {
namespace {

// The derived columns of a shot; they refer to the shot row as `s`, so every
// query that reads shots names the table "shots s". The logical time is the
// shot's time plus the durations of the earlier files of its video.
constexpr std::string_view kShotVideoName =
    "(SELECT COALESCE(NULLIF(v2.name,''), vf2.file_name) FROM video_files vf2 JOIN videos v2 ON "
    "v2.id=vf2.video_id WHERE vf2.id=s.file_id) AS video_name";
constexpr std::string_view kShotVideoId =
    "COALESCE((SELECT video_id FROM video_files WHERE id=s.file_id),'') AS video_id";
// A missing part counts as 0, so one NULL does not turn the sum into NULL. With files of 10, 20
// and 30 seconds at seq_index 0, 1 and 2, a shot 5 seconds into the third gives 5 + 10 + 20 = 35.
constexpr std::string_view kShotLogicalTime =
    "COALESCE(s.time_secs,0) + COALESCE((SELECT SUM(COALESCE(f3.duration,0)) FROM video_files f3 "
    "WHERE f3.video_id = (SELECT video_id FROM video_files WHERE id=s.file_id) AND f3.seq_index < "
    "(SELECT seq_index FROM video_files WHERE id=s.file_id)),0) AS logical_time";
// Refers to the tag row as `t`, so the query must name it that way; a tag without links gives 0.
constexpr std::string_view kTagShotCount = "(SELECT COUNT(*) FROM shot_tag_links l WHERE l.tag_id = t.id)";

}  // namespace

std::span<const FieldSpec<Shot>> RecordSchema<Shot>::fields() {
  using S = Shot;
  // The last three are required in a JSON object although they are derived: leaving out videoName
  // alone fails with "missing field `videoName`".
  static const std::vector<FieldSpec<S>> specs = {
      field("id", &S::id, "id"),
      field("fileId", &S::file_id, "file_id"),
      field("relPath", &S::rel_path, "rel_path"),
      field("thumbRelPath", &S::thumb_rel_path, "thumb_rel_path"),
      field("name", &S::name, "name"),
      field("timeSecs", &S::time_secs, "time_secs"),
      field("voiceRelPath", &S::voice_rel_path, "voice_rel_path"),
      field("voiceMs", &S::voice_ms, "voice_ms"),
      field("layout", &S::layout, "layout"),
      field("wmFixed", &S::wm_fixed, "wm_fixed"),
      field("wmApplied", &S::wm_applied, "wm_applied"),
      field("createdMs", &S::created_ms, "created_ms"),
      field("updatedMs", &S::updated_ms, "updated_ms"),
      field("featured", &S::featured, "featured"),
      field("focusPurpose", &S::focus_purpose, "focus_purpose"),
      field("focusNote", &S::focus_note, "focus_note"),
      field("videoName", &S::video_name, kShotVideoName),
      field("videoId", &S::video_id, kShotVideoId),
      field("logicalTime", &S::logical_time, kShotLogicalTime),
  };
  return specs;
}

std::span<const FieldSpec<ShotNote>> RecordSchema<ShotNote>::fields() {
  using N = ShotNote;
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id, "id"),
      field("shotId", &N::shot_id, "shot_id"),
      field("kind", &N::kind, "kind"),
      field("purpose", &N::purpose, "purpose"),
      field("body", &N::body, "body"),
      field("author", &N::author, "author"),
      field("createdMs", &N::created_ms, "created_ms"),
      field("updatedMs", &N::updated_ms, "updated_ms"),
  };
  return specs;
}

std::span<const FieldSpec<ShotTagSet>> RecordSchema<ShotTagSet>::fields() {
  using T = ShotTagSet;
  // No entry names a column, so select_list gives empty text for this record.
  static const std::vector<FieldSpec<T>> specs = {
      field("shotId", &T::shot_id),
      field("tagIds", &T::tag_ids),
      field("primaryTagId", &T::primary_tag_id),
  };
  return specs;
}

std::span<const FieldSpec<ShotNoteInput>> RecordSchema<ShotNoteInput>::fields() {
  using N = ShotNoteInput;
  // An object may leave out id, purpose and author, but the array form needs all five positions:
  // [null,7,"x"] fails with "invalid length 3", while [null,7,"x",null,null] reads.
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id),           field("shotId", &N::shot_id), field("body", &N::body),
      field("purpose", &N::purpose), field("author", &N::author),
  };
  return specs;
}

std::span<const FieldSpec<Tag>> RecordSchema<Tag>::fields() {
  using T = Tag;
  static const std::vector<FieldSpec<T>> specs = {
      field("id", &T::id, "id"),
      field("name", &T::name, "name"),
      field("nameLong", &T::name_long, "name_long"),
      field("color", &T::color, "color"),
      field("shortcut", &T::shortcut, "shortcut"),
      field("sortOrder", &T::sort_order, "sort_order"),
      field("createdMs", &T::created_ms, "created_ms"),
      field("updatedMs", &T::updated_ms, "updated_ms"),
  };
  return specs;
}

std::span<const FieldSpec<TagWithCount>> RecordSchema<TagWithCount>::fields() {
  using T = TagWithCount;
  static const std::vector<FieldSpec<T>> specs = [] {
    std::vector<FieldSpec<T>> out;
    // Each entry copies Tag's closures and hands them the Tag part of the record, so a field added
    // to Tag appears here too. The empty set_default holds only while Tag has no defaulted field.
    // No stored column is carried over.
    for (const FieldSpec<Tag>& tag : RecordSchema<Tag>::fields())
      out.push_back(FieldSpec<T>{
          tag.key,
          tag.presence,
          [read = tag.read](const json& v, T& r) { return read(v, static_cast<Tag&>(r)); },
          [write = tag.write](const T& r) { return write(static_cast<const Tag&>(r)); },
          {},
          tag.column,
          [from = tag.from_column](const Row& row, int i, T& r) { return from(row, i, static_cast<Tag&>(r)); }});
    // Comes last, so the Tag columns keep indexes 0 to 7 and the count is read at 8.
    out.push_back(field("shotCount", &T::shot_count, kTagShotCount));
    return out;
  }();
  return specs;
}

std::span<const FieldSpec<ShotAnnotation>> RecordSchema<ShotAnnotation>::fields() {
  using A = ShotAnnotation;
  // The array order of items is kept, while the keys of objects inside it are written sorted.
  static const std::vector<FieldSpec<A>> specs = {
      field("shotId", &A::shot_id),
      field("v", &A::v),
      field("items", &A::items),
      field("updatedMs", &A::updated_ms),
  };
  return specs;
}

}  // namespace vellicor
