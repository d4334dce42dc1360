// The command API: one wrapper per command of the core, named after the command in camel case.
// Positional parameters map in order onto the command's snake_case argument keys; a parameter the
// caller leaves out is sent as its default or as null (which the core treats as absent for
// optional arguments). Wrappers that change stored data are refused in presentation mode: they
// announce the refusal and reject with "DEMO_BLOCKED" without calling the core.
import { listenCore } from '../platform/coreEvents';
import { demoBlocked, isPresenting } from '../shell/presentation';
import { invokeCommand, invokeWithProgress } from './invoke';
import type {
  CaseInfo, CaseNote, CaseSnapshot, MachineDescription, Project, ShotTagSet, Tag, TagApplyResult, Video, VideoFile,
} from './records';

type KeySpec = string | [key: string, fallback: unknown];
// Parameters stay untyped so that the wrappers remain one declarative line each; results are typed
// where the page reads them through the records.
type Wrapper<R> = (...args: any[]) => Promise<R>;

function command<R = unknown>(name: string, ...keys: KeySpec[]): Wrapper<R> {
  return (...values) => {
    const args: Record<string, unknown> = {};
    keys.forEach((spec, i) => {
      const [key, fallback] = typeof spec === 'string' ? [spec, null] : spec;
      args[key] = values[i] === undefined ? fallback : values[i];
    });
    return invokeCommand<R>(name, args);
  };
}

function refusedInPresentation<F extends Wrapper<unknown>>(wrapper: F): F {
  return ((...values: unknown[]) => (isPresenting() ? Promise.reject(demoBlocked()) : wrapper(...values))) as F;
}

function snakeKeys(patch: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(patch).map(([k, v]) => [k.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`), v]));
}

/**
 * Tidies a path for the open-with-system commands: trailing separators go; a path that is then
 * empty or ends with ":" is sent as given; a separator before a drive letter is dropped.
 */
export function tidyShellPath(path: string): string {
  const trimmed = path.replace(/[\\/]+$/, '');
  if (!trimmed || trimmed.endsWith(':')) return path;
  return /^[\\/][A-Za-z]:/.test(trimmed) ? trimmed.slice(1) : trimmed;
}

export const SHOTS_META_WAIT_MS = 30_000;

/**
 * Streams a project's shot metadata: rows arrive in `shots-meta-data` batches and end with
 * `shots-meta-done`. Resolves with the rows received once the done event came, or at the latest
 * 30 s after the call; subscriptions and the timer are released in every case.
 */
async function shotsMetaStream(projectId: string, onCount?: (total: number) => void): Promise<unknown[]> {
  const rows: unknown[] = [];
  let finish: () => void = () => {};
  const done = new Promise<void>((resolve) => (finish = resolve));
  const timer = setTimeout(finish, SHOTS_META_WAIT_MS);
  const stopData = listenCore('shots-meta-data', (payload) => {
    if (Array.isArray(payload)) rows.push(...payload);
    onCount?.(rows.length);
  });
  const stopDone = listenCore('shots-meta-done', () => finish());
  try {
    await invokeCommand('shots_meta_stream', { project_id: projectId });
    await done;
    return rows;
  } finally {
    clearTimeout(timer);
    stopData();
    stopDone();
  }
}

async function diagConsentGet(): Promise<boolean | null> {
  try {
    const v = await invokeCommand('diag_consent_get');
    return typeof v === 'boolean' ? v : null;
  } catch {
    return null;
  }
}

export const api = {
  diagConsentGet,
  appReady: command('app_ready'),
  diagReport: command('diag_report', 'code', 'detail'),
  diagConsentSet: command('diag_consent_set', 'consented'),
  diagEnv: command<MachineDescription>('diag_env'),
  devLog: command('dev_log', 'line'),
  logTiming: command('log_timing', 'label', 'ms'),
  openDevtools: command('open_devtools'),
  videoFilePatch: command<VideoFile>('video_file_patch', 'file_id', 'patch'),
  grantReadonlyBookmark: command('grant_readonly_bookmark', 'path'),
  forgetReadonlyBookmark: command('forget_readonly_bookmark', 'path'),
  restoreReadonlyBookmarks: command('restore_readonly_bookmarks'),
  caseOpen: command<CaseSnapshot>('case_open', 'path'),
  caseClose: command('case_close'),
  caseMetaGet: command<string | null>('case_meta_get', 'key'),
  caseMetaSet: command('case_meta_set', 'key', 'value'),
  caseScan: command('case_scan', 'root'),
  caseCopySetting: command('case_copy_setting', 'case_dir'),
  caseFixVideoPaths: command('case_fix_video_paths', 'case_dir', ['force', true]),
  caseValidate: command('case_validate', 'case_dir'),
  archiveCaseWithVideos: command('archive_case_with_videos', 'src_case_dir', 'dest_case_dir', 'remove_source'),
  caseSaveInfo: refusedInPresentation(command<CaseInfo>('case_save_info', 'info')),
  caseSaveProject: refusedInPresentation(command<Project>('case_save_project', 'project')),
  caseDeleteProject: refusedInPresentation(command('case_delete_project', 'project_id')),
  caseSaveNote: refusedInPresentation(command<CaseNote>('case_save_note', 'note')),
  caseDeleteNote: refusedInPresentation(command('case_delete_note', 'note_id')),
  caseSaveWatermarks: refusedInPresentation(command('case_save_watermarks', 'case_id', 'items')),
  projectSaveWatermarks: command('project_save_watermarks', 'project_id', 'overrides'),
  projectSaveWatermarkTemplates: command('project_save_watermark_templates', 'project_id', 'templates'),
  projectPatch: command('project_patch', 'project_id', 'patch'),
  caseDirGet: command<string>('case_dir_get'),
  docDraftGet: command('doc_draft_get', 'project_id'),
  docDraftSave: refusedInPresentation(command('doc_draft_save', 'project_id', 'model', 'expected_revision')),
  docDraftSnapshot: command('doc_draft_snapshot', 'project_id', 'model'),
  docDraftHistory: command('doc_draft_history', 'project_id'),
  docDraftHistoryModel: command('doc_draft_history_model', 'id'),
  videoAdd: refusedInPresentation(command<Video>('video_add', 'project_id', 'video')),
  videoRemove: refusedInPresentation(command('video_remove', 'video_id')),
  videoReorder: refusedInPresentation(command('video_reorder', 'project_id', 'video_ids')),
  videoRename: refusedInPresentation(command<Video>('video_rename', 'video_id', 'name')),
  videoSetName: refusedInPresentation(command('video_set_name', 'video_id', 'name')),
  videoSetPosition: refusedInPresentation(command('video_set_position', 'video_id', 'position')),
  videoSetDone: refusedInPresentation(command('video_set_done', 'video_id', 'done')),
  videoRenameShots: refusedInPresentation(command<number>('video_rename_shots', 'video_id', 'old_base', 'new_base')),
  videoFileSet: refusedInPresentation(command('video_file_set', 'video_id', 'seq_index', 'patch')),
  videoFileRelocate: refusedInPresentation(command<VideoFile>('video_file_relocate', 'video_id', 'seq_index', 'new_path', 'new_hash', 'new_size_bytes', 'new_created_ms', 'new_modified_ms')),
  videoFileSetTranscoded: refusedInPresentation(command('video_file_set_transcoded', 'video_id', 'seq_index', 'transcoded_path', 'transcoded_ms')),
  videoFileIdByPath: command('video_file_id_by_path', 'path'),
  videoCategories: command('video_categories', 'project_id'),
  videoCategoriesSet: refusedInPresentation(command('video_categories_set', 'video_id', 'tag_ids')),
  videoTrustList: command('video_trust_list', 'project_id'),
  videoTrustSet: refusedInPresentation(command('video_trust_set', 'file_id', 'name', 'value')),
  listCaseVideos: command('list_case_videos', 'case_dir'),
  probeFfmpeg: command('probe_ffmpeg', 'override_path'),
  videoMeta: command('video_meta', 'path', 'ffmpeg_path'),
  probePlayback: command<{ kind: string }>('probe_playback', 'video_path', 'ffmpeg_path', ['webview_hevc', false]),
  prepareVideoPlayback: (videoPath: string, ffmpegPath: string | null, cacheDir?: string | null, resource?: string, webviewHevc?: boolean) =>
    invokeCommand<string>('prepare_video_playback', {
      video_path: videoPath,
      ffmpeg_path: ffmpegPath ?? null,
      cache_dir: cacheDir ?? null,
      resource: resource || 'auto',
      webview_hevc: webviewHevc ?? false,
    }),
  transcodeDefaultPreset: command('transcode_default_preset'),
  cancelTranscode: command('cancel_transcode'),
  findTranscodeCache: command('find_transcode_cache', 'cache_dir', 'video_path'),
  removeTranscodeCaches: refusedInPresentation(command('remove_transcode_caches', 'cache_dir', 'video_path')),
  videoFrame: command('video_frame', 'video_path', 'time_secs', 'out_path', 'ffmpeg_path'),
  videoFrameB64: command('video_frame_b64', 'video_path', 'time_secs', 'ffmpeg_path'),
  videoFramePath: command('video_frame_path', 'video_path', 'time_secs', 'ffmpeg_path'),
  hashVideo: command('hash_video', 'path'),
  mediaServerBase: command<string>('media_server_base'),
  shotUpsert: refusedInPresentation(command('shot_upsert', 'shot')),
  shotRemove: refusedInPresentation(command('shot_remove', 'rel_path')),
  shotRemoveImageSet: refusedInPresentation(command('shot_remove_image_set', 'rel_path')),
  shotRepairRelPaths: command('shot_repair_rel_paths', 'video_id'),
  shotSetThumb: refusedInPresentation(command('shot_set_thumb', 'rel_path', 'thumb_rel_path')),
  shotSetVoice: refusedInPresentation(command('shot_set_voice', 'rel_path', 'voice_rel_path', 'voice_ms')),
  shotSetWatermarks: refusedInPresentation(command('shot_set_watermarks', 'rel_path', 'wm_fixed', 'wm_applied')),
  shotSetFocus: refusedInPresentation(command('shot_set_focus', 'shot_id', 'purpose', 'note')),
  shotSetFeatured: refusedInPresentation(command('shot_set_featured', 'shot_id', 'featured')),
  shotCaptionGet: command('shot_caption_get', 'shot_id'),
  shotCaptionSet: refusedInPresentation(command('shot_caption_set', 'shot_id', 'body')),
  shotNotesList: command('shot_notes_list', 'shot_id'),
  shotNoteUpsert: refusedInPresentation(command('shot_note_upsert', 'note')),
  shotNoteDelete: refusedInPresentation(command('shot_note_delete', 'note_id')),
  shotNotesAll: command('shot_notes_all', 'project_id'),
  shotAnnotationGet: command('shot_annotation_get', 'shot_id'),
  shotAnnotationSave: refusedInPresentation(command('shot_annotation_save', 'shot_id', 'items')),
  shotAnnotationsAll: command('shot_annotations_all', 'project_id'),
  shotAnnotatedIds: command('shot_annotated_ids', 'project_id'),
  shotSourceInfo: command('shot_source_info', 'shot_id'),
  shotSearch: command('shot_search', 'project_id', 'query'),
  shotsList: command('shots_list', 'project_id'),
  shotsListVideo: command('shots_list_video', 'video_id'),
  shotsCount: command('shots_count', 'project_id'),
  shotsMeta: command('shots_meta', 'project_id'),
  shotsMetaStream,
  shotsPreviewDims: command('shots_preview_dims', 'project_id'),
  shotsReconcile: command('shots_reconcile', 'project_id'),
  shotsBackfillThumbs: command('shots_backfill_thumbs', 'project_id'),
  shotsRemoveVideo: refusedInPresentation(command('shots_remove_video', 'video_id')),
  imageSetCreateShots: refusedInPresentation(command('image_set_create_shots', 'video_id')),
  tagList: command<Tag[]>('tag_list'),
  tagCreate: refusedInPresentation(command<Tag>('tag_create', 'name', 'name_long', 'color', 'shortcut')),
  tagUpdate: refusedInPresentation((id: number, patch: Record<string, unknown> = {}) =>
    invokeCommand<Tag>('tag_update', { ...snakeKeys(patch), id })),
  tagDelete: refusedInPresentation(command('tag_delete', 'id')),
  tagReorder: refusedInPresentation(command<Tag[]>('tag_reorder', 'ids')),
  shotTagsMap: command<{ links: ShotTagSet[] }>('shot_tags_map', 'project_ids'),
  shotTagsSet: refusedInPresentation(command<ShotTagSet>('shot_tags_set', 'shot_id', 'tag_ids', 'primary_tag_id')),
  shotTagsApply: refusedInPresentation(command<TagApplyResult>('shot_tags_apply', 'shot_ids', 'add_tag_ids', 'remove_tag_ids')),
  shotTagsPrimary: refusedInPresentation(command('shot_tags_primary', 'shot_id', 'tag_id')),
  shotTagsClear: refusedInPresentation(command('shot_tags_clear', 'shot_ids')),
  viewerTarget: command('viewer_target'),
  openViewerWindow: command('open_viewer_window', 'project_id', 'shot_id', 'title'),
  saveBytes: refusedInPresentation(command('save_bytes', 'path', 'data_b64')),
  readImage: command('read_image', 'path'),
  shotWriteTarget: command('shot_write_target', 'dir', 'name'),
  saveScreenshot: refusedInPresentation(command('save_screenshot', 'dir', 'name', 'src_path')),
  caseStats: command('case_stats', 'case_dir'),
  createDir: refusedInPresentation(command('create_dir', 'path')),
  removeDir: refusedInPresentation(command('remove_dir', 'path')),
  removeFile: refusedInPresentation(command('remove_file', 'path')),
  trashFile: command('trash_file', 'path'),
  moveFile: command('move_file', 'src', 'dst'),
  copyFileToDir: refusedInPresentation(command('copy_file_to_dir', 'src', 'dir')),
  copyDirRecursive: refusedInPresentation(command('copy_dir_recursive', 'src', 'dst')),
  copyVideoIntoCase: refusedInPresentation(command<string>('copy_video_into_case', 'src', 'case_dir')),
  fileExists: command('file_exists', 'path'),
  isFile: command('is_file', 'path'),
  fileTimes: command('file_times', 'paths'),
  checkDirWritable: command('check_dir_writable', 'path'),
  listScreenshotDirs: command('list_screenshot_dirs', 'root'),
  listImages: command('list_images', 'dir'),
  listGeneratedFiles: command('list_generated_files', 'dir'),
  openInFolder: (path: string) => invokeCommand('open_in_folder', { path: tidyShellPath(path) }),
  openFile: (path: string) => invokeCommand('open_file', { path: tidyShellPath(path) }),
  openUrl: command('open_url', 'url'),
  tempFilePath: command('temp_file_path', 'name'),
  docxTempPath: refusedInPresentation(command('docx_temp_path')),
  docxAppend: refusedInPresentation(command('docx_append', 'docx_path', 'data_b64')),
  docxFinish: refusedInPresentation(command('docx_finish', 'docx_path', 'out_path')),
  docxAbort: refusedInPresentation(command('docx_abort', 'docx_path')),
  getDefaultOutputDir: command('default_output_dir'),
  rememberOutputDir: command('set_last_output_dir', 'path'),
  getRebuildHistory: command('get_rebuild_history'),
  getMergeHistory: command('get_merge_history'),
  getCompressHistory: command('get_compress_history'),
  getGenDocxHistory: command('get_gen_docx_history'),
  getExtractHistory: command('get_extract_history'),
  saveRebuildHistory: refusedInPresentation(command('save_rebuild_history', 'records')),
  saveMergeHistory: refusedInPresentation(command('save_merge_history', 'records')),
  saveCompressHistory: refusedInPresentation(command('save_compress_history', 'records')),
  saveGenDocxHistory: refusedInPresentation(command('save_gen_docx_history', 'records')),
  saveExtractHistory: refusedInPresentation(command('save_extract_history', 'records')),
  mergeDocx: command('merge_docx', 'paths', 'out_path', ['use_first_header', true], ['restart_page_num', false]),
  rebuildDocx: command('rebuild_docx', 'path', 'out_path', 'start_page'),
  compressDocx: command('compress_docx', 'path', 'out_path', 'format', 'quality', 'resolution_pct'),
  inspectDocx: command('inspect_docx', 'path'),
  extractDocxImages: command('extract_docx_images', 'path'),
  extractDocxImagesNamed: command('extract_docx_images_named', 'path'),
  extractDocxImagesTo: command('extract_docx_images_to', 'path', 'out_dir'),
  compressImage: command('compress_image', 'path', 'format', 'quality', 'max_width', 'out_dir'),
  analyzeDir: (dir: string, onProgress?: (payload: unknown) => void) =>
    invokeWithProgress('analyze_dir', { dir }, 'dedup-analyze-progress', onProgress),
  cancelAnalyze: command('cancel_analyze'),
  compareImages: command('compare_images', 'a', 'b'),
  dedupCheckNew: command('dedup_check_new', 'dir', 'new_path'),
  captureScreen: command('capture_screen'),
  captureRegion: command('capture_region', 'x', 'y', 'width', 'height'),
};
