#include "db/records/shot_records.h"

namespace vellicor {

std::span<const FieldSpec<Shot>> RecordSchema<Shot>::fields() {
  using S = Shot;
  static const std::vector<FieldSpec<S>> specs = {
      field("id", &S::id),
      field("fileId", &S::file_id),
      field("relPath", &S::rel_path),
      field("thumbRelPath", &S::thumb_rel_path),
      field("name", &S::name),
      field("timeSecs", &S::time_secs),
      field("voiceRelPath", &S::voice_rel_path),
      field("voiceMs", &S::voice_ms),
      field("layout", &S::layout),
      field("wmFixed", &S::wm_fixed),
      field("wmApplied", &S::wm_applied),
      field("createdMs", &S::created_ms),
      field("updatedMs", &S::updated_ms),
      field("featured", &S::featured),
      field("focusPurpose", &S::focus_purpose),
      field("focusNote", &S::focus_note),
      field("videoName", &S::video_name),
      field("videoId", &S::video_id),
      field("logicalTime", &S::logical_time),
  };
  return specs;
}

std::span<const FieldSpec<ShotNote>> RecordSchema<ShotNote>::fields() {
  using N = ShotNote;
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id),
      field("shotId", &N::shot_id),
      field("kind", &N::kind),
      field("purpose", &N::purpose),
      field("body", &N::body),
      field("author", &N::author),
      field("createdMs", &N::created_ms),
      field("updatedMs", &N::updated_ms),
  };
  return specs;
}

std::span<const FieldSpec<ShotTagSet>> RecordSchema<ShotTagSet>::fields() {
  using T = ShotTagSet;
  static const std::vector<FieldSpec<T>> specs = {
      field("shotId", &T::shot_id),
      field("tagIds", &T::tag_ids),
      field("primaryTagId", &T::primary_tag_id),
  };
  return specs;
}

std::span<const FieldSpec<ShotNoteInput>> RecordSchema<ShotNoteInput>::fields() {
  using N = ShotNoteInput;
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id),
      field("shotId", &N::shot_id),
      field("body", &N::body),
      field("purpose", &N::purpose),
      field("author", &N::author),
  };
  return specs;
}

std::span<const FieldSpec<Tag>> RecordSchema<Tag>::fields() {
  using T = Tag;
  static const std::vector<FieldSpec<T>> specs = {
      field("id", &T::id),
      field("name", &T::name),
      field("nameLong", &T::name_long),
      field("color", &T::color),
      field("shortcut", &T::shortcut),
      field("sortOrder", &T::sort_order),
      field("createdMs", &T::created_ms),
      field("updatedMs", &T::updated_ms),
  };
  return specs;
}

std::span<const FieldSpec<TagWithCount>> RecordSchema<TagWithCount>::fields() {
  using T = TagWithCount;
  static const std::vector<FieldSpec<T>> specs = [] {
    std::vector<FieldSpec<T>> out;
    for (const FieldSpec<Tag>& tag : RecordSchema<Tag>::fields())
      out.push_back(FieldSpec<T>{tag.key, tag.presence,
                                 [read = tag.read](const json& v, T& r) { return read(v, static_cast<Tag&>(r)); },
                                 [write = tag.write](const T& r) { return write(static_cast<const Tag&>(r)); },
                                 {}});
    out.push_back(field("shotCount", &T::shot_count));
    return out;
  }();
  return specs;
}

std::span<const FieldSpec<ShotAnnotation>> RecordSchema<ShotAnnotation>::fields() {
  using A = ShotAnnotation;
  static const std::vector<FieldSpec<A>> specs = {
      field("shotId", &A::shot_id),
      field("v", &A::v),
      field("items", &A::items),
      field("updatedMs", &A::updated_ms),
  };
  return specs;
}

}  // namespace vellicor
