// The command vocabulary of the page: one entry per command name, sorted by
// name in byte order so that lookups can bisect the table.
//
// Argument types follow what each command's body reads: text and paths are
// strings, ids of shots, notes, tags and video files are signed 64-bit, ids of
// cases, projects and videos are texts, seconds and other real quantities are
// doubles, and records (or lists of records) are taken as raw JSON and read by
// the body itself. An argument marked kOpt may be absent or null.
#include "app/routing_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace vellicor {
namespace {

using enum ArgType;
constexpr ArgPresence kOpt = ArgPresence::Optional;

// An empty span for commands that read no payload key.
constexpr std::span<const ArgSpec> kNoArgs{};

constexpr ArgSpec kAnalyzeDir[] = {{"dir", String}};
constexpr ArgSpec kArchiveCaseWithVideos[] = {
    {"src_case_dir", String},
    {"dest_case_dir", String},
    {"remove_source", Bool},
};
constexpr ArgSpec kCaptureRegion[] = {{"x", I32}, {"y", I32}, {"width", U32}, {"height", U32}};
constexpr ArgSpec kCaseCopySetting[] = {{"case_dir", String}};
constexpr ArgSpec kCaseDeleteNote[] = {{"note_id", I64}};
constexpr ArgSpec kCaseDeleteProject[] = {{"project_id", String}};
constexpr ArgSpec kCaseFixVideoPaths[] = {{"case_dir", String}, {"force", Bool}};
constexpr ArgSpec kCaseMetaGet[] = {{"key", String}};
constexpr ArgSpec kCaseMetaSet[] = {{"key", String}, {"value", String}};
constexpr ArgSpec kCaseOpen[] = {{"path", String}};
constexpr ArgSpec kCaseSaveInfo[] = {{"info", Json}};
constexpr ArgSpec kCaseSaveNote[] = {{"note", Json}};
constexpr ArgSpec kCaseSaveProject[] = {{"project", Json}};
constexpr ArgSpec kCaseSaveWatermarks[] = {{"case_id", String}, {"items", Json}};
constexpr ArgSpec kCaseScan[] = {{"root", String}};
constexpr ArgSpec kCaseStats[] = {{"case_dir", String}};
constexpr ArgSpec kCaseValidate[] = {{"case_dir", String}};
constexpr ArgSpec kCheckDirWritable[] = {{"path", String}};
constexpr ArgSpec kCompareImages[] = {{"a", String}, {"b", String}};
constexpr ArgSpec kCompressDocx[] = {
    {"path", String},
    {"out_path", String},
    {"format", String},
    {"quality", U8},
    {"resolution_pct", U32},
};
constexpr ArgSpec kCompressImage[] = {
    {"path", String},
    {"format", String},
    {"quality", U8},
    {"max_width", U32},
    {"out_dir", String},
};
constexpr ArgSpec kCopyDirRecursive[] = {{"src", String}, {"dst", String}};
constexpr ArgSpec kCopyFileToDir[] = {{"src", String}, {"dir", String}};
constexpr ArgSpec kCopyVideoIntoCase[] = {{"src", String}, {"case_dir", String}};
constexpr ArgSpec kCreateDir[] = {{"path", String}};
constexpr ArgSpec kDedupCheckNew[] = {{"dir", String}, {"new_path", String}};
constexpr ArgSpec kDevLog[] = {{"line", String}};
constexpr ArgSpec kDiagConsentSet[] = {{"consented", Bool}};
constexpr ArgSpec kDiagReport[] = {{"code", String}, {"detail", String, kOpt}};
constexpr ArgSpec kDocDraftGet[] = {{"project_id", String}};
constexpr ArgSpec kDocDraftHistory[] = {{"project_id", String}};
constexpr ArgSpec kDocDraftHistoryModel[] = {{"id", I64}};
constexpr ArgSpec kDocDraftSave[] = {
    {"project_id", String},
    {"model", String},
    {"expected_revision", I64, kOpt},
};
constexpr ArgSpec kDocDraftSnapshot[] = {{"project_id", String}, {"model", String}};
constexpr ArgSpec kDocxAbort[] = {{"docx_path", String}};
constexpr ArgSpec kDocxAppend[] = {{"docx_path", String}, {"data_b64", String}};
constexpr ArgSpec kDocxFinish[] = {{"docx_path", String}, {"out_path", String}};
constexpr ArgSpec kExtractDocxImages[] = {{"path", String}};
constexpr ArgSpec kExtractDocxImagesNamed[] = {{"path", String}};
constexpr ArgSpec kExtractDocxImagesTo[] = {{"path", String}, {"out_dir", String}};
constexpr ArgSpec kFileExists[] = {{"path", String}};
constexpr ArgSpec kFileTimes[] = {{"paths", StringList}};
constexpr ArgSpec kFindTranscodeCache[] = {{"cache_dir", String}, {"video_path", String}};
constexpr ArgSpec kForgetReadonlyBookmark[] = {{"path", String}};
constexpr ArgSpec kGrantReadonlyBookmark[] = {{"path", String}};
constexpr ArgSpec kHashVideo[] = {{"path", String}};
constexpr ArgSpec kImageSetCreateShots[] = {{"video_id", String}};
constexpr ArgSpec kInspectDocx[] = {{"path", String}};
constexpr ArgSpec kIsFile[] = {{"path", String}};
constexpr ArgSpec kListCaseVideos[] = {{"case_dir", String}};
constexpr ArgSpec kListGeneratedFiles[] = {{"dir", String}};
constexpr ArgSpec kListImages[] = {{"dir", String}};
constexpr ArgSpec kListScreenshotDirs[] = {{"root", String}};
constexpr ArgSpec kLogTiming[] = {{"label", String}, {"ms", F64}};
constexpr ArgSpec kMergeDocx[] = {
    {"paths", StringList},
    {"out_path", String},
    {"use_first_header", Bool},
    {"restart_page_num", Bool},
};
constexpr ArgSpec kMoveFile[] = {{"src", String}, {"dst", String}};
constexpr ArgSpec kOpenFile[] = {{"path", String}};
constexpr ArgSpec kOpenInFolder[] = {{"path", String}};
constexpr ArgSpec kOpenUrl[] = {{"url", String}};
constexpr ArgSpec kOpenViewerWindow[] = {{"project_id", String}, {"shot_id", I64}, {"title", String, kOpt}};
constexpr ArgSpec kPrepareVideoPlayback[] = {
    {"video_path", String},
    {"ffmpeg_path", String, kOpt},
    {"cache_dir", String, kOpt},
    {"resource", String, kOpt},
    {"webview_hevc", Bool, kOpt},
};
constexpr ArgSpec kProbeFfmpeg[] = {{"override_path", String, kOpt}};
constexpr ArgSpec kProbePlayback[] = {
    {"video_path", String},
    {"ffmpeg_path", String, kOpt},
    {"webview_hevc", Bool, kOpt},
};
constexpr ArgSpec kProjectPatch[] = {{"project_id", String}, {"patch", Json}};
constexpr ArgSpec kProjectSaveWatermarkTemplates[] = {{"project_id", String}, {"templates", Json}};
constexpr ArgSpec kProjectSaveWatermarks[] = {{"project_id", String}, {"overrides", Json}};
constexpr ArgSpec kReadImage[] = {{"path", String}};
constexpr ArgSpec kRebuildDocx[] = {{"path", String}, {"out_path", String}, {"start_page", U32}};
constexpr ArgSpec kRemoveDir[] = {{"path", String}};
constexpr ArgSpec kRemoveFile[] = {{"path", String}};
constexpr ArgSpec kRemoveTranscodeCaches[] = {{"cache_dir", String}, {"video_path", String}};
constexpr ArgSpec kSaveBytes[] = {{"path", String}, {"data_b64", String}};
constexpr ArgSpec kSaveCompressHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveExtractHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveGenDocxHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveMergeHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveRebuildHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveScreenshot[] = {{"dir", String}, {"name", String}, {"src_path", String}};
constexpr ArgSpec kSetLastOutputDir[] = {{"path", String}};
constexpr ArgSpec kShotAnnotatedIds[] = {{"project_id", String}};
constexpr ArgSpec kShotAnnotationGet[] = {{"shot_id", I64}};
constexpr ArgSpec kShotAnnotationSave[] = {{"shot_id", I64}, {"items", Json}};
constexpr ArgSpec kShotAnnotationsAll[] = {{"project_id", String}};
constexpr ArgSpec kShotCaptionGet[] = {{"shot_id", I64}};
constexpr ArgSpec kShotCaptionSet[] = {{"shot_id", I64}, {"body", String}};
constexpr ArgSpec kShotNoteDelete[] = {{"note_id", I64}};
constexpr ArgSpec kShotNoteUpsert[] = {{"note", Json}};
constexpr ArgSpec kShotNotesAll[] = {{"project_id", String}};
constexpr ArgSpec kShotNotesList[] = {{"shot_id", I64}};
constexpr ArgSpec kShotRemove[] = {{"rel_path", String}};
constexpr ArgSpec kShotRemoveImageSet[] = {{"rel_path", String}};
constexpr ArgSpec kShotRepairRelPaths[] = {{"video_id", String}};
constexpr ArgSpec kShotSearch[] = {{"project_id", String}, {"query", String}};
constexpr ArgSpec kShotSetFeatured[] = {{"shot_id", I64}, {"featured", Bool}};
constexpr ArgSpec kShotSetFocus[] = {{"shot_id", I64}, {"purpose", String}, {"note", String}};
constexpr ArgSpec kShotSetThumb[] = {{"rel_path", String}, {"thumb_rel_path", String, kOpt}};
constexpr ArgSpec kShotSetVoice[] = {
    {"rel_path", String},
    {"voice_rel_path", String, kOpt},
    {"voice_ms", I64, kOpt},
};
constexpr ArgSpec kShotSetWatermarks[] = {
    {"rel_path", String},
    {"wm_fixed", Json, kOpt},
    {"wm_applied", Json, kOpt},
};
constexpr ArgSpec kShotSourceInfo[] = {{"shot_id", I64}};
constexpr ArgSpec kShotTagsApply[] = {
    {"shot_ids", I64List},
    {"add_tag_ids", I64List},
    {"remove_tag_ids", I64List},
};
constexpr ArgSpec kShotTagsClear[] = {{"shot_ids", I64List}};
constexpr ArgSpec kShotTagsMap[] = {{"project_ids", StringList}};
constexpr ArgSpec kShotTagsPrimary[] = {{"shot_id", I64}, {"tag_id", I64}};
constexpr ArgSpec kShotTagsSet[] = {{"shot_id", I64}, {"tag_ids", I64List}, {"primary_tag_id", I64, kOpt}};
constexpr ArgSpec kShotUpsert[] = {{"shot", Json}};
constexpr ArgSpec kShotWriteTarget[] = {{"dir", String}, {"name", String}};
constexpr ArgSpec kShotsBackfillThumbs[] = {{"project_id", String}};
constexpr ArgSpec kShotsCount[] = {{"project_id", String}};
constexpr ArgSpec kShotsList[] = {{"project_id", String}};
constexpr ArgSpec kShotsListVideo[] = {{"video_id", String}};
constexpr ArgSpec kShotsMeta[] = {{"project_id", String}};
constexpr ArgSpec kShotsMetaStream[] = {{"project_id", String}};
constexpr ArgSpec kShotsPreviewDims[] = {{"project_id", String}};
constexpr ArgSpec kShotsReconcile[] = {{"project_id", String}};
constexpr ArgSpec kShotsRemoveVideo[] = {{"video_id", String}};
constexpr ArgSpec kTagCreate[] = {
    {"name", String},
    {"name_long", String, kOpt},
    {"color", String, kOpt},
    {"shortcut", I64, kOpt},
};
constexpr ArgSpec kTagDelete[] = {{"id", I64}};
constexpr ArgSpec kTagReorder[] = {{"ids", I64List}};
constexpr ArgSpec kTagUpdate[] = {
    {"id", I64},
    {"name", String, kOpt},
    {"name_long", String, kOpt},
    {"color", String, kOpt},
    {"shortcut", I64, kOpt},
    {"sort_order", I64, kOpt},
};
constexpr ArgSpec kTempFilePath[] = {{"name", String}};
constexpr ArgSpec kTrashFile[] = {{"path", String}};
constexpr ArgSpec kVideoAdd[] = {{"project_id", String}, {"video", Json}};
constexpr ArgSpec kVideoCategories[] = {{"project_id", String}};
constexpr ArgSpec kVideoCategoriesSet[] = {{"video_id", String}, {"tag_ids", I64List}};
constexpr ArgSpec kVideoFileIdByPath[] = {{"path", String}};
constexpr ArgSpec kVideoFilePatch[] = {{"file_id", I64}, {"patch", Json}};
constexpr ArgSpec kVideoFileRelocate[] = {
    {"video_id", String},
    {"seq_index", I64},
    {"new_path", String},
    {"new_hash", String},
    {"new_size_bytes", I64},
    {"new_created_ms", I64, kOpt},
    {"new_modified_ms", I64, kOpt},
};
constexpr ArgSpec kVideoFileSet[] = {{"video_id", String}, {"seq_index", I64}, {"patch", Json}};
constexpr ArgSpec kVideoFileSetTranscoded[] = {
    {"video_id", String},
    {"seq_index", I64},
    {"transcoded_path", String},
    {"transcoded_ms", I64, kOpt},
};
constexpr ArgSpec kVideoFrame[] = {
    {"video_path", String},
    {"time_secs", F64},
    {"out_path", String},
    {"ffmpeg_path", String, kOpt},
};
constexpr ArgSpec kVideoFrameB64[] = {
    {"video_path", String},
    {"time_secs", F64},
    {"ffmpeg_path", String, kOpt},
};
constexpr ArgSpec kVideoFramePath[] = {
    {"video_path", String},
    {"time_secs", F64},
    {"ffmpeg_path", String, kOpt},
};
constexpr ArgSpec kVideoMeta[] = {{"path", String}, {"ffmpeg_path", String, kOpt}};
constexpr ArgSpec kVideoRemove[] = {{"video_id", String}};
constexpr ArgSpec kVideoRename[] = {{"video_id", String}, {"name", String}};
constexpr ArgSpec kVideoRenameShots[] = {{"video_id", String}, {"old_base", String}, {"new_base", String}};
constexpr ArgSpec kVideoReorder[] = {{"project_id", String}, {"video_ids", StringList}};
constexpr ArgSpec kVideoSetDone[] = {{"video_id", String}, {"done", Bool}};
constexpr ArgSpec kVideoSetName[] = {{"video_id", String}, {"name", String}};
constexpr ArgSpec kVideoSetPosition[] = {{"video_id", String}, {"position", F64}};
constexpr ArgSpec kVideoTrustList[] = {{"project_id", String}};
constexpr ArgSpec kVideoTrustSet[] = {{"file_id", I64}, {"name", String}, {"value", String}};

constexpr CommandSpec kTable[] = {
    {"analyze_dir", 8, CommandKind::Task, kAnalyzeDir, ManagedState::None},
    {"app_ready", 1, CommandKind::Call, kNoArgs, ManagedState::AppReadyFlag},
    {"archive_case_with_videos", 3, CommandKind::Task, kArchiveCaseWithVideos, ManagedState::None},
    {"cancel_analyze", 8, CommandKind::Call, kNoArgs, ManagedState::None},
    {"cancel_transcode", 5, CommandKind::Call, kNoArgs, ManagedState::None},
    {"capture_region", 8, CommandKind::Call, kCaptureRegion, ManagedState::None},
    {"capture_screen", 8, CommandKind::Call, kNoArgs, ManagedState::None},
    {"case_close", 3, CommandKind::Task, kNoArgs, ManagedState::CaseDb},
    {"case_copy_setting", 3, CommandKind::Task, kCaseCopySetting, ManagedState::None},
    {"case_delete_note", 3, CommandKind::Task, kCaseDeleteNote, ManagedState::CaseDb},
    {"case_delete_project", 3, CommandKind::Task, kCaseDeleteProject, ManagedState::CaseDb},
    {"case_dir_get", 3, CommandKind::Task, kNoArgs, ManagedState::CaseDb},
    {"case_fix_video_paths", 3, CommandKind::Task, kCaseFixVideoPaths, ManagedState::None},
    {"case_meta_get", 3, CommandKind::Task, kCaseMetaGet, ManagedState::CaseDb},
    {"case_meta_set", 3, CommandKind::Task, kCaseMetaSet, ManagedState::CaseDb},
    {"case_open", 3, CommandKind::Task, kCaseOpen, ManagedState::CaseDb},
    {"case_save_info", 3, CommandKind::Task, kCaseSaveInfo, ManagedState::CaseDb},
    {"case_save_note", 3, CommandKind::Task, kCaseSaveNote, ManagedState::CaseDb},
    {"case_save_project", 3, CommandKind::Task, kCaseSaveProject, ManagedState::CaseDb},
    {"case_save_watermarks", 3, CommandKind::Task, kCaseSaveWatermarks, ManagedState::CaseDb},
    {"case_scan", 3, CommandKind::Task, kCaseScan, ManagedState::None},
    {"case_stats", 7, CommandKind::Inline, kCaseStats, ManagedState::None},
    {"case_validate", 3, CommandKind::Task, kCaseValidate, ManagedState::None},
    {"check_dir_writable", 7, CommandKind::Inline, kCheckDirWritable, ManagedState::None},
    {"compare_images", 8, CommandKind::Task, kCompareImages, ManagedState::None},
    {"compress_docx", 8, CommandKind::Task, kCompressDocx, ManagedState::None},
    {"compress_image", 8, CommandKind::Call, kCompressImage, ManagedState::None},
    {"copy_dir_recursive", 7, CommandKind::Task, kCopyDirRecursive, ManagedState::None},
    {"copy_file_to_dir", 7, CommandKind::Inline, kCopyFileToDir, ManagedState::None},
    {"copy_video_into_case", 7, CommandKind::Task, kCopyVideoIntoCase, ManagedState::None},
    {"create_dir", 7, CommandKind::Inline, kCreateDir, ManagedState::None},
    {"dedup_check_new", 8, CommandKind::Task, kDedupCheckNew, ManagedState::None},
    {"default_output_dir", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"dev_log", 7, CommandKind::Inline, kDevLog, ManagedState::None},
    {"diag_consent_get", 1, CommandKind::Call, kNoArgs, ManagedState::None},
    {"diag_consent_set", 1, CommandKind::Call, kDiagConsentSet, ManagedState::None},
    {"diag_env", 1, CommandKind::Task, kNoArgs, ManagedState::None},
    {"diag_report", 1, CommandKind::Call, kDiagReport, ManagedState::None},
    {"doc_draft_get", 3, CommandKind::Task, kDocDraftGet, ManagedState::CaseDb},
    {"doc_draft_history", 3, CommandKind::Task, kDocDraftHistory, ManagedState::CaseDb},
    {"doc_draft_history_model", 3, CommandKind::Task, kDocDraftHistoryModel, ManagedState::CaseDb},
    {"doc_draft_save", 3, CommandKind::Task, kDocDraftSave, ManagedState::CaseDb},
    {"doc_draft_snapshot", 3, CommandKind::Task, kDocDraftSnapshot, ManagedState::CaseDb},
    {"docx_abort", 7, CommandKind::Call, kDocxAbort, ManagedState::None},
    {"docx_append", 7, CommandKind::Call, kDocxAppend, ManagedState::None},
    {"docx_finish", 7, CommandKind::Call, kDocxFinish, ManagedState::None},
    {"docx_temp_path", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"extract_docx_images", 8, CommandKind::Call, kExtractDocxImages, ManagedState::None},
    {"extract_docx_images_named", 8, CommandKind::Call, kExtractDocxImagesNamed, ManagedState::None},
    {"extract_docx_images_to", 8, CommandKind::Task, kExtractDocxImagesTo, ManagedState::None},
    {"file_exists", 7, CommandKind::Inline, kFileExists, ManagedState::None},
    {"file_times", 7, CommandKind::Inline, kFileTimes, ManagedState::None},
    {"find_transcode_cache", 5, CommandKind::Call, kFindTranscodeCache, ManagedState::None},
    {"forget_readonly_bookmark", 7, CommandKind::Task, kForgetReadonlyBookmark, ManagedState::None},
    {"get_compress_history", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"get_extract_history", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"get_gen_docx_history", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"get_merge_history", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"get_rebuild_history", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"grant_readonly_bookmark", 7, CommandKind::Task, kGrantReadonlyBookmark, ManagedState::None},
    {"hash_video", 5, CommandKind::Task, kHashVideo, ManagedState::None},
    {"image_set_create_shots", 6, CommandKind::Task, kImageSetCreateShots, ManagedState::CaseDb},
    {"inspect_docx", 8, CommandKind::Call, kInspectDocx, ManagedState::None},
    {"is_file", 7, CommandKind::Inline, kIsFile, ManagedState::None},
    {"list_case_videos", 4, CommandKind::Task, kListCaseVideos, ManagedState::None},
    {"list_generated_files", 7, CommandKind::Task, kListGeneratedFiles, ManagedState::None},
    {"list_images", 7, CommandKind::Call, kListImages, ManagedState::None},
    {"list_screenshot_dirs", 7, CommandKind::Call, kListScreenshotDirs, ManagedState::None},
    {"log_timing", 7, CommandKind::Call, kLogTiming, ManagedState::None},
    {"media_server_base", 5, CommandKind::Call, kNoArgs, ManagedState::None},
    {"merge_docx", 8, CommandKind::Task, kMergeDocx, ManagedState::None},
    {"move_file", 7, CommandKind::Call, kMoveFile, ManagedState::None},
    {"open_devtools", 7, CommandKind::Call, kNoArgs, ManagedState::None},
    {"open_file", 7, CommandKind::Call, kOpenFile, ManagedState::None},
    {"open_in_folder", 7, CommandKind::Call, kOpenInFolder, ManagedState::None},
    {"open_url", 7, CommandKind::Call, kOpenUrl, ManagedState::None},
    {"open_viewer_window", 6, CommandKind::Task, kOpenViewerWindow, ManagedState::None},
    {"prepare_video_playback", 5, CommandKind::Task, kPrepareVideoPlayback, ManagedState::None},
    {"probe_ffmpeg", 5, CommandKind::Call, kProbeFfmpeg, ManagedState::None},
    {"probe_playback", 5, CommandKind::Call, kProbePlayback, ManagedState::None},
    {"project_patch", 3, CommandKind::Task, kProjectPatch, ManagedState::CaseDb},
    {"project_save_watermark_templates", 3, CommandKind::Task, kProjectSaveWatermarkTemplates, ManagedState::CaseDb},
    {"project_save_watermarks", 3, CommandKind::Task, kProjectSaveWatermarks, ManagedState::CaseDb},
    {"read_image", 7, CommandKind::Inline, kReadImage, ManagedState::None},
    {"rebuild_docx", 8, CommandKind::Task, kRebuildDocx, ManagedState::None},
    {"remove_dir", 7, CommandKind::Call, kRemoveDir, ManagedState::None},
    {"remove_file", 7, CommandKind::Call, kRemoveFile, ManagedState::None},
    {"remove_transcode_caches", 5, CommandKind::Call, kRemoveTranscodeCaches, ManagedState::None},
    {"restore_readonly_bookmarks", 7, CommandKind::Task, kNoArgs, ManagedState::None},
    {"save_bytes", 7, CommandKind::Inline, kSaveBytes, ManagedState::None},
    {"save_compress_history", 7, CommandKind::Call, kSaveCompressHistory, ManagedState::None},
    {"save_extract_history", 7, CommandKind::Call, kSaveExtractHistory, ManagedState::None},
    {"save_gen_docx_history", 7, CommandKind::Call, kSaveGenDocxHistory, ManagedState::None},
    {"save_merge_history", 7, CommandKind::Call, kSaveMergeHistory, ManagedState::None},
    {"save_rebuild_history", 7, CommandKind::Call, kSaveRebuildHistory, ManagedState::None},
    {"save_screenshot", 7, CommandKind::Inline, kSaveScreenshot, ManagedState::None},
    {"set_last_output_dir", 7, CommandKind::Call, kSetLastOutputDir, ManagedState::None},
    {"shot_annotated_ids", 6, CommandKind::Task, kShotAnnotatedIds, ManagedState::CaseDb},
    {"shot_annotation_get", 6, CommandKind::Task, kShotAnnotationGet, ManagedState::CaseDb},
    {"shot_annotation_save", 6, CommandKind::Task, kShotAnnotationSave, ManagedState::CaseDb},
    {"shot_annotations_all", 6, CommandKind::Task, kShotAnnotationsAll, ManagedState::CaseDb},
    {"shot_caption_get", 6, CommandKind::Task, kShotCaptionGet, ManagedState::CaseDb},
    {"shot_caption_set", 6, CommandKind::Task, kShotCaptionSet, ManagedState::CaseDb},
    {"shot_note_delete", 6, CommandKind::Task, kShotNoteDelete, ManagedState::CaseDb},
    {"shot_note_upsert", 6, CommandKind::Task, kShotNoteUpsert, ManagedState::CaseDb},
    {"shot_notes_all", 6, CommandKind::Task, kShotNotesAll, ManagedState::CaseDb},
    {"shot_notes_list", 6, CommandKind::Task, kShotNotesList, ManagedState::CaseDb},
    {"shot_remove", 6, CommandKind::Task, kShotRemove, ManagedState::CaseDb},
    {"shot_remove_image_set", 6, CommandKind::Task, kShotRemoveImageSet, ManagedState::CaseDb},
    {"shot_repair_rel_paths", 6, CommandKind::Task, kShotRepairRelPaths, ManagedState::CaseDb},
    {"shot_search", 6, CommandKind::Task, kShotSearch, ManagedState::CaseDb},
    {"shot_set_featured", 6, CommandKind::Task, kShotSetFeatured, ManagedState::CaseDb},
    {"shot_set_focus", 6, CommandKind::Task, kShotSetFocus, ManagedState::CaseDb},
    {"shot_set_thumb", 6, CommandKind::Task, kShotSetThumb, ManagedState::CaseDb},
    {"shot_set_voice", 6, CommandKind::Task, kShotSetVoice, ManagedState::CaseDb},
    {"shot_set_watermarks", 6, CommandKind::Task, kShotSetWatermarks, ManagedState::CaseDb},
    {"shot_source_info", 6, CommandKind::Task, kShotSourceInfo, ManagedState::CaseDb},
    {"shot_tags_apply", 6, CommandKind::Task, kShotTagsApply, ManagedState::CaseDb},
    {"shot_tags_clear", 6, CommandKind::Task, kShotTagsClear, ManagedState::CaseDb},
    {"shot_tags_map", 6, CommandKind::Task, kShotTagsMap, ManagedState::CaseDb},
    {"shot_tags_primary", 6, CommandKind::Task, kShotTagsPrimary, ManagedState::CaseDb},
    {"shot_tags_set", 6, CommandKind::Task, kShotTagsSet, ManagedState::CaseDb},
    {"shot_upsert", 6, CommandKind::Task, kShotUpsert, ManagedState::CaseDb},
    {"shot_write_target", 7, CommandKind::Inline, kShotWriteTarget, ManagedState::CaseDb},
    {"shots_backfill_thumbs", 6, CommandKind::Task, kShotsBackfillThumbs, ManagedState::CaseDb},
    {"shots_count", 6, CommandKind::Task, kShotsCount, ManagedState::CaseDb},
    {"shots_list", 6, CommandKind::Task, kShotsList, ManagedState::CaseDb},
    {"shots_list_video", 6, CommandKind::Task, kShotsListVideo, ManagedState::CaseDb},
    {"shots_meta", 6, CommandKind::Task, kShotsMeta, ManagedState::CaseDb},
    {"shots_meta_stream", 6, CommandKind::Task, kShotsMetaStream, ManagedState::CaseDb},
    {"shots_preview_dims", 6, CommandKind::Task, kShotsPreviewDims, ManagedState::CaseDb},
    {"shots_reconcile", 6, CommandKind::Task, kShotsReconcile, ManagedState::CaseDb},
    {"shots_remove_video", 6, CommandKind::Task, kShotsRemoveVideo, ManagedState::CaseDb},
    {"tag_create", 6, CommandKind::Task, kTagCreate, ManagedState::CaseDb},
    {"tag_delete", 6, CommandKind::Task, kTagDelete, ManagedState::CaseDb},
    {"tag_list", 6, CommandKind::Task, kNoArgs, ManagedState::CaseDb},
    {"tag_reorder", 6, CommandKind::Task, kTagReorder, ManagedState::CaseDb},
    {"tag_update", 6, CommandKind::Task, kTagUpdate, ManagedState::CaseDb},
    {"temp_file_path", 7, CommandKind::Call, kTempFilePath, ManagedState::None},
    {"transcode_default_preset", 5, CommandKind::Call, kNoArgs, ManagedState::None},
    {"trash_file", 7, CommandKind::Call, kTrashFile, ManagedState::None},
    {"video_add", 4, CommandKind::Task, kVideoAdd, ManagedState::CaseDb},
    {"video_categories", 4, CommandKind::Task, kVideoCategories, ManagedState::CaseDb},
    {"video_categories_set", 4, CommandKind::Task, kVideoCategoriesSet, ManagedState::CaseDb},
    {"video_file_id_by_path", 4, CommandKind::Task, kVideoFileIdByPath, ManagedState::CaseDb},
    {"video_file_patch", 4, CommandKind::Task, kVideoFilePatch, ManagedState::CaseDb},
    {"video_file_relocate", 4, CommandKind::Task, kVideoFileRelocate, ManagedState::CaseDb},
    {"video_file_set", 4, CommandKind::Task, kVideoFileSet, ManagedState::CaseDb},
    {"video_file_set_transcoded", 4, CommandKind::Task, kVideoFileSetTranscoded, ManagedState::CaseDb},
    {"video_frame", 5, CommandKind::Call, kVideoFrame, ManagedState::None},
    {"video_frame_b64", 5, CommandKind::Call, kVideoFrameB64, ManagedState::None},
    {"video_frame_path", 5, CommandKind::Call, kVideoFramePath, ManagedState::None},
    {"video_meta", 5, CommandKind::Call, kVideoMeta, ManagedState::None},
    {"video_remove", 4, CommandKind::Task, kVideoRemove, ManagedState::CaseDb},
    {"video_rename", 4, CommandKind::Task, kVideoRename, ManagedState::CaseDb},
    {"video_rename_shots", 4, CommandKind::Task, kVideoRenameShots, ManagedState::CaseDb},
    {"video_reorder", 4, CommandKind::Task, kVideoReorder, ManagedState::CaseDb},
    {"video_set_done", 4, CommandKind::Task, kVideoSetDone, ManagedState::CaseDb},
    {"video_set_name", 4, CommandKind::Task, kVideoSetName, ManagedState::CaseDb},
    {"video_set_position", 4, CommandKind::Task, kVideoSetPosition, ManagedState::CaseDb},
    {"video_trust_list", 4, CommandKind::Task, kVideoTrustList, ManagedState::CaseDb},
    {"video_trust_set", 4, CommandKind::Task, kVideoTrustSet, ManagedState::CaseDb},
    {"viewer_target", 6, CommandKind::Task, kNoArgs, ManagedState::None},
};

constexpr std::size_t kCommandCount = 163;

constexpr bool strictly_sorted_by_name() {
  for (std::size_t i = 1; i < std::size(kTable); ++i)
    if (!(kTable[i - 1].name < kTable[i].name)) return false;
  return true;
}

constexpr std::size_t count_kind(CommandKind kind) {
  std::size_t n = 0;
  for (const auto& spec : kTable)
    if (spec.kind == kind) ++n;
  return n;
}

constexpr std::size_t shortest_name() {
  std::size_t n = kTable[0].name.size();
  for (const auto& spec : kTable) n = std::min(n, spec.name.size());
  return n;
}

constexpr std::size_t longest_name() {
  std::size_t n = 0;
  for (const auto& spec : kTable) n = std::max(n, spec.name.size());
  return n;
}

static_assert(std::size(kTable) == kCommandCount, "the page knows exactly 163 commands");
static_assert(strictly_sorted_by_name(), "find_command bisects: names must be sorted and distinct");
static_assert(count_kind(CommandKind::Call) == 50);
static_assert(count_kind(CommandKind::Task) == 101);
static_assert(count_kind(CommandKind::Inline) == 12);

constexpr std::size_t kShortestName = shortest_name();
constexpr std::size_t kLongestName = longest_name();
static_assert(kShortestName == 7 && kLongestName == 32);

}  // namespace

std::span<const CommandSpec> routing_table() { return kTable; }

const CommandSpec* find_command(std::string_view name) {
  // Most unknown names fail here, before any byte is compared.
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  const CommandSpec* first = std::begin(kTable);
  const CommandSpec* last = std::end(kTable);
  const CommandSpec* it = std::lower_bound(
      first, last, name, [](const CommandSpec& spec, std::string_view key) { return spec.name < key; });
  if (it == last || it->name.size() != name.size() || it->name != name) return nullptr;
  return it;
}

}  // namespace vellicor
