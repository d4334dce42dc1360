// The core's commands and their arguments, generated from its routing table by vellicor-gen-commands.
// Do not edit: after changing the table run
//   build/src/app/vellicor-gen-commands ui/src/api/generated/commands.gen.ts
// (a unit test fails while this file and the table differ).

/** Each command's payload: its keys and their types; an optional key may be absent or null. */
export interface CommandArgs {
  analyze_dir: { dir: string };
  app_ready: Record<string, never>;
  archive_case_with_videos: { src_case_dir: string; dest_case_dir: string; remove_source: boolean };
  cancel_analyze: Record<string, never>;
  cancel_transcode: Record<string, never>;
  capture_region: { x: number; y: number; width: number; height: number };
  capture_screen: Record<string, never>;
  case_close: Record<string, never>;
  case_copy_setting: { case_dir: string };
  case_delete_note: { note_id: number };
  case_delete_project: { project_id: string };
  case_dir_get: Record<string, never>;
  case_fix_video_paths: { case_dir: string; force: boolean };
  case_meta_get: { key: string };
  case_meta_set: { key: string; value: string };
  case_open: { path: string };
  case_save_info: { info: unknown };
  case_save_note: { note: unknown };
  case_save_project: { project: unknown };
  case_save_watermarks: { case_id: string; items: unknown };
  case_scan: { root: string };
  case_stats: { case_dir: string };
  case_validate: { case_dir: string };
  check_dir_writable: { path: string };
  compare_images: { a: string; b: string };
  compress_docx: { path: string; out_path: string; format: string; quality: number; resolution_pct: number };
  compress_image: { path: string; format: string; quality: number; max_width: number; out_dir: string };
  copy_dir_recursive: { src: string; dst: string };
  copy_file_to_dir: { src: string; dir: string };
  copy_video_into_case: { src: string; case_dir: string };
  create_dir: { path: string };
  dedup_check_new: { dir: string; new_path: string };
  default_output_dir: Record<string, never>;
  dev_log: { line: string };
  diag_consent_get: Record<string, never>;
  diag_consent_set: { consented: boolean };
  diag_env: Record<string, never>;
  diag_report: { code: string; detail?: string | null };
  doc_draft_get: { project_id: string };
  doc_draft_history: { project_id: string };
  doc_draft_history_model: { id: number };
  doc_draft_save: { project_id: string; model: string; expected_revision?: number | null };
  doc_draft_snapshot: { project_id: string; model: string };
  docx_abort: { docx_path: string };
  docx_append: { docx_path: string; data_b64: string };
  docx_finish: { docx_path: string; out_path: string };
  docx_temp_path: Record<string, never>;
  extract_docx_images: { path: string };
  extract_docx_images_named: { path: string };
  extract_docx_images_to: { path: string; out_dir: string };
  file_exists: { path: string };
  file_times: { paths: string[] };
  find_transcode_cache: { cache_dir: string; video_path: string };
  forget_readonly_bookmark: { path: string };
  get_compress_history: Record<string, never>;
  get_extract_history: Record<string, never>;
  get_gen_docx_history: Record<string, never>;
  get_merge_history: Record<string, never>;
  get_rebuild_history: Record<string, never>;
  grant_readonly_bookmark: { path: string };
  hash_video: { path: string };
  image_set_create_shots: { video_id: string };
  inspect_docx: { path: string };
  is_file: { path: string };
  list_case_videos: { case_dir: string };
  list_generated_files: { dir: string };
  list_images: { dir: string };
  list_screenshot_dirs: { root: string };
  log_timing: { label: string; ms: number };
  media_server_base: Record<string, never>;
  merge_docx: { paths: string[]; out_path: string; use_first_header: boolean; restart_page_num: boolean };
  move_file: { src: string; dst: string };
  open_devtools: Record<string, never>;
  open_file: { path: string };
  open_in_folder: { path: string };
  open_url: { url: string };
  open_viewer_window: { project_id: string; shot_id: number; title?: string | null };
  prepare_video_playback: { video_path: string; ffmpeg_path?: string | null; cache_dir?: string | null; resource?: string | null; webview_hevc?: boolean | null };
  probe_ffmpeg: { override_path?: string | null };
  probe_playback: { video_path: string; ffmpeg_path?: string | null; webview_hevc?: boolean | null };
  project_patch: { project_id: string; patch: unknown };
  project_save_watermark_templates: { project_id: string; templates: unknown };
  project_save_watermarks: { project_id: string; overrides: unknown };
  read_image: { path: string };
  rebuild_docx: { path: string; out_path: string; start_page: number };
  remove_dir: { path: string };
  remove_file: { path: string };
  remove_transcode_caches: { cache_dir: string; video_path: string };
  restore_readonly_bookmarks: Record<string, never>;
  save_bytes: { path: string; data_b64: string };
  save_compress_history: { records: unknown };
  save_extract_history: { records: unknown };
  save_gen_docx_history: { records: unknown };
  save_merge_history: { records: unknown };
  save_rebuild_history: { records: unknown };
  save_screenshot: { dir: string; name: string; src_path: string };
  set_last_output_dir: { path: string };
  shot_annotated_ids: { project_id: string };
  shot_annotation_get: { shot_id: number };
  shot_annotation_save: { shot_id: number; items: unknown };
  shot_annotations_all: { project_id: string };
  shot_caption_get: { shot_id: number };
  shot_caption_set: { shot_id: number; body: string };
  shot_note_delete: { note_id: number };
  shot_note_upsert: { note: unknown };
  shot_notes_all: { project_id: string };
  shot_notes_list: { shot_id: number };
  shot_remove: { rel_path: string };
  shot_remove_image_set: { rel_path: string };
  shot_repair_rel_paths: { video_id: string };
  shot_search: { project_id: string; query: string };
  shot_set_featured: { shot_id: number; featured: boolean };
  shot_set_focus: { shot_id: number; purpose: string; note: string };
  shot_set_thumb: { rel_path: string; thumb_rel_path?: string | null };
  shot_set_voice: { rel_path: string; voice_rel_path?: string | null; voice_ms?: number | null };
  shot_set_watermarks: { rel_path: string; wm_fixed?: unknown | null; wm_applied?: unknown | null };
  shot_source_info: { shot_id: number };
  shot_tags_apply: { shot_ids: number[]; add_tag_ids: number[]; remove_tag_ids: number[] };
  shot_tags_clear: { shot_ids: number[] };
  shot_tags_map: { project_ids: string[] };
  shot_tags_primary: { shot_id: number; tag_id: number };
  shot_tags_set: { shot_id: number; tag_ids: number[]; primary_tag_id?: number | null };
  shot_upsert: { shot: unknown };
  shot_write_target: { dir: string; name: string };
  shots_backfill_thumbs: { project_id: string };
  shots_count: { project_id: string };
  shots_list: { project_id: string };
  shots_list_video: { video_id: string };
  shots_meta: { project_id: string };
  shots_meta_stream: { project_id: string };
  shots_preview_dims: { project_id: string };
  shots_reconcile: { project_id: string };
  shots_remove_video: { video_id: string };
  tag_create: { name: string; name_long?: string | null; color?: string | null; shortcut?: number | null };
  tag_delete: { id: number };
  tag_list: Record<string, never>;
  tag_reorder: { ids: number[] };
  tag_update: { id: number; name?: string | null; name_long?: string | null; color?: string | null; shortcut?: number | null; sort_order?: number | null };
  temp_file_path: { name: string };
  transcode_default_preset: Record<string, never>;
  trash_file: { path: string };
  video_add: { project_id: string; video: unknown };
  video_categories: { project_id: string };
  video_categories_set: { video_id: string; tag_ids: number[] };
  video_file_id_by_path: { path: string };
  video_file_patch: { file_id: number; patch: unknown };
  video_file_relocate: { video_id: string; seq_index: number; new_path: string; new_hash: string; new_size_bytes: number; new_created_ms?: number | null; new_modified_ms?: number | null };
  video_file_set: { video_id: string; seq_index: number; patch: unknown };
  video_file_set_transcoded: { video_id: string; seq_index: number; transcoded_path: string; transcoded_ms?: number | null };
  video_frame: { video_path: string; time_secs: number; out_path: string; ffmpeg_path?: string | null };
  video_frame_b64: { video_path: string; time_secs: number; ffmpeg_path?: string | null };
  video_frame_path: { video_path: string; time_secs: number; ffmpeg_path?: string | null };
  video_meta: { path: string; ffmpeg_path?: string | null };
  video_remove: { video_id: string };
  video_rename: { video_id: string; name: string };
  video_rename_shots: { video_id: string; old_base: string; new_base: string };
  video_reorder: { project_id: string; video_ids: string[] };
  video_set_done: { video_id: string; done: boolean };
  video_set_name: { video_id: string; name: string };
  video_set_position: { video_id: string; position: number };
  video_trust_list: { project_id: string };
  video_trust_set: { file_id: number; name: string; value: string };
  viewer_target: Record<string, never>;
}

/** Each command's arguments in reading order, as positional parameters. */
export interface CommandParams {
  analyze_dir: [dir: string];
  app_ready: [];
  archive_case_with_videos: [src_case_dir: string, dest_case_dir: string, remove_source: boolean];
  cancel_analyze: [];
  cancel_transcode: [];
  capture_region: [x: number, y: number, width: number, height: number];
  capture_screen: [];
  case_close: [];
  case_copy_setting: [case_dir: string];
  case_delete_note: [note_id: number];
  case_delete_project: [project_id: string];
  case_dir_get: [];
  case_fix_video_paths: [case_dir: string, force: boolean];
  case_meta_get: [key: string];
  case_meta_set: [key: string, value: string];
  case_open: [path: string];
  case_save_info: [info: unknown];
  case_save_note: [note: unknown];
  case_save_project: [project: unknown];
  case_save_watermarks: [case_id: string, items: unknown];
  case_scan: [root: string];
  case_stats: [case_dir: string];
  case_validate: [case_dir: string];
  check_dir_writable: [path: string];
  compare_images: [a: string, b: string];
  compress_docx: [path: string, out_path: string, format: string, quality: number, resolution_pct: number];
  compress_image: [path: string, format: string, quality: number, max_width: number, out_dir: string];
  copy_dir_recursive: [src: string, dst: string];
  copy_file_to_dir: [src: string, dir: string];
  copy_video_into_case: [src: string, case_dir: string];
  create_dir: [path: string];
  dedup_check_new: [dir: string, new_path: string];
  default_output_dir: [];
  dev_log: [line: string];
  diag_consent_get: [];
  diag_consent_set: [consented: boolean];
  diag_env: [];
  diag_report: [code: string, detail?: string | null];
  doc_draft_get: [project_id: string];
  doc_draft_history: [project_id: string];
  doc_draft_history_model: [id: number];
  doc_draft_save: [project_id: string, model: string, expected_revision?: number | null];
  doc_draft_snapshot: [project_id: string, model: string];
  docx_abort: [docx_path: string];
  docx_append: [docx_path: string, data_b64: string];
  docx_finish: [docx_path: string, out_path: string];
  docx_temp_path: [];
  extract_docx_images: [path: string];
  extract_docx_images_named: [path: string];
  extract_docx_images_to: [path: string, out_dir: string];
  file_exists: [path: string];
  file_times: [paths: string[]];
  find_transcode_cache: [cache_dir: string, video_path: string];
  forget_readonly_bookmark: [path: string];
  get_compress_history: [];
  get_extract_history: [];
  get_gen_docx_history: [];
  get_merge_history: [];
  get_rebuild_history: [];
  grant_readonly_bookmark: [path: string];
  hash_video: [path: string];
  image_set_create_shots: [video_id: string];
  inspect_docx: [path: string];
  is_file: [path: string];
  list_case_videos: [case_dir: string];
  list_generated_files: [dir: string];
  list_images: [dir: string];
  list_screenshot_dirs: [root: string];
  log_timing: [label: string, ms: number];
  media_server_base: [];
  merge_docx: [paths: string[], out_path: string, use_first_header: boolean, restart_page_num: boolean];
  move_file: [src: string, dst: string];
  open_devtools: [];
  open_file: [path: string];
  open_in_folder: [path: string];
  open_url: [url: string];
  open_viewer_window: [project_id: string, shot_id: number, title?: string | null];
  prepare_video_playback: [video_path: string, ffmpeg_path?: string | null, cache_dir?: string | null, resource?: string | null, webview_hevc?: boolean | null];
  probe_ffmpeg: [override_path?: string | null];
  probe_playback: [video_path: string, ffmpeg_path?: string | null, webview_hevc?: boolean | null];
  project_patch: [project_id: string, patch: unknown];
  project_save_watermark_templates: [project_id: string, templates: unknown];
  project_save_watermarks: [project_id: string, overrides: unknown];
  read_image: [path: string];
  rebuild_docx: [path: string, out_path: string, start_page: number];
  remove_dir: [path: string];
  remove_file: [path: string];
  remove_transcode_caches: [cache_dir: string, video_path: string];
  restore_readonly_bookmarks: [];
  save_bytes: [path: string, data_b64: string];
  save_compress_history: [records: unknown];
  save_extract_history: [records: unknown];
  save_gen_docx_history: [records: unknown];
  save_merge_history: [records: unknown];
  save_rebuild_history: [records: unknown];
  save_screenshot: [dir: string, name: string, src_path: string];
  set_last_output_dir: [path: string];
  shot_annotated_ids: [project_id: string];
  shot_annotation_get: [shot_id: number];
  shot_annotation_save: [shot_id: number, items: unknown];
  shot_annotations_all: [project_id: string];
  shot_caption_get: [shot_id: number];
  shot_caption_set: [shot_id: number, body: string];
  shot_note_delete: [note_id: number];
  shot_note_upsert: [note: unknown];
  shot_notes_all: [project_id: string];
  shot_notes_list: [shot_id: number];
  shot_remove: [rel_path: string];
  shot_remove_image_set: [rel_path: string];
  shot_repair_rel_paths: [video_id: string];
  shot_search: [project_id: string, query: string];
  shot_set_featured: [shot_id: number, featured: boolean];
  shot_set_focus: [shot_id: number, purpose: string, note: string];
  shot_set_thumb: [rel_path: string, thumb_rel_path?: string | null];
  shot_set_voice: [rel_path: string, voice_rel_path?: string | null, voice_ms?: number | null];
  shot_set_watermarks: [rel_path: string, wm_fixed?: unknown | null, wm_applied?: unknown | null];
  shot_source_info: [shot_id: number];
  shot_tags_apply: [shot_ids: number[], add_tag_ids: number[], remove_tag_ids: number[]];
  shot_tags_clear: [shot_ids: number[]];
  shot_tags_map: [project_ids: string[]];
  shot_tags_primary: [shot_id: number, tag_id: number];
  shot_tags_set: [shot_id: number, tag_ids: number[], primary_tag_id?: number | null];
  shot_upsert: [shot: unknown];
  shot_write_target: [dir: string, name: string];
  shots_backfill_thumbs: [project_id: string];
  shots_count: [project_id: string];
  shots_list: [project_id: string];
  shots_list_video: [video_id: string];
  shots_meta: [project_id: string];
  shots_meta_stream: [project_id: string];
  shots_preview_dims: [project_id: string];
  shots_reconcile: [project_id: string];
  shots_remove_video: [video_id: string];
  tag_create: [name: string, name_long?: string | null, color?: string | null, shortcut?: number | null];
  tag_delete: [id: number];
  tag_list: [];
  tag_reorder: [ids: number[]];
  tag_update: [id: number, name?: string | null, name_long?: string | null, color?: string | null, shortcut?: number | null, sort_order?: number | null];
  temp_file_path: [name: string];
  transcode_default_preset: [];
  trash_file: [path: string];
  video_add: [project_id: string, video: unknown];
  video_categories: [project_id: string];
  video_categories_set: [video_id: string, tag_ids: number[]];
  video_file_id_by_path: [path: string];
  video_file_patch: [file_id: number, patch: unknown];
  video_file_relocate: [video_id: string, seq_index: number, new_path: string, new_hash: string, new_size_bytes: number, new_created_ms?: number | null, new_modified_ms?: number | null];
  video_file_set: [video_id: string, seq_index: number, patch: unknown];
  video_file_set_transcoded: [video_id: string, seq_index: number, transcoded_path: string, transcoded_ms?: number | null];
  video_frame: [video_path: string, time_secs: number, out_path: string, ffmpeg_path?: string | null];
  video_frame_b64: [video_path: string, time_secs: number, ffmpeg_path?: string | null];
  video_frame_path: [video_path: string, time_secs: number, ffmpeg_path?: string | null];
  video_meta: [path: string, ffmpeg_path?: string | null];
  video_remove: [video_id: string];
  video_rename: [video_id: string, name: string];
  video_rename_shots: [video_id: string, old_base: string, new_base: string];
  video_reorder: [project_id: string, video_ids: string[]];
  video_set_done: [video_id: string, done: boolean];
  video_set_name: [video_id: string, name: string];
  video_set_position: [video_id: string, position: number];
  video_trust_list: [project_id: string];
  video_trust_set: [file_id: number, name: string, value: string];
  viewer_target: [];
}

/** Each command's argument keys in reading order. */
export const COMMAND_KEYS = {
  analyze_dir: ['dir'],
  app_ready: [],
  archive_case_with_videos: ['src_case_dir', 'dest_case_dir', 'remove_source'],
  cancel_analyze: [],
  cancel_transcode: [],
  capture_region: ['x', 'y', 'width', 'height'],
  capture_screen: [],
  case_close: [],
  case_copy_setting: ['case_dir'],
  case_delete_note: ['note_id'],
  case_delete_project: ['project_id'],
  case_dir_get: [],
  case_fix_video_paths: ['case_dir', 'force'],
  case_meta_get: ['key'],
  case_meta_set: ['key', 'value'],
  case_open: ['path'],
  case_save_info: ['info'],
  case_save_note: ['note'],
  case_save_project: ['project'],
  case_save_watermarks: ['case_id', 'items'],
  case_scan: ['root'],
  case_stats: ['case_dir'],
  case_validate: ['case_dir'],
  check_dir_writable: ['path'],
  compare_images: ['a', 'b'],
  compress_docx: ['path', 'out_path', 'format', 'quality', 'resolution_pct'],
  compress_image: ['path', 'format', 'quality', 'max_width', 'out_dir'],
  copy_dir_recursive: ['src', 'dst'],
  copy_file_to_dir: ['src', 'dir'],
  copy_video_into_case: ['src', 'case_dir'],
  create_dir: ['path'],
  dedup_check_new: ['dir', 'new_path'],
  default_output_dir: [],
  dev_log: ['line'],
  diag_consent_get: [],
  diag_consent_set: ['consented'],
  diag_env: [],
  diag_report: ['code', 'detail'],
  doc_draft_get: ['project_id'],
  doc_draft_history: ['project_id'],
  doc_draft_history_model: ['id'],
  doc_draft_save: ['project_id', 'model', 'expected_revision'],
  doc_draft_snapshot: ['project_id', 'model'],
  docx_abort: ['docx_path'],
  docx_append: ['docx_path', 'data_b64'],
  docx_finish: ['docx_path', 'out_path'],
  docx_temp_path: [],
  extract_docx_images: ['path'],
  extract_docx_images_named: ['path'],
  extract_docx_images_to: ['path', 'out_dir'],
  file_exists: ['path'],
  file_times: ['paths'],
  find_transcode_cache: ['cache_dir', 'video_path'],
  forget_readonly_bookmark: ['path'],
  get_compress_history: [],
  get_extract_history: [],
  get_gen_docx_history: [],
  get_merge_history: [],
  get_rebuild_history: [],
  grant_readonly_bookmark: ['path'],
  hash_video: ['path'],
  image_set_create_shots: ['video_id'],
  inspect_docx: ['path'],
  is_file: ['path'],
  list_case_videos: ['case_dir'],
  list_generated_files: ['dir'],
  list_images: ['dir'],
  list_screenshot_dirs: ['root'],
  log_timing: ['label', 'ms'],
  media_server_base: [],
  merge_docx: ['paths', 'out_path', 'use_first_header', 'restart_page_num'],
  move_file: ['src', 'dst'],
  open_devtools: [],
  open_file: ['path'],
  open_in_folder: ['path'],
  open_url: ['url'],
  open_viewer_window: ['project_id', 'shot_id', 'title'],
  prepare_video_playback: ['video_path', 'ffmpeg_path', 'cache_dir', 'resource', 'webview_hevc'],
  probe_ffmpeg: ['override_path'],
  probe_playback: ['video_path', 'ffmpeg_path', 'webview_hevc'],
  project_patch: ['project_id', 'patch'],
  project_save_watermark_templates: ['project_id', 'templates'],
  project_save_watermarks: ['project_id', 'overrides'],
  read_image: ['path'],
  rebuild_docx: ['path', 'out_path', 'start_page'],
  remove_dir: ['path'],
  remove_file: ['path'],
  remove_transcode_caches: ['cache_dir', 'video_path'],
  restore_readonly_bookmarks: [],
  save_bytes: ['path', 'data_b64'],
  save_compress_history: ['records'],
  save_extract_history: ['records'],
  save_gen_docx_history: ['records'],
  save_merge_history: ['records'],
  save_rebuild_history: ['records'],
  save_screenshot: ['dir', 'name', 'src_path'],
  set_last_output_dir: ['path'],
  shot_annotated_ids: ['project_id'],
  shot_annotation_get: ['shot_id'],
  shot_annotation_save: ['shot_id', 'items'],
  shot_annotations_all: ['project_id'],
  shot_caption_get: ['shot_id'],
  shot_caption_set: ['shot_id', 'body'],
  shot_note_delete: ['note_id'],
  shot_note_upsert: ['note'],
  shot_notes_all: ['project_id'],
  shot_notes_list: ['shot_id'],
  shot_remove: ['rel_path'],
  shot_remove_image_set: ['rel_path'],
  shot_repair_rel_paths: ['video_id'],
  shot_search: ['project_id', 'query'],
  shot_set_featured: ['shot_id', 'featured'],
  shot_set_focus: ['shot_id', 'purpose', 'note'],
  shot_set_thumb: ['rel_path', 'thumb_rel_path'],
  shot_set_voice: ['rel_path', 'voice_rel_path', 'voice_ms'],
  shot_set_watermarks: ['rel_path', 'wm_fixed', 'wm_applied'],
  shot_source_info: ['shot_id'],
  shot_tags_apply: ['shot_ids', 'add_tag_ids', 'remove_tag_ids'],
  shot_tags_clear: ['shot_ids'],
  shot_tags_map: ['project_ids'],
  shot_tags_primary: ['shot_id', 'tag_id'],
  shot_tags_set: ['shot_id', 'tag_ids', 'primary_tag_id'],
  shot_upsert: ['shot'],
  shot_write_target: ['dir', 'name'],
  shots_backfill_thumbs: ['project_id'],
  shots_count: ['project_id'],
  shots_list: ['project_id'],
  shots_list_video: ['video_id'],
  shots_meta: ['project_id'],
  shots_meta_stream: ['project_id'],
  shots_preview_dims: ['project_id'],
  shots_reconcile: ['project_id'],
  shots_remove_video: ['video_id'],
  tag_create: ['name', 'name_long', 'color', 'shortcut'],
  tag_delete: ['id'],
  tag_list: [],
  tag_reorder: ['ids'],
  tag_update: ['id', 'name', 'name_long', 'color', 'shortcut', 'sort_order'],
  temp_file_path: ['name'],
  transcode_default_preset: [],
  trash_file: ['path'],
  video_add: ['project_id', 'video'],
  video_categories: ['project_id'],
  video_categories_set: ['video_id', 'tag_ids'],
  video_file_id_by_path: ['path'],
  video_file_patch: ['file_id', 'patch'],
  video_file_relocate: ['video_id', 'seq_index', 'new_path', 'new_hash', 'new_size_bytes', 'new_created_ms', 'new_modified_ms'],
  video_file_set: ['video_id', 'seq_index', 'patch'],
  video_file_set_transcoded: ['video_id', 'seq_index', 'transcoded_path', 'transcoded_ms'],
  video_frame: ['video_path', 'time_secs', 'out_path', 'ffmpeg_path'],
  video_frame_b64: ['video_path', 'time_secs', 'ffmpeg_path'],
  video_frame_path: ['video_path', 'time_secs', 'ffmpeg_path'],
  video_meta: ['path', 'ffmpeg_path'],
  video_remove: ['video_id'],
  video_rename: ['video_id', 'name'],
  video_rename_shots: ['video_id', 'old_base', 'new_base'],
  video_reorder: ['project_id', 'video_ids'],
  video_set_done: ['video_id', 'done'],
  video_set_name: ['video_id', 'name'],
  video_set_position: ['video_id', 'position'],
  video_trust_list: ['project_id'],
  video_trust_set: ['file_id', 'name', 'value'],
  viewer_target: [],
} as const;

export type CommandName = keyof CommandArgs;
