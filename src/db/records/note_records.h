// CaseNote, Watermark, ProjectWatermark, WatermarkTemplate and the
// CaseSnapshot that case_open answers (reading and writing rules:
// record_json.h). Reading failures name "struct CaseNote", "struct
// Watermark", "struct ProjectWatermark", "struct WatermarkTemplate" (array
// form: "... with 7 / 16 / 13 / 14 elements"). The snapshot is only written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/records/project_records.h"
#include "db/records/record_json.h"

namespace vellicor {

struct CaseNote {
  std::int64_t id = 0;  // 0: not stored yet
  std::string case_id;
  std::string note_date;  // YYYY-MM-DD
  std::string author;
  std::string content;
  std::int64_t created_ms = 0;
  std::int64_t updated_ms = 0;
};

struct Watermark {
  std::int64_t id = 0;  // 0 or less: not stored yet
  std::string case_id;
  std::string label;
  std::string template_text;  // JSON key "template"
  bool enabled = false;
  std::string position;
  std::optional<double> x;
  std::optional<double> y;
  double scale = 1.0;
  double rotation = 0;
  std::int64_t font_size = 28;
  json font_effect;
  double opacity = 1.0;
  bool bg_enabled = false;
  std::int64_t sort_seq = 0;
  std::int64_t created_ms = 0;
};

// A project's override of one case watermark; a field without value inherits
// the case watermark's value (for `visible`: whether it is shown).
struct ProjectWatermark {
  std::string project_id;
  std::int64_t watermark_id = 0;
  std::optional<bool> visible;
  std::optional<std::string> position;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> scale;
  std::optional<double> rotation;
  std::optional<std::int64_t> font_size;
  std::optional<json> font_effect;  // null reads as no value
  std::optional<double> opacity;
  std::optional<bool> bg_enabled;
  std::int64_t updated_ms = 0;
};

struct WatermarkTemplate {
  std::int64_t id = 0;  // 0 or less: not stored yet
  std::string project_id;
  std::string label;
  std::string text;
  std::string position;
  std::optional<double> x;
  std::optional<double> y;
  double scale = 1.0;
  double rotation = 0;
  std::int64_t font_size = 24;
  json font_effect;
  double opacity = 1.0;
  std::int64_t sort_seq = 0;
  std::int64_t created_ms = 0;
};

// Everything case_open answers, keys "case", "projects", "watermarks",
// "projectWatermarks", "watermarkTemplates", "notes" in this order.
struct CaseSnapshot {
  CaseInfo case_info;
  std::vector<Project> projects;
  std::vector<Watermark> watermarks;
  std::vector<ProjectWatermark> project_watermarks;
  std::vector<WatermarkTemplate> watermark_templates;
  std::vector<CaseNote> notes;  // highest id first
};

template <>
struct RecordSchema<CaseNote> {
  static constexpr std::string_view name = "CaseNote";
  static std::span<const FieldSpec<CaseNote>> fields();
};
template <>
struct RecordSchema<Watermark> {
  static constexpr std::string_view name = "Watermark";
  static std::span<const FieldSpec<Watermark>> fields();
};
template <>
struct RecordSchema<ProjectWatermark> {
  static constexpr std::string_view name = "ProjectWatermark";
  static std::span<const FieldSpec<ProjectWatermark>> fields();
};
template <>
struct RecordSchema<WatermarkTemplate> {
  static constexpr std::string_view name = "WatermarkTemplate";
  static std::span<const FieldSpec<WatermarkTemplate>> fields();
};
template <>
struct RecordSchema<CaseSnapshot> {
  static constexpr std::string_view name = "CaseSnapshot";
  static std::span<const FieldSpec<CaseSnapshot>> fields();
};

}  // namespace vellicor
