// The command API: one wrapper per command of the core, named after the command in camel case.
// Each wrapper's parameters are typed from the routing table through the generated module
// (generated/commands.gen.ts), so TypeScript rejects a wrong, missing or surplus argument.
// Positional parameters map in order onto the command's snake_case argument keys; a parameter the
// caller leaves out is sent as its default or as null (which the core treats as absent for
// optional arguments). Wrappers that change stored data are refused in presentation mode: they
// announce the refusal and reject with "DEMO_BLOCKED" without calling the core.
import { listenCore } from '../platform/coreEvents';
import { demoBlocked, isPresenting } from '../shell/presentation';
import { COMMAND_KEYS, type CommandArgs, type CommandName, type CommandParams } from './generated/commands.gen';
import { invokeCommand, invokeWithProgress } from './invoke';
import type {
  CaseInfo, CaseNote, CaseSnapshot, ImageSignature, MachineDescription, NoteText, Project, Shot, ShotAnnotationRecord, ShotNote,
  ShotSourceInfo, ShotTagSet, Tag, TagApplyResult, Video, VideoFile,
} from './records';

/** The answers the page reads, as the records describe them; every other command answers `unknown`. */
interface Answers {
  case_dir_get: string;
  case_meta_get: string | null;
  case_open: CaseSnapshot;
  case_save_info: CaseInfo;
  case_save_note: CaseNote;
  case_save_project: Project;
  copy_video_into_case: string;
  diag_env: MachineDescription;
  docx_temp_path: string;
  media_server_base: string;
  prepare_video_playback: string;
  probe_playback: { kind: string };
  shot_annotated_ids: number[];
  shot_annotation_get: ShotAnnotationRecord;
  shot_annotation_save: ShotAnnotationRecord;
  shot_annotations_all: unknown[];
  shot_caption_get: ShotNote | null;
  shot_notes_all: NoteText[];
  shot_notes_list: ShotNote[];
  shot_source_info: ShotSourceInfo | null;
  shot_tags_apply: TagApplyResult;
  shot_tags_map: { links: ShotTagSet[] };
  shot_tags_set: ShotTagSet;
  shots_list: Shot[];
  shots_list_video: Shot[];
  tag_create: Tag;
  tag_list: Tag[];
  tag_reorder: Tag[];
  tag_update: Tag;
  video_add: Video;
  video_categories: Array<[string, number]>;
  video_file_patch: VideoFile;
  video_file_relocate: VideoFile;
  video_rename: Video;
  video_rename_shots: number;
  viewer_target: [string, number] | null;
}
type Answer<N extends CommandName> = N extends keyof Answers ? Answers[N] : unknown;

/** Invokes a command with a payload of exactly its keys. */
function call<N extends CommandName>(name: N, args: CommandArgs[N]): Promise<Answer<N>> {
  return invokeCommand<Answer<N>>(name, args);
}

/** The wrapper that takes a command's arguments positionally; one left out is sent as null. */
function command<N extends CommandName>(name: N): (...params: CommandParams[N]) => Promise<Answer<N>> {
  const keys: readonly string[] = COMMAND_KEYS[name];
  return (...params) => {
    const values: readonly unknown[] = params;
    return invokeCommand<Answer<N>>(name, Object.fromEntries(keys.map((key, i) => [key, values[i] ?? null])));
  };
}

function refusedInPresentation<P extends unknown[], R>(wrapper: (...params: P) => Promise<R>): (...params: P) => Promise<R> {
  return (...params) => (isPresenting() ? Promise.reject(demoBlocked()) : wrapper(...params));
}

type CamelCase<S extends string> = S extends `${infer Head}_${infer Tail}` ? `${Head}${Capitalize<CamelCase<Tail>>}` : S;
/** A payload with its keys in camel case, as the page's records name them. */
type CamelKeys<T> = { [K in keyof T as CamelCase<K & string>]: T[K] };
/** The fields tag_update changes, in camel case. */
export type TagPatch = Omit<CamelKeys<CommandArgs['tag_update']>, 'id'>;

function snakeKeys(patch: object): Record<string, unknown> {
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
    await call('shots_meta_stream', { project_id: projectId });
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
    const v = await call('diag_consent_get', {});
    return typeof v === 'boolean' ? v : null;
  } catch {
    return null;
  }
}

export const api = {
  diagConsentGet,
  appReady: command('app_ready'),
  diagReport: command('diag_report'),
  diagConsentSet: command('diag_consent_set'),
  diagEnv: command('diag_env'),
  devLog: command('dev_log'),
  logTiming: command('log_timing'),
  openDevtools: command('open_devtools'),
  videoFilePatch: command('video_file_patch'),
  grantReadonlyBookmark: command('grant_readonly_bookmark'),
  forgetReadonlyBookmark: command('forget_readonly_bookmark'),
  restoreReadonlyBookmarks: command('restore_readonly_bookmarks'),
  caseOpen: command('case_open'),
  caseClose: command('case_close'),
  caseMetaGet: command('case_meta_get'),
  caseMetaSet: command('case_meta_set'),
  caseScan: command('case_scan'),
  caseCopySetting: command('case_copy_setting'),
  caseFixVideoPaths: (caseDir: string, force = true) => call('case_fix_video_paths', { case_dir: caseDir, force }),
  caseValidate: command('case_validate'),
  archiveCaseWithVideos: command('archive_case_with_videos'),
  caseSaveInfo: refusedInPresentation(command('case_save_info')),
  caseSaveProject: refusedInPresentation(command('case_save_project')),
  caseDeleteProject: refusedInPresentation(command('case_delete_project')),
  caseSaveNote: refusedInPresentation(command('case_save_note')),
  caseDeleteNote: refusedInPresentation(command('case_delete_note')),
  caseSaveWatermarks: refusedInPresentation(command('case_save_watermarks')),
  projectSaveWatermarks: command('project_save_watermarks'),
  projectSaveWatermarkTemplates: command('project_save_watermark_templates'),
  projectPatch: command('project_patch'),
  caseDirGet: command('case_dir_get'),
  docDraftGet: command('doc_draft_get'),
  docDraftSave: refusedInPresentation(command('doc_draft_save')),
  docDraftSnapshot: command('doc_draft_snapshot'),
  docDraftHistory: command('doc_draft_history'),
  docDraftHistoryModel: command('doc_draft_history_model'),
  videoAdd: refusedInPresentation(command('video_add')),
  videoRemove: refusedInPresentation(command('video_remove')),
  videoReorder: refusedInPresentation(command('video_reorder')),
  videoRename: refusedInPresentation(command('video_rename')),
  videoSetName: refusedInPresentation(command('video_set_name')),
  videoSetPosition: refusedInPresentation(command('video_set_position')),
  videoSetDone: refusedInPresentation(command('video_set_done')),
  videoRenameShots: refusedInPresentation(command('video_rename_shots')),
  videoFileSet: refusedInPresentation(command('video_file_set')),
  videoFileRelocate: refusedInPresentation(command('video_file_relocate')),
  videoFileSetTranscoded: refusedInPresentation(command('video_file_set_transcoded')),
  videoFileIdByPath: command('video_file_id_by_path'),
  videoCategories: command('video_categories'),
  videoCategoriesSet: refusedInPresentation(command('video_categories_set')),
  videoTrustList: command('video_trust_list'),
  videoTrustSet: refusedInPresentation(command('video_trust_set')),
  listCaseVideos: command('list_case_videos'),
  probeFfmpeg: command('probe_ffmpeg'),
  videoMeta: command('video_meta'),
  probePlayback: (videoPath: string, ffmpegPath?: string | null, webviewHevc = false) =>
    call('probe_playback', { video_path: videoPath, ffmpeg_path: ffmpegPath ?? null, webview_hevc: webviewHevc }),
  prepareVideoPlayback: (videoPath: string, ffmpegPath: string | null, cacheDir?: string | null, resource?: string, webviewHevc?: boolean) =>
    call('prepare_video_playback', {
      video_path: videoPath,
      ffmpeg_path: ffmpegPath ?? null,
      cache_dir: cacheDir ?? null,
      resource: resource || 'auto',
      webview_hevc: webviewHevc ?? false,
    }),
  transcodeDefaultPreset: command('transcode_default_preset'),
  cancelTranscode: command('cancel_transcode'),
  findTranscodeCache: command('find_transcode_cache'),
  removeTranscodeCaches: refusedInPresentation(command('remove_transcode_caches')),
  videoFrame: command('video_frame'),
  videoFrameB64: command('video_frame_b64'),
  videoFramePath: command('video_frame_path'),
  hashVideo: command('hash_video'),
  mediaServerBase: command('media_server_base'),
  shotUpsert: refusedInPresentation(command('shot_upsert')),
  shotRemove: refusedInPresentation(command('shot_remove')),
  shotRemoveImageSet: refusedInPresentation(command('shot_remove_image_set')),
  shotRepairRelPaths: command('shot_repair_rel_paths'),
  shotSetThumb: refusedInPresentation(command('shot_set_thumb')),
  shotSetVoice: refusedInPresentation(command('shot_set_voice')),
  shotSetWatermarks: refusedInPresentation(command('shot_set_watermarks')),
  shotSetFocus: refusedInPresentation(command('shot_set_focus')),
  shotSetFeatured: refusedInPresentation(command('shot_set_featured')),
  shotCaptionGet: command('shot_caption_get'),
  shotCaptionSet: refusedInPresentation(command('shot_caption_set')),
  shotNotesList: command('shot_notes_list'),
  shotNoteUpsert: refusedInPresentation(command('shot_note_upsert')),
  shotNoteDelete: refusedInPresentation(command('shot_note_delete')),
  shotNotesAll: command('shot_notes_all'),
  shotAnnotationGet: command('shot_annotation_get'),
  shotAnnotationSave: refusedInPresentation(command('shot_annotation_save')),
  shotAnnotationsAll: command('shot_annotations_all'),
  shotAnnotatedIds: command('shot_annotated_ids'),
  shotSourceInfo: command('shot_source_info'),
  shotSearch: command('shot_search'),
  shotsList: command('shots_list'),
  shotsListVideo: command('shots_list_video'),
  shotsCount: command('shots_count'),
  shotsMeta: command('shots_meta'),
  shotsMetaStream,
  shotsPreviewDims: command('shots_preview_dims'),
  shotsReconcile: command('shots_reconcile'),
  shotsBackfillThumbs: command('shots_backfill_thumbs'),
  shotsRemoveVideo: refusedInPresentation(command('shots_remove_video')),
  imageSetCreateShots: refusedInPresentation(command('image_set_create_shots')),
  tagList: command('tag_list'),
  tagCreate: refusedInPresentation(command('tag_create')),
  tagUpdate: refusedInPresentation((id: number, patch: TagPatch = {}) =>
    call('tag_update', { ...(snakeKeys(patch) as Omit<CommandArgs['tag_update'], 'id'>), id })),
  tagDelete: refusedInPresentation(command('tag_delete')),
  tagReorder: refusedInPresentation(command('tag_reorder')),
  shotTagsMap: command('shot_tags_map'),
  shotTagsSet: refusedInPresentation(command('shot_tags_set')),
  shotTagsApply: refusedInPresentation(command('shot_tags_apply')),
  shotTagsPrimary: refusedInPresentation(command('shot_tags_primary')),
  shotTagsClear: refusedInPresentation(command('shot_tags_clear')),
  viewerTarget: command('viewer_target'),
  openViewerWindow: command('open_viewer_window'),
  saveBytes: refusedInPresentation(command('save_bytes')),
  readImage: command('read_image'),
  shotWriteTarget: command('shot_write_target'),
  saveScreenshot: refusedInPresentation(command('save_screenshot')),
  caseStats: command('case_stats'),
  createDir: refusedInPresentation(command('create_dir')),
  removeDir: refusedInPresentation(command('remove_dir')),
  removeFile: refusedInPresentation(command('remove_file')),
  trashFile: command('trash_file'),
  moveFile: command('move_file'),
  copyFileToDir: refusedInPresentation(command('copy_file_to_dir')),
  copyDirRecursive: refusedInPresentation(command('copy_dir_recursive')),
  copyVideoIntoCase: refusedInPresentation(command('copy_video_into_case')),
  fileExists: command('file_exists'),
  isFile: command('is_file'),
  fileTimes: command('file_times'),
  checkDirWritable: command('check_dir_writable'),
  listScreenshotDirs: command('list_screenshot_dirs'),
  listImages: command('list_images'),
  listGeneratedFiles: command('list_generated_files'),
  openInFolder: (path: string) => call('open_in_folder', { path: tidyShellPath(path) }),
  openFile: (path: string) => call('open_file', { path: tidyShellPath(path) }),
  openUrl: command('open_url'),
  tempFilePath: command('temp_file_path'),
  docxTempPath: refusedInPresentation(command('docx_temp_path')),
  docxAppend: refusedInPresentation(command('docx_append')),
  docxFinish: refusedInPresentation(command('docx_finish')),
  docxAbort: refusedInPresentation(command('docx_abort')),
  getDefaultOutputDir: command('default_output_dir'),
  rememberOutputDir: command('set_last_output_dir'),
  getRebuildHistory: command('get_rebuild_history'),
  getMergeHistory: command('get_merge_history'),
  getCompressHistory: command('get_compress_history'),
  getGenDocxHistory: command('get_gen_docx_history'),
  getExtractHistory: command('get_extract_history'),
  saveRebuildHistory: refusedInPresentation(command('save_rebuild_history')),
  saveMergeHistory: refusedInPresentation(command('save_merge_history')),
  saveCompressHistory: refusedInPresentation(command('save_compress_history')),
  saveGenDocxHistory: refusedInPresentation(command('save_gen_docx_history')),
  saveExtractHistory: refusedInPresentation(command('save_extract_history')),
  mergeDocx: (paths: string[], outPath: string, useFirstHeader = true, restartPageNum = false) =>
    call('merge_docx', { paths, out_path: outPath, use_first_header: useFirstHeader, restart_page_num: restartPageNum }),
  rebuildDocx: command('rebuild_docx'),
  compressDocx: command('compress_docx'),
  inspectDocx: command('inspect_docx'),
  extractDocxImages: command('extract_docx_images'),
  extractDocxImagesNamed: command('extract_docx_images_named'),
  extractDocxImagesTo: command('extract_docx_images_to'),
  compressImage: command('compress_image'),
  analyzeDir: (dir: string, onProgress?: (payload: unknown) => void) =>
    invokeWithProgress<ImageSignature[]>('analyze_dir', { dir } satisfies CommandArgs['analyze_dir'], 'dedup-analyze-progress', onProgress),
  cancelAnalyze: command('cancel_analyze'),
  compareImages: command('compare_images'),
  dedupCheckNew: command('dedup_check_new'),
  captureScreen: command('capture_screen'),
  captureRegion: command('capture_region'),
};
