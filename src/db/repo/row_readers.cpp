#include "db/repo/row_readers.h"

namespace vellicor {

DbResult<Project> project_from_row(const Row& row) {
  Project p;
  p.id = TRY(row.text(0));
  p.case_id = TRY(row.text(1));
  p.name = TRY(row.text(2));
  p.current_video_id = TRY(row.text(3));
  p.work_dir = TRY(row.text(4));
  p.screenshot_dir = TRY(row.text(5));
  p.out_dir = TRY(row.text(6));
  p.scale_counter = TRY(row.integer(7));
  p.video_sort = TRY(row.json_value(8));
  p.setting = TRY(row.json_value(9));
  p.annotate = TRY(row.json_value(10));
  p.dedup = TRY(row.json_value(11));
  p.remark = TRY(row.text(12));
  p.created_ms = TRY(row.integer(13));
  p.updated_ms = TRY(row.integer(14));
  return p;
}

DbResult<Video> video_from_row(const Row& row) {
  Video v;
  v.id = TRY(row.text(0));
  v.project_id = TRY(row.text(1));
  v.kind = TRY(row.text(2));
  v.sort_seq = TRY(row.integer(3));
  v.name = TRY(row.text(4));
  v.meaning = TRY(row.text(5));
  v.aspect_ratio = TRY(row.text(6));
  v.resolution = TRY(row.text(7));
  v.position = TRY(row.real(8));
  v.done = TRY(row.flag(9));
  v.added_ms = TRY(row.integer(10));
  return v;
}

DbResult<VideoFile> video_file_from_row(const Row& row) {
  VideoFile f;
  f.id = TRY(row.integer(0));
  f.video_id = TRY(row.text(1));
  f.seq_index = TRY(row.integer(2));
  f.file_name = TRY(row.text(3));
  f.size_bytes = TRY(row.optional_integer(4));
  f.hash = TRY(row.text(5));
  f.hash_ms = TRY(row.optional_integer(6));
  f.creation_time = TRY(row.text(7));
  f.file_created_ms = TRY(row.optional_integer(8));
  f.location = TRY(row.text(9));
  f.embedded_location = TRY(row.text(10));
  f.duration = TRY(row.optional_real(11));
  f.bitrate = TRY(row.optional_real(12));
  f.width = TRY(row.optional_integer(13));
  f.height = TRY(row.optional_integer(14));
  f.codec = TRY(row.text(15));
  f.container = TRY(row.text(16));
  f.suggested_processing = TRY(row.text(17));
  f.actual_processing = TRY(row.text(18));
  f.origin_filepath = TRY(row.text(19));
  f.in_case_file_name = TRY(row.text(20));
  f.created_ms = TRY(row.integer(21));
  f.modified_ms = TRY(row.optional_integer(22));
  f.transcoded_path = TRY(row.text(23));
  f.transcoded_ms = TRY(row.optional_integer(24));
  return f;
}

DbResult<CaseNote> case_note_from_row(const Row& row) {
  CaseNote n;
  n.id = TRY(row.integer(0));
  n.case_id = TRY(row.text(1));
  n.note_date = TRY(row.text(2));
  n.author = TRY(row.text(3));
  n.content = TRY(row.text(4));
  n.created_ms = TRY(row.integer(5));
  n.updated_ms = TRY(row.integer(6));
  return n;
}

DbResult<TextPair> text_pair_from_row(const Row& row) {
  std::string a = TRY(row.text(0));
  std::string b = TRY(row.text(1));
  return TextPair{std::move(a), std::move(b)};
}

DbResult<IdTextPair> id_text_pair_from_row(const Row& row) {
  std::int64_t id = TRY(row.integer(0));
  std::string a = TRY(row.text(1));
  std::string b = TRY(row.text(2));
  return IdTextPair{id, std::move(a), std::move(b)};
}

DbResult<IntTriple> int_triple_from_row(const Row& row) {
  std::int64_t a = TRY(row.integer(0));
  std::int64_t b = TRY(row.integer(1));
  std::int64_t c = TRY(row.integer(2));
  return IntTriple{a, b, c};
}

DbResult<std::int64_t> id_from_row(const Row& row) { return row.integer(0); }

DbResult<std::pair<std::string, std::int64_t>> video_category_from_row(const Row& row) {
  std::string video = TRY(row.text(0));
  std::int64_t tag = TRY(row.integer(1));
  return std::pair<std::string, std::int64_t>{std::move(video), tag};
}

DbResult<IntPair> int_pair_from_row(const Row& row) {
  std::int64_t a = TRY(row.integer(0));
  std::int64_t b = TRY(row.integer(1));
  return IntPair{a, b};
}

DbResult<VideoFilePaths> video_file_paths_from_row(const Row& row) {
  VideoFilePaths p;
  p.id = TRY(row.integer(0));
  p.origin_filepath = TRY(row.text(1));
  p.in_case_file_name = TRY(row.text(2));
  p.file_name = TRY(row.text(3));
  return p;
}

}  // namespace vellicor
