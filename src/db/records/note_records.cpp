/*
 * Maps the note and watermark records and the case snapshot to their JSON keys and, where they
 * have one, their table columns. Each fields() builds its table on the first call and returns a
 * view of it. ColumnValues walks the same tables to build its writes, so one entry decides both
 * the JSON form and the stored column of a member.
 */
#include "db/records/note_records.h"

#include "db/records/record_columns.h"

namespace vellicor {

std::span<const FieldSpec<CaseNote>> RecordSchema<CaseNote>::fields() {
  using N = CaseNote;
  // Static because the returned span only points into the vector; a local one would be gone by the
  // time the caller reads it. Entry order is also column order in a write: after without({"id"}),
  // an insert binds case_id to ?1 and updated_ms to ?6.
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id, "id"),
      field("caseId", &N::case_id, "case_id"),
      field("noteDate", &N::note_date, "note_date"),
      field("author", &N::author, "author"),
      field("content", &N::content, "content"),
      field("createdMs", &N::created_ms, "created_ms"),
      field("updatedMs", &N::updated_ms, "updated_ms"),
  };
  return specs;
}

std::span<const FieldSpec<Watermark>> RecordSchema<Watermark>::fields() {
  using W = Watermark;
  // "template" is a C++ keyword, so the member is called template_text while the JSON key and the
  // column keep the plain word.
  static const std::vector<FieldSpec<W>> specs = {
      field("id", &W::id, "id"),
      field("caseId", &W::case_id, "case_id"),
      field("label", &W::label, "label"),
      field("template", &W::template_text, "template"),
      field("enabled", &W::enabled, "enabled"),
      field("position", &W::position, "position"),
      field("x", &W::x, "x"),
      field("y", &W::y, "y"),
      field("scale", &W::scale, "scale"),
      field("rotation", &W::rotation, "rotation"),
      field("fontSize", &W::font_size, "font_size"),
      field("fontEffect", &W::font_effect, "font_effect"),
      field("opacity", &W::opacity, "opacity"),
      field("bgEnabled", &W::bg_enabled, "bg_enabled"),
      field("sortSeq", &W::sort_seq, "sort_seq"),
      field("createdMs", &W::created_ms, "created_ms"),
  };
  return specs;
}

std::span<const FieldSpec<ProjectWatermark>> RecordSchema<ProjectWatermark>::fields() {
  using W = ProjectWatermark;
  // There is no id of its own; a row names its project and its watermark. An upsert that keeps
  // those two columns updates the other 11 of the 13. Label, template text and sort_seq have no
  // entry, so a project cannot override them.
  static const std::vector<FieldSpec<W>> specs = {
      field("projectId", &W::project_id, "project_id"),
      field("watermarkId", &W::watermark_id, "watermark_id"),
      field("visible", &W::visible, "visible"),
      field("position", &W::position, "position"),
      field("x", &W::x, "x"),
      field("y", &W::y, "y"),
      field("scale", &W::scale, "scale"),
      field("rotation", &W::rotation, "rotation"),
      field("fontSize", &W::font_size, "font_size"),
      field("fontEffect", &W::font_effect, "font_effect"),
      field("opacity", &W::opacity, "opacity"),
      field("bgEnabled", &W::bg_enabled, "bg_enabled"),
      field("updatedMs", &W::updated_ms, "updated_ms"),
  };
  return specs;
}

std::span<const FieldSpec<WatermarkTemplate>> RecordSchema<WatermarkTemplate>::fields() {
  using T = WatermarkTemplate;
  // Belongs to a project rather than to the case, and unlike Watermark has no enabled or bgEnabled
  // entry, which leaves 14.
  static const std::vector<FieldSpec<T>> specs = {
      field("id", &T::id, "id"),
      field("projectId", &T::project_id, "project_id"),
      field("label", &T::label, "label"),
      field("text", &T::text, "text"),
      field("position", &T::position, "position"),
      field("x", &T::x, "x"),
      field("y", &T::y, "y"),
      field("scale", &T::scale, "scale"),
      field("rotation", &T::rotation, "rotation"),
      field("fontSize", &T::font_size, "font_size"),
      field("fontEffect", &T::font_effect, "font_effect"),
      field("opacity", &T::opacity, "opacity"),
      field("sortSeq", &T::sort_seq, "sort_seq"),
      field("createdMs", &T::created_ms, "created_ms"),
  };
  return specs;
}

std::span<const FieldSpec<CaseSnapshot>> RecordSchema<CaseSnapshot>::fields() {
  using S = CaseSnapshot;
  // No entry names a column, so ColumnValues would find nothing to write for a snapshot; its parts
  // are stored through their own records. The order here is the key order of the reply.
  static const std::vector<FieldSpec<S>> specs = {
      field("case", &S::case_info),
      field("projects", &S::projects),
      field("watermarks", &S::watermarks),
      field("projectWatermarks", &S::project_watermarks),
      field("watermarkTemplates", &S::watermark_templates),
      field("notes", &S::notes),
  };
  return specs;
}

}  // namespace vellicor
