#include "db/records/note_records.h"

namespace vellicor {

std::span<const FieldSpec<CaseNote>> RecordSchema<CaseNote>::fields() {
  using N = CaseNote;
  static const std::vector<FieldSpec<N>> specs = {
      field("id", &N::id),
      field("caseId", &N::case_id),
      field("noteDate", &N::note_date),
      field("author", &N::author),
      field("content", &N::content),
      field("createdMs", &N::created_ms),
      field("updatedMs", &N::updated_ms),
  };
  return specs;
}

std::span<const FieldSpec<Watermark>> RecordSchema<Watermark>::fields() {
  using W = Watermark;
  static const std::vector<FieldSpec<W>> specs = {
      field("id", &W::id),
      field("caseId", &W::case_id),
      field("label", &W::label),
      field("template", &W::template_text),
      field("enabled", &W::enabled),
      field("position", &W::position),
      field("x", &W::x),
      field("y", &W::y),
      field("scale", &W::scale),
      field("rotation", &W::rotation),
      field("fontSize", &W::font_size),
      field("fontEffect", &W::font_effect),
      field("opacity", &W::opacity),
      field("bgEnabled", &W::bg_enabled),
      field("sortSeq", &W::sort_seq),
      field("createdMs", &W::created_ms),
  };
  return specs;
}

std::span<const FieldSpec<ProjectWatermark>> RecordSchema<ProjectWatermark>::fields() {
  using W = ProjectWatermark;
  static const std::vector<FieldSpec<W>> specs = {
      field("projectId", &W::project_id),
      field("watermarkId", &W::watermark_id),
      field("visible", &W::visible),
      field("position", &W::position),
      field("x", &W::x),
      field("y", &W::y),
      field("scale", &W::scale),
      field("rotation", &W::rotation),
      field("fontSize", &W::font_size),
      field("fontEffect", &W::font_effect),
      field("opacity", &W::opacity),
      field("bgEnabled", &W::bg_enabled),
      field("updatedMs", &W::updated_ms),
  };
  return specs;
}

std::span<const FieldSpec<WatermarkTemplate>> RecordSchema<WatermarkTemplate>::fields() {
  using T = WatermarkTemplate;
  static const std::vector<FieldSpec<T>> specs = {
      field("id", &T::id),
      field("projectId", &T::project_id),
      field("label", &T::label),
      field("text", &T::text),
      field("position", &T::position),
      field("x", &T::x),
      field("y", &T::y),
      field("scale", &T::scale),
      field("rotation", &T::rotation),
      field("fontSize", &T::font_size),
      field("fontEffect", &T::font_effect),
      field("opacity", &T::opacity),
      field("sortSeq", &T::sort_seq),
      field("createdMs", &T::created_ms),
  };
  return specs;
}

std::span<const FieldSpec<CaseSnapshot>> RecordSchema<CaseSnapshot>::fields() {
  using S = CaseSnapshot;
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
