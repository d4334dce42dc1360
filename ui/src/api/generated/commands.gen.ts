// The core's commands and their arguments, generated from its routing table by vellicor-gen-commands.
// Do not edit: after changing the table run
//   build/src/app/vellicor-gen-commands ui/src/api/generated/commands.gen.ts
// (a unit test fails while this file and the table differ).

import type {
  ArchiveResult,
  CaseInfo,
  CaseNote,
  CaseSnapshot,
  CaseStats,
  CaseVideoSource,
  DocxCompressResult,
  DocxImage,
  DocxInspection,
  DocxMergeResult,
  DocxNamedImage,
  DocxRebuildResult,
  DocxWrittenImage,
  FileDigest,
  FileTimes,
  FrameWritten,
  GeneratedFile,
  ImageComparison,
  ImageCompressResult,
  ImageData,
  ImageSignature,
  ListedImage,
  MachineDescription,
  NewImageCheck,
  NoteText,
  PlaybackPlan,
  PreviewSize,
  Project,
  ProjectWatermark,
  SavedBytes,
  ScannedCase,
  ScreenCapture,
  ScreenshotDir,
  Shot,
  ShotAnnotationItems,
  ShotAnnotationRecord,
  ShotMetaRow,
  ShotNote,
  ShotSourceInfo,
  ShotTagSet,
  Tag,
  TagApplyResult,
  TagClearResult,
  TagDeleteResult,
  TreeCopyResult,
  Video,
  VideoFile,
  VideoMeta,
  Watermark,
  WatermarkTemplate,
} from '../records';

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
  case_fix_video_paths: [case_dir: string, force?: boolean];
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
  merge_docx: [paths: string[], out_path: string, use_first_header?: boolean, restart_page_num?: boolean];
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

/** Each command's reply. */
export interface CommandReplies {
  analyze_dir: ImageSignature[];
  app_ready: null;
  archive_case_with_videos: ArchiveResult;
  cancel_analyze: null;
  cancel_transcode: null;
  capture_region: ScreenCapture;
  capture_screen: ScreenCapture;
  case_close: null;
  case_copy_setting: boolean;
  case_delete_note: null;
  case_delete_project: null;
  case_dir_get: string;
  case_fix_video_paths: number;
  case_meta_get: string | null;
  case_meta_set: null;
  case_open: CaseSnapshot;
  case_save_info: CaseInfo;
  case_save_note: CaseNote;
  case_save_project: Project;
  case_save_watermarks: Watermark[];
  case_scan: ScannedCase[];
  case_stats: CaseStats;
  case_validate: null;
  check_dir_writable: null;
  compare_images: ImageComparison;
  compress_docx: DocxCompressResult;
  compress_image: ImageCompressResult;
  copy_dir_recursive: TreeCopyResult;
  copy_file_to_dir: string;
  copy_video_into_case: string;
  create_dir: null;
  dedup_check_new: NewImageCheck | null;
  default_output_dir: string;
  dev_log: null;
  diag_consent_get: boolean | null;
  diag_consent_set: null;
  diag_env: MachineDescription;
  diag_report: null;
  doc_draft_get: [model: string, revision: number] | null;
  doc_draft_history: Array<[id: number, revision: number, savedMs: number]>;
  doc_draft_history_model: string | null;
  doc_draft_save: number;
  doc_draft_snapshot: null;
  docx_abort: null;
  docx_append: null;
  docx_finish: null;
  docx_temp_path: string;
  extract_docx_images: DocxImage[];
  extract_docx_images_named: DocxNamedImage[];
  extract_docx_images_to: DocxWrittenImage[];
  file_exists: boolean;
  file_times: Record<string, FileTimes>;
  find_transcode_cache: string | null;
  forget_readonly_bookmark: null;
  get_compress_history: unknown[];
  get_extract_history: unknown[];
  get_gen_docx_history: unknown[];
  get_merge_history: unknown[];
  get_rebuild_history: unknown[];
  grant_readonly_bookmark: null;
  hash_video: FileDigest;
  image_set_create_shots: number;
  inspect_docx: DocxInspection;
  is_file: boolean;
  list_case_videos: CaseVideoSource[];
  list_generated_files: GeneratedFile[];
  list_images: ListedImage[];
  list_screenshot_dirs: ScreenshotDir[];
  log_timing: null;
  media_server_base: string;
  merge_docx: DocxMergeResult;
  move_file: null;
  open_devtools: null;
  open_file: null;
  open_in_folder: null;
  open_url: null;
  open_viewer_window: null;
  prepare_video_playback: string;
  probe_ffmpeg: string | null;
  probe_playback: PlaybackPlan;
  project_patch: Project;
  project_save_watermark_templates: WatermarkTemplate[];
  project_save_watermarks: ProjectWatermark[];
  read_image: ImageData;
  rebuild_docx: DocxRebuildResult;
  remove_dir: null;
  remove_file: null;
  remove_transcode_caches: number;
  restore_readonly_bookmarks: string[];
  save_bytes: SavedBytes;
  save_compress_history: null;
  save_extract_history: null;
  save_gen_docx_history: null;
  save_merge_history: null;
  save_rebuild_history: null;
  save_screenshot: string;
  set_last_output_dir: null;
  shot_annotated_ids: number[];
  shot_annotation_get: ShotAnnotationRecord;
  shot_annotation_save: ShotAnnotationRecord;
  shot_annotations_all: ShotAnnotationItems[];
  shot_caption_get: ShotNote | null;
  shot_caption_set: ShotNote | null;
  shot_note_delete: null;
  shot_note_upsert: ShotNote;
  shot_notes_all: NoteText[];
  shot_notes_list: ShotNote[];
  shot_remove: null;
  shot_remove_image_set: boolean;
  shot_repair_rel_paths: number;
  shot_search: Shot[];
  shot_set_featured: null;
  shot_set_focus: null;
  shot_set_thumb: Shot;
  shot_set_voice: Shot;
  shot_set_watermarks: Shot;
  shot_source_info: ShotSourceInfo | null;
  shot_tags_apply: TagApplyResult;
  shot_tags_clear: TagClearResult;
  shot_tags_map: { links: ShotTagSet[] };
  shot_tags_primary: ShotTagSet;
  shot_tags_set: ShotTagSet;
  shot_upsert: Shot;
  shot_write_target: string;
  shots_backfill_thumbs: number;
  shots_count: number;
  shots_list: Shot[];
  shots_list_video: Shot[];
  shots_meta: ShotMetaRow[];
  shots_meta_stream: null;
  shots_preview_dims: PreviewSize[];
  shots_reconcile: Shot[];
  shots_remove_video: number;
  tag_create: Tag;
  tag_delete: TagDeleteResult;
  tag_list: Tag[];
  tag_reorder: Tag[];
  tag_update: Tag;
  temp_file_path: string;
  transcode_default_preset: string;
  trash_file: null;
  video_add: Video;
  video_categories: Array<[videoId: string, tagId: number]>;
  video_categories_set: null;
  video_file_id_by_path: number | null;
  video_file_patch: VideoFile;
  video_file_relocate: VideoFile;
  video_file_set: VideoFile;
  video_file_set_transcoded: VideoFile;
  video_frame: FrameWritten;
  video_frame_b64: string;
  video_frame_path: string;
  video_meta: VideoMeta;
  video_remove: null;
  video_rename: Video;
  video_rename_shots: number;
  video_reorder: null;
  video_set_done: Video;
  video_set_name: null;
  video_set_position: Video;
  video_trust_list: Array<[fileId: number, name: string, value: string]>;
  video_trust_set: null;
  viewer_target: [projectId: string, shotId: number] | null;
}

/** Whether presentation mode refuses the command. */
export const PRESENTATION_REFUSED: Readonly<Record<CommandName, boolean>> = {
  analyze_dir: false,
  app_ready: false,
  archive_case_with_videos: false,
  cancel_analyze: false,
  cancel_transcode: false,
  capture_region: false,
  capture_screen: false,
  case_close: false,
  case_copy_setting: false,
  case_delete_note: true,
  case_delete_project: true,
  case_dir_get: false,
  case_fix_video_paths: false,
  case_meta_get: false,
  case_meta_set: false,
  case_open: false,
  case_save_info: true,
  case_save_note: true,
  case_save_project: true,
  case_save_watermarks: true,
  case_scan: false,
  case_stats: false,
  case_validate: false,
  check_dir_writable: false,
  compare_images: false,
  compress_docx: false,
  compress_image: false,
  copy_dir_recursive: true,
  copy_file_to_dir: true,
  copy_video_into_case: true,
  create_dir: true,
  dedup_check_new: false,
  default_output_dir: false,
  dev_log: false,
  diag_consent_get: false,
  diag_consent_set: false,
  diag_env: false,
  diag_report: false,
  doc_draft_get: false,
  doc_draft_history: false,
  doc_draft_history_model: false,
  doc_draft_save: true,
  doc_draft_snapshot: false,
  docx_abort: true,
  docx_append: true,
  docx_finish: true,
  docx_temp_path: true,
  extract_docx_images: false,
  extract_docx_images_named: false,
  extract_docx_images_to: false,
  file_exists: false,
  file_times: false,
  find_transcode_cache: false,
  forget_readonly_bookmark: false,
  get_compress_history: false,
  get_extract_history: false,
  get_gen_docx_history: false,
  get_merge_history: false,
  get_rebuild_history: false,
  grant_readonly_bookmark: false,
  hash_video: false,
  image_set_create_shots: true,
  inspect_docx: false,
  is_file: false,
  list_case_videos: false,
  list_generated_files: false,
  list_images: false,
  list_screenshot_dirs: false,
  log_timing: false,
  media_server_base: false,
  merge_docx: false,
  move_file: false,
  open_devtools: false,
  open_file: false,
  open_in_folder: false,
  open_url: false,
  open_viewer_window: false,
  prepare_video_playback: false,
  probe_ffmpeg: false,
  probe_playback: false,
  project_patch: false,
  project_save_watermark_templates: false,
  project_save_watermarks: false,
  read_image: false,
  rebuild_docx: false,
  remove_dir: true,
  remove_file: true,
  remove_transcode_caches: true,
  restore_readonly_bookmarks: false,
  save_bytes: true,
  save_compress_history: true,
  save_extract_history: true,
  save_gen_docx_history: true,
  save_merge_history: true,
  save_rebuild_history: true,
  save_screenshot: true,
  set_last_output_dir: false,
  shot_annotated_ids: false,
  shot_annotation_get: false,
  shot_annotation_save: true,
  shot_annotations_all: false,
  shot_caption_get: false,
  shot_caption_set: true,
  shot_note_delete: true,
  shot_note_upsert: true,
  shot_notes_all: false,
  shot_notes_list: false,
  shot_remove: true,
  shot_remove_image_set: true,
  shot_repair_rel_paths: false,
  shot_search: false,
  shot_set_featured: true,
  shot_set_focus: true,
  shot_set_thumb: true,
  shot_set_voice: true,
  shot_set_watermarks: true,
  shot_source_info: false,
  shot_tags_apply: true,
  shot_tags_clear: true,
  shot_tags_map: false,
  shot_tags_primary: true,
  shot_tags_set: true,
  shot_upsert: true,
  shot_write_target: false,
  shots_backfill_thumbs: false,
  shots_count: false,
  shots_list: false,
  shots_list_video: false,
  shots_meta: false,
  shots_meta_stream: false,
  shots_preview_dims: false,
  shots_reconcile: false,
  shots_remove_video: true,
  tag_create: true,
  tag_delete: true,
  tag_list: false,
  tag_reorder: true,
  tag_update: true,
  temp_file_path: false,
  transcode_default_preset: false,
  trash_file: false,
  video_add: true,
  video_categories: false,
  video_categories_set: true,
  video_file_id_by_path: false,
  video_file_patch: false,
  video_file_relocate: true,
  video_file_set: true,
  video_file_set_transcoded: true,
  video_frame: false,
  video_frame_b64: false,
  video_frame_path: false,
  video_meta: false,
  video_remove: true,
  video_rename: true,
  video_rename_shots: true,
  video_reorder: true,
  video_set_done: true,
  video_set_name: true,
  video_set_position: true,
  video_trust_list: false,
  video_trust_set: true,
  viewer_target: false,
};

/** Each command's wrapper on the page's api. */
export const WRAPPER_NAMES = {
  analyze_dir: 'analyzeDir',
  app_ready: 'appReady',
  archive_case_with_videos: 'archiveCaseWithVideos',
  cancel_analyze: 'cancelAnalyze',
  cancel_transcode: 'cancelTranscode',
  capture_region: 'captureRegion',
  capture_screen: 'captureScreen',
  case_close: 'caseClose',
  case_copy_setting: 'caseCopySetting',
  case_delete_note: 'caseDeleteNote',
  case_delete_project: 'caseDeleteProject',
  case_dir_get: 'caseDirGet',
  case_fix_video_paths: 'caseFixVideoPaths',
  case_meta_get: 'caseMetaGet',
  case_meta_set: 'caseMetaSet',
  case_open: 'caseOpen',
  case_save_info: 'caseSaveInfo',
  case_save_note: 'caseSaveNote',
  case_save_project: 'caseSaveProject',
  case_save_watermarks: 'caseSaveWatermarks',
  case_scan: 'caseScan',
  case_stats: 'caseStats',
  case_validate: 'caseValidate',
  check_dir_writable: 'checkDirWritable',
  compare_images: 'compareImages',
  compress_docx: 'compressDocx',
  compress_image: 'compressImage',
  copy_dir_recursive: 'copyDirRecursive',
  copy_file_to_dir: 'copyFileToDir',
  copy_video_into_case: 'copyVideoIntoCase',
  create_dir: 'createDir',
  dedup_check_new: 'dedupCheckNew',
  default_output_dir: 'getDefaultOutputDir',
  dev_log: 'devLog',
  diag_consent_get: 'diagConsentGet',
  diag_consent_set: 'diagConsentSet',
  diag_env: 'diagEnv',
  diag_report: 'diagReport',
  doc_draft_get: 'docDraftGet',
  doc_draft_history: 'docDraftHistory',
  doc_draft_history_model: 'docDraftHistoryModel',
  doc_draft_save: 'docDraftSave',
  doc_draft_snapshot: 'docDraftSnapshot',
  docx_abort: 'docxAbort',
  docx_append: 'docxAppend',
  docx_finish: 'docxFinish',
  docx_temp_path: 'docxTempPath',
  extract_docx_images: 'extractDocxImages',
  extract_docx_images_named: 'extractDocxImagesNamed',
  extract_docx_images_to: 'extractDocxImagesTo',
  file_exists: 'fileExists',
  file_times: 'fileTimes',
  find_transcode_cache: 'findTranscodeCache',
  forget_readonly_bookmark: 'forgetReadonlyBookmark',
  get_compress_history: 'getCompressHistory',
  get_extract_history: 'getExtractHistory',
  get_gen_docx_history: 'getGenDocxHistory',
  get_merge_history: 'getMergeHistory',
  get_rebuild_history: 'getRebuildHistory',
  grant_readonly_bookmark: 'grantReadonlyBookmark',
  hash_video: 'hashVideo',
  image_set_create_shots: 'imageSetCreateShots',
  inspect_docx: 'inspectDocx',
  is_file: 'isFile',
  list_case_videos: 'listCaseVideos',
  list_generated_files: 'listGeneratedFiles',
  list_images: 'listImages',
  list_screenshot_dirs: 'listScreenshotDirs',
  log_timing: 'logTiming',
  media_server_base: 'mediaServerBase',
  merge_docx: 'mergeDocx',
  move_file: 'moveFile',
  open_devtools: 'openDevtools',
  open_file: 'openFile',
  open_in_folder: 'openInFolder',
  open_url: 'openUrl',
  open_viewer_window: 'openViewerWindow',
  prepare_video_playback: 'prepareVideoPlayback',
  probe_ffmpeg: 'probeFfmpeg',
  probe_playback: 'probePlayback',
  project_patch: 'projectPatch',
  project_save_watermark_templates: 'projectSaveWatermarkTemplates',
  project_save_watermarks: 'projectSaveWatermarks',
  read_image: 'readImage',
  rebuild_docx: 'rebuildDocx',
  remove_dir: 'removeDir',
  remove_file: 'removeFile',
  remove_transcode_caches: 'removeTranscodeCaches',
  restore_readonly_bookmarks: 'restoreReadonlyBookmarks',
  save_bytes: 'saveBytes',
  save_compress_history: 'saveCompressHistory',
  save_extract_history: 'saveExtractHistory',
  save_gen_docx_history: 'saveGenDocxHistory',
  save_merge_history: 'saveMergeHistory',
  save_rebuild_history: 'saveRebuildHistory',
  save_screenshot: 'saveScreenshot',
  set_last_output_dir: 'rememberOutputDir',
  shot_annotated_ids: 'shotAnnotatedIds',
  shot_annotation_get: 'shotAnnotationGet',
  shot_annotation_save: 'shotAnnotationSave',
  shot_annotations_all: 'shotAnnotationsAll',
  shot_caption_get: 'shotCaptionGet',
  shot_caption_set: 'shotCaptionSet',
  shot_note_delete: 'shotNoteDelete',
  shot_note_upsert: 'shotNoteUpsert',
  shot_notes_all: 'shotNotesAll',
  shot_notes_list: 'shotNotesList',
  shot_remove: 'shotRemove',
  shot_remove_image_set: 'shotRemoveImageSet',
  shot_repair_rel_paths: 'shotRepairRelPaths',
  shot_search: 'shotSearch',
  shot_set_featured: 'shotSetFeatured',
  shot_set_focus: 'shotSetFocus',
  shot_set_thumb: 'shotSetThumb',
  shot_set_voice: 'shotSetVoice',
  shot_set_watermarks: 'shotSetWatermarks',
  shot_source_info: 'shotSourceInfo',
  shot_tags_apply: 'shotTagsApply',
  shot_tags_clear: 'shotTagsClear',
  shot_tags_map: 'shotTagsMap',
  shot_tags_primary: 'shotTagsPrimary',
  shot_tags_set: 'shotTagsSet',
  shot_upsert: 'shotUpsert',
  shot_write_target: 'shotWriteTarget',
  shots_backfill_thumbs: 'shotsBackfillThumbs',
  shots_count: 'shotsCount',
  shots_list: 'shotsList',
  shots_list_video: 'shotsListVideo',
  shots_meta: 'shotsMeta',
  shots_meta_stream: 'shotsMetaStream',
  shots_preview_dims: 'shotsPreviewDims',
  shots_reconcile: 'shotsReconcile',
  shots_remove_video: 'shotsRemoveVideo',
  tag_create: 'tagCreate',
  tag_delete: 'tagDelete',
  tag_list: 'tagList',
  tag_reorder: 'tagReorder',
  tag_update: 'tagUpdate',
  temp_file_path: 'tempFilePath',
  transcode_default_preset: 'transcodeDefaultPreset',
  trash_file: 'trashFile',
  video_add: 'videoAdd',
  video_categories: 'videoCategories',
  video_categories_set: 'videoCategoriesSet',
  video_file_id_by_path: 'videoFileIdByPath',
  video_file_patch: 'videoFilePatch',
  video_file_relocate: 'videoFileRelocate',
  video_file_set: 'videoFileSet',
  video_file_set_transcoded: 'videoFileSetTranscoded',
  video_frame: 'videoFrame',
  video_frame_b64: 'videoFrameB64',
  video_frame_path: 'videoFramePath',
  video_meta: 'videoMeta',
  video_remove: 'videoRemove',
  video_rename: 'videoRename',
  video_rename_shots: 'videoRenameShots',
  video_reorder: 'videoReorder',
  video_set_done: 'videoSetDone',
  video_set_name: 'videoSetName',
  video_set_position: 'videoSetPosition',
  video_trust_list: 'videoTrustList',
  video_trust_set: 'videoTrustSet',
  viewer_target: 'viewerTarget',
} as const;

export type CommandName = keyof CommandArgs;

/**
 * Makes the wrapper of one command: its parameters map in order onto the command's keys; one
 * left out is sent as its default, or as null.
 */
export type WrapperFactory = <N extends CommandName>(
  name: N,
  defaults?: Partial<CommandArgs[N]>,
) => (...params: CommandParams[N]) => Promise<CommandReplies[N]>;

/** The wrappers that only call their command; those that do more are written by hand. */
export function generatedWrappers(command: WrapperFactory) {
  return {
    appReady: command('app_ready'),
    archiveCaseWithVideos: command('archive_case_with_videos'),
    cancelAnalyze: command('cancel_analyze'),
    cancelTranscode: command('cancel_transcode'),
    captureRegion: command('capture_region'),
    captureScreen: command('capture_screen'),
    caseClose: command('case_close'),
    caseCopySetting: command('case_copy_setting'),
    caseDeleteNote: command('case_delete_note'),
    caseDeleteProject: command('case_delete_project'),
    caseDirGet: command('case_dir_get'),
    caseFixVideoPaths: command('case_fix_video_paths', { force: true }),
    caseMetaGet: command('case_meta_get'),
    caseMetaSet: command('case_meta_set'),
    caseOpen: command('case_open'),
    caseSaveInfo: command('case_save_info'),
    caseSaveNote: command('case_save_note'),
    caseSaveProject: command('case_save_project'),
    caseSaveWatermarks: command('case_save_watermarks'),
    caseScan: command('case_scan'),
    caseStats: command('case_stats'),
    caseValidate: command('case_validate'),
    checkDirWritable: command('check_dir_writable'),
    compareImages: command('compare_images'),
    compressDocx: command('compress_docx'),
    compressImage: command('compress_image'),
    copyDirRecursive: command('copy_dir_recursive'),
    copyFileToDir: command('copy_file_to_dir'),
    copyVideoIntoCase: command('copy_video_into_case'),
    createDir: command('create_dir'),
    dedupCheckNew: command('dedup_check_new'),
    getDefaultOutputDir: command('default_output_dir'),
    devLog: command('dev_log'),
    diagConsentSet: command('diag_consent_set'),
    diagEnv: command('diag_env'),
    diagReport: command('diag_report'),
    docDraftGet: command('doc_draft_get'),
    docDraftHistory: command('doc_draft_history'),
    docDraftHistoryModel: command('doc_draft_history_model'),
    docDraftSave: command('doc_draft_save'),
    docDraftSnapshot: command('doc_draft_snapshot'),
    docxAbort: command('docx_abort'),
    docxAppend: command('docx_append'),
    docxFinish: command('docx_finish'),
    docxTempPath: command('docx_temp_path'),
    extractDocxImages: command('extract_docx_images'),
    extractDocxImagesNamed: command('extract_docx_images_named'),
    extractDocxImagesTo: command('extract_docx_images_to'),
    fileExists: command('file_exists'),
    fileTimes: command('file_times'),
    findTranscodeCache: command('find_transcode_cache'),
    forgetReadonlyBookmark: command('forget_readonly_bookmark'),
    getCompressHistory: command('get_compress_history'),
    getExtractHistory: command('get_extract_history'),
    getGenDocxHistory: command('get_gen_docx_history'),
    getMergeHistory: command('get_merge_history'),
    getRebuildHistory: command('get_rebuild_history'),
    grantReadonlyBookmark: command('grant_readonly_bookmark'),
    hashVideo: command('hash_video'),
    imageSetCreateShots: command('image_set_create_shots'),
    inspectDocx: command('inspect_docx'),
    isFile: command('is_file'),
    listCaseVideos: command('list_case_videos'),
    listGeneratedFiles: command('list_generated_files'),
    listImages: command('list_images'),
    listScreenshotDirs: command('list_screenshot_dirs'),
    logTiming: command('log_timing'),
    mediaServerBase: command('media_server_base'),
    mergeDocx: command('merge_docx', { use_first_header: true, restart_page_num: false }),
    moveFile: command('move_file'),
    openDevtools: command('open_devtools'),
    openUrl: command('open_url'),
    openViewerWindow: command('open_viewer_window'),
    probeFfmpeg: command('probe_ffmpeg'),
    probePlayback: command('probe_playback', { webview_hevc: false }),
    projectPatch: command('project_patch'),
    projectSaveWatermarkTemplates: command('project_save_watermark_templates'),
    projectSaveWatermarks: command('project_save_watermarks'),
    readImage: command('read_image'),
    rebuildDocx: command('rebuild_docx'),
    removeDir: command('remove_dir'),
    removeFile: command('remove_file'),
    removeTranscodeCaches: command('remove_transcode_caches'),
    restoreReadonlyBookmarks: command('restore_readonly_bookmarks'),
    saveBytes: command('save_bytes'),
    saveCompressHistory: command('save_compress_history'),
    saveExtractHistory: command('save_extract_history'),
    saveGenDocxHistory: command('save_gen_docx_history'),
    saveMergeHistory: command('save_merge_history'),
    saveRebuildHistory: command('save_rebuild_history'),
    saveScreenshot: command('save_screenshot'),
    rememberOutputDir: command('set_last_output_dir'),
    shotAnnotatedIds: command('shot_annotated_ids'),
    shotAnnotationGet: command('shot_annotation_get'),
    shotAnnotationSave: command('shot_annotation_save'),
    shotAnnotationsAll: command('shot_annotations_all'),
    shotCaptionGet: command('shot_caption_get'),
    shotCaptionSet: command('shot_caption_set'),
    shotNoteDelete: command('shot_note_delete'),
    shotNoteUpsert: command('shot_note_upsert'),
    shotNotesAll: command('shot_notes_all'),
    shotNotesList: command('shot_notes_list'),
    shotRemove: command('shot_remove'),
    shotRemoveImageSet: command('shot_remove_image_set'),
    shotRepairRelPaths: command('shot_repair_rel_paths'),
    shotSearch: command('shot_search'),
    shotSetFeatured: command('shot_set_featured'),
    shotSetFocus: command('shot_set_focus'),
    shotSetThumb: command('shot_set_thumb'),
    shotSetVoice: command('shot_set_voice'),
    shotSetWatermarks: command('shot_set_watermarks'),
    shotSourceInfo: command('shot_source_info'),
    shotTagsApply: command('shot_tags_apply'),
    shotTagsClear: command('shot_tags_clear'),
    shotTagsMap: command('shot_tags_map'),
    shotTagsPrimary: command('shot_tags_primary'),
    shotTagsSet: command('shot_tags_set'),
    shotUpsert: command('shot_upsert'),
    shotWriteTarget: command('shot_write_target'),
    shotsBackfillThumbs: command('shots_backfill_thumbs'),
    shotsCount: command('shots_count'),
    shotsList: command('shots_list'),
    shotsListVideo: command('shots_list_video'),
    shotsMeta: command('shots_meta'),
    shotsPreviewDims: command('shots_preview_dims'),
    shotsReconcile: command('shots_reconcile'),
    shotsRemoveVideo: command('shots_remove_video'),
    tagCreate: command('tag_create'),
    tagDelete: command('tag_delete'),
    tagList: command('tag_list'),
    tagReorder: command('tag_reorder'),
    tempFilePath: command('temp_file_path'),
    transcodeDefaultPreset: command('transcode_default_preset'),
    trashFile: command('trash_file'),
    videoAdd: command('video_add'),
    videoCategories: command('video_categories'),
    videoCategoriesSet: command('video_categories_set'),
    videoFileIdByPath: command('video_file_id_by_path'),
    videoFilePatch: command('video_file_patch'),
    videoFileRelocate: command('video_file_relocate'),
    videoFileSet: command('video_file_set'),
    videoFileSetTranscoded: command('video_file_set_transcoded'),
    videoFrame: command('video_frame'),
    videoFrameB64: command('video_frame_b64'),
    videoFramePath: command('video_frame_path'),
    videoMeta: command('video_meta'),
    videoRemove: command('video_remove'),
    videoRename: command('video_rename'),
    videoRenameShots: command('video_rename_shots'),
    videoReorder: command('video_reorder'),
    videoSetDone: command('video_set_done'),
    videoSetName: command('video_set_name'),
    videoSetPosition: command('video_set_position'),
    videoTrustList: command('video_trust_list'),
    videoTrustSet: command('video_trust_set'),
    viewerTarget: command('viewer_target'),
  };
}
