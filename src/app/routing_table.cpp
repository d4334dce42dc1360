// The command vocabulary of the page: one entry per command name, sorted by
// name in byte order so that lookups can bisect the table.
//
// Argument types follow what each command's body reads: text and paths are
// strings, ids of shots, notes, tags and video files are signed 64-bit, ids of
// cases, projects and videos are texts, seconds and other real quantities are
// doubles, and records (or lists of records) are taken as raw JSON and read by
// the body itself; an argument that names a file or folder is a Path. An
// argument marked kOpt may be absent or null.
//
// After the managed state each row gives what the page needs: the reply's
// TypeScript type over the records of ui/src/api/records/, whether
// presentation mode refuses the command (kRefused), whether the page's
// wrapper is written by hand (kHandWritten) and, when it differs from the
// command's camel case, the wrapper's name.
#include "app/routing_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace vellicor {
namespace {

using enum ArgType;
using enum CommandKind;
using enum ManagedState;
// These aliases keep the rows below short. ArgPresence, Presentation and PageWrapper are not
// opened with using enum as the three enums above are, so their values need a short name of their
// own here.
constexpr ArgPresence kOpt = ArgPresence::Optional;
constexpr ArgPresence kRequired = ArgPresence::Required;
// Columns are filled by position, so kAllowed and kGenerated are written out only in rows that
// must reach a later column. default_output_dir, for example, names both just to get to its
// wrapper name.
constexpr Presentation kAllowed = Presentation::Allowed;
constexpr Presentation kRefused = Presentation::Refused;
constexpr PageWrapper kGenerated = PageWrapper::Generated;
constexpr PageWrapper kHandWritten = PageWrapper::HandWritten;

// An empty span for commands that read no payload key.
constexpr std::span<const ArgSpec> kNoArgs{};

// An ArgSpec is filled by position: payload key, type, then presence and a text where they are
// needed. The arrays have static storage, so a row of kTable can refer to one for as long as the
// program runs. They follow the order of the command names for the reader's sake only; each row
// names its own array, so moving one changes nothing.
constexpr ArgSpec kAnalyzeDir[] = {{"dir", Path}};
// remove_source is not marked kOpt, so the caller has to say outright whether the source goes;
// there is no silent choice for it in this table.
constexpr ArgSpec kArchiveCaseWithVideos[] = {
    {"src_case_dir", Path},
    {"dest_case_dir", Path},
    {"remove_source", Bool},
};
// The corner is signed and the size unsigned: a region may start at negative coordinates, such as
// x = -200, but can't have a negative width or height. A zero size still fits the type, so the
// table does not rule it out.
constexpr ArgSpec kCaptureRegion[] = {{"x", I32}, {"y", I32}, {"width", U32}, {"height", U32}};
constexpr ArgSpec kCaseCopySetting[] = {{"case_dir", Path}};
constexpr ArgSpec kCaseDeleteNote[] = {{"note_id", I64}};
constexpr ArgSpec kCaseDeleteProject[] = {{"project_id", String}};
// The fourth field is a text, so "true" is a string and not a bool. Presence comes before it,
// which is why kRequired is spelled out here although it is left out of the plain entries.
constexpr ArgSpec kCaseFixVideoPaths[] = {{"case_dir", Path}, {"force", Bool, kRequired, "true"}};
constexpr ArgSpec kCaseMetaGet[] = {{"key", String}};
constexpr ArgSpec kCaseMetaSet[] = {{"key", String}, {"value", String}};
constexpr ArgSpec kCaseOpen[] = {{"path", Path}};
// Json hands the record over unparsed, so a change to the fields of the record needs no change
// here, and the table can't vouch for its shape. The same goes for the other Json arguments below.
constexpr ArgSpec kCaseSaveInfo[] = {{"info", Json}};
constexpr ArgSpec kCaseSaveNote[] = {{"note", Json}};
constexpr ArgSpec kCaseSaveProject[] = {{"project", Json}};
constexpr ArgSpec kCaseSaveWatermarks[] = {{"case_id", String}, {"items", Json}};
constexpr ArgSpec kCaseScan[] = {{"root", Path}};
constexpr ArgSpec kCaseStats[] = {{"case_dir", Path}};
constexpr ArgSpec kCaseValidate[] = {{"case_dir", Path}};
constexpr ArgSpec kCheckDirWritable[] = {{"path", Path}};
constexpr ArgSpec kCompareImages[] = {{"a", Path}, {"b", Path}};
// U8 holds 0 to 255 and U32 any 32-bit count, so the types alone do not hold quality or
// resolution_pct to a percentage; a narrower range can't be expressed in an ArgSpec as used here.
constexpr ArgSpec kCompressDocx[] = {
    {"path", Path}, {"out_path", Path}, {"format", String}, {"quality", U8}, {"resolution_pct", U32},
};
// Unlike kCompressDocx, which names the output file with out_path, this list names only a folder,
// out_dir. The two lists are not interchangeable although they share path, format and quality.
constexpr ArgSpec kCompressImage[] = {
    {"path", Path}, {"format", String}, {"quality", U8}, {"max_width", U32}, {"out_dir", Path},
};
constexpr ArgSpec kCopyDirRecursive[] = {{"src", Path}, {"dst", Path}};
constexpr ArgSpec kCopyFileToDir[] = {{"src", Path}, {"dir", Path}};
constexpr ArgSpec kCopyVideoIntoCase[] = {{"src", Path}, {"case_dir", Path}};
constexpr ArgSpec kCreateDir[] = {{"path", Path}};
constexpr ArgSpec kDedupCheckNew[] = {{"dir", Path}, {"new_path", Path}};
constexpr ArgSpec kDevLog[] = {{"line", String}};
constexpr ArgSpec kDiagConsentSet[] = {{"consented", Bool}};
constexpr ArgSpec kDiagReport[] = {{"code", String}, {"detail", String, kOpt}};
constexpr ArgSpec kDocDraftGet[] = {{"project_id", String}};
constexpr ArgSpec kDocDraftHistory[] = {{"project_id", String}};
constexpr ArgSpec kDocDraftHistoryModel[] = {{"id", I64}};
// expected_revision may be absent or null, so the command's body has to cope with a save that
// names no revision. doc_draft_get replies with the model and its revision, and doc_draft_save
// replies with a number.
constexpr ArgSpec kDocDraftSave[] = {
    {"project_id", String},
    {"model", String},
    {"expected_revision", I64, kOpt},
};
constexpr ArgSpec kDocDraftSnapshot[] = {{"project_id", String}, {"model", String}};
// docx_abort, docx_append and docx_finish share the key docx_path, so renaming it means changing
// all three lists. Only docx_finish takes out_path as well.
constexpr ArgSpec kDocxAbort[] = {{"docx_path", Path}};
// The data travels as a String because the payload is JSON, which has no type for raw bytes.
// kSaveBytes uses the same key for its data.
constexpr ArgSpec kDocxAppend[] = {{"docx_path", Path}, {"data_b64", String}};
constexpr ArgSpec kDocxFinish[] = {{"docx_path", Path}, {"out_path", Path}};
constexpr ArgSpec kExtractDocxImages[] = {{"path", Path}};
constexpr ArgSpec kExtractDocxImagesNamed[] = {{"path", Path}};
constexpr ArgSpec kExtractDocxImagesTo[] = {{"path", Path}, {"out_dir", Path}};
constexpr ArgSpec kFileExists[] = {{"path", Path}};
// PathList is a list of file names under one key. takes_path counts it like a single Path, so a
// command whose only argument is such a list is still reported as taking paths.
constexpr ArgSpec kFileTimes[] = {{"paths", PathList}};
constexpr ArgSpec kFindTranscodeCache[] = {{"cache_dir", Path}, {"video_path", Path}};
constexpr ArgSpec kForgetReadonlyBookmark[] = {{"path", Path}};
constexpr ArgSpec kGrantReadonlyBookmark[] = {{"path", Path}};
constexpr ArgSpec kHashVideo[] = {{"path", Path}};
constexpr ArgSpec kImageSetCreateShots[] = {{"video_id", String}};
constexpr ArgSpec kInspectDocx[] = {{"path", Path}};
constexpr ArgSpec kIsFile[] = {{"path", Path}};
constexpr ArgSpec kListCaseVideos[] = {{"case_dir", Path}};
constexpr ArgSpec kListGeneratedFiles[] = {{"dir", Path}};
constexpr ArgSpec kListImages[] = {{"dir", Path}};
constexpr ArgSpec kListScreenshotDirs[] = {{"root", Path}};
// Here ms is a double, so fractions of a millisecond get through. The stored times further down,
// such as voice_ms and transcoded_ms, are I64 and take whole numbers only.
constexpr ArgSpec kLogTiming[] = {{"label", String}, {"ms", F64}};
// Both flags are required and carry a text in the fourth field, "true" for the first and "false"
// for the second, so swapping the two lines is harmless but swapping the texts is not.
constexpr ArgSpec kMergeDocx[] = {
    {"paths", PathList},
    {"out_path", Path},
    {"use_first_header", Bool, kRequired, "true"},
    {"restart_page_num", Bool, kRequired, "false"},
};
constexpr ArgSpec kMoveFile[] = {{"src", Path}, {"dst", Path}};
constexpr ArgSpec kOpenFile[] = {{"path", Path}};
constexpr ArgSpec kOpenInFolder[] = {{"path", Path}};
constexpr ArgSpec kOpenUrl[] = {{"url", String}};
// The two ids differ in type by the rule at the top: a project id is text, a shot id a 64-bit
// number. The reply type of viewer_target shows the same pair, a string followed by a number.
constexpr ArgSpec kOpenViewerWindow[] = {{"project_id", String}, {"shot_id", I64}, {"title", String, kOpt}};
// Only video_path is required. The other four may each be absent or null on their own, so the body
// can't infer from one of them that another was sent.
constexpr ArgSpec kPrepareVideoPlayback[] = {
    {"video_path", Path},       {"ffmpeg_path", Path, kOpt},  {"cache_dir", Path, kOpt},
    {"resource", String, kOpt}, {"webview_hevc", Bool, kOpt},
};
constexpr ArgSpec kProbeFfmpeg[] = {{"override_path", Path, kOpt}};
// webview_hevc is optional here and also carries the text "false", while the entry of the same
// name in kPrepareVideoPlayback has no such text. Keep that difference in mind when copying an
// entry from one list to the other.
constexpr ArgSpec kProbePlayback[] = {
    {"video_path", Path},
    {"ffmpeg_path", Path, kOpt},
    {"webview_hevc", Bool, kOpt, "false"},
};
// The patch is raw JSON, so which fields it may hold is decided by the command's body; the table
// fixes only that the project id and some patch are sent.
constexpr ArgSpec kProjectPatch[] = {{"project_id", String}, {"patch", Json}};
constexpr ArgSpec kProjectSaveWatermarkTemplates[] = {{"project_id", String}, {"templates", Json}};
constexpr ArgSpec kProjectSaveWatermarks[] = {{"project_id", String}, {"overrides", Json}};
constexpr ArgSpec kReadImage[] = {{"path", Path}};
constexpr ArgSpec kRebuildDocx[] = {{"path", Path}, {"out_path", Path}, {"start_page", U32}};
constexpr ArgSpec kRemoveDir[] = {{"path", Path}};
constexpr ArgSpec kRemoveFile[] = {{"path", Path}};
constexpr ArgSpec kRemoveTranscodeCaches[] = {{"cache_dir", Path}, {"video_path", Path}};
constexpr ArgSpec kSaveBytes[] = {{"path", Path}, {"data_b64", String}};
// The five history commands take the same single key, records, but each has its own array, so one
// of them can gain an argument without touching the other four.
constexpr ArgSpec kSaveCompressHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveExtractHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveGenDocxHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveMergeHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveRebuildHistory[] = {{"records", Json}};
constexpr ArgSpec kSaveScreenshot[] = {{"dir", Path}, {"name", String}, {"src_path", Path}};
constexpr ArgSpec kSetLastOutputDir[] = {{"path", Path}};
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
// This command finds its shot by rel_path, a Path, where others use the numeric shot_id. The
// choice matters beyond the lookup: takes_path answers true for shot_remove and false for
// shot_set_featured.
constexpr ArgSpec kShotRemove[] = {{"rel_path", Path}};
constexpr ArgSpec kShotRemoveImageSet[] = {{"rel_path", Path}};
constexpr ArgSpec kShotRepairRelPaths[] = {{"video_id", String}};
constexpr ArgSpec kShotSearch[] = {{"project_id", String}, {"query", String}};
constexpr ArgSpec kShotSetFeatured[] = {{"shot_id", I64}, {"featured", Bool}};
constexpr ArgSpec kShotSetFocus[] = {{"shot_id", I64}, {"purpose", String}, {"note", String}};
// thumb_rel_path may be null or absent, so a call that carries only rel_path is well formed and
// the body has to give it a meaning.
constexpr ArgSpec kShotSetThumb[] = {{"rel_path", Path}, {"thumb_rel_path", Path, kOpt}};
// The path and the length of the voice recording are optional separately. A rule that ties one to
// the other can't be written in this table and would have to be kept by the body.
constexpr ArgSpec kShotSetVoice[] = {
    {"rel_path", Path},
    {"voice_rel_path", Path, kOpt},
    {"voice_ms", I64, kOpt},
};
constexpr ArgSpec kShotSetWatermarks[] = {
    {"rel_path", Path},
    {"wm_fixed", Json, kOpt},
    {"wm_applied", Json, kOpt},
};
constexpr ArgSpec kShotSourceInfo[] = {{"shot_id", I64}};
// All three lists are required. A caller that only adds tags still sends remove_tag_ids, as an
// empty list, instead of leaving the key out.
constexpr ArgSpec kShotTagsApply[] = {
    {"shot_ids", I64List},
    {"add_tag_ids", I64List},
    {"remove_tag_ids", I64List},
};
constexpr ArgSpec kShotTagsClear[] = {{"shot_ids", I64List}};
constexpr ArgSpec kShotTagsMap[] = {{"project_ids", StringList}};
constexpr ArgSpec kShotTagsPrimary[] = {{"shot_id", I64}, {"tag_id", I64}};
// tag_ids is required but primary_tag_id is not, so a set of tags can be sent without naming a
// primary one.
constexpr ArgSpec kShotTagsSet[] = {{"shot_id", I64}, {"tag_ids", I64List}, {"primary_tag_id", I64, kOpt}};
constexpr ArgSpec kShotUpsert[] = {{"shot", Json}};
// shot_write_target is the one Inline row that uses CaseDb; the other rows with CaseDb are of kind
// Task.
constexpr ArgSpec kShotWriteTarget[] = {{"dir", Path}, {"name", String}};
constexpr ArgSpec kShotsBackfillThumbs[] = {{"project_id", String}};
constexpr ArgSpec kShotsCount[] = {{"project_id", String}};
constexpr ArgSpec kShotsList[] = {{"project_id", String}};
constexpr ArgSpec kShotsListVideo[] = {{"video_id", String}};
constexpr ArgSpec kShotsMeta[] = {{"project_id", String}};
constexpr ArgSpec kShotsMetaStream[] = {{"project_id", String}};
constexpr ArgSpec kShotsPreviewDims[] = {{"project_id", String}};
constexpr ArgSpec kShotsReconcile[] = {{"project_id", String}};
constexpr ArgSpec kShotsRemoveVideo[] = {{"video_id", String}};
// Only the name is needed to create a tag. In contrast to kTagUpdate there is no sort_order here,
// so a caller can't choose the position through this command.
constexpr ArgSpec kTagCreate[] = {
    {"name", String},
    {"name_long", String, kOpt},
    {"color", String, kOpt},
    {"shortcut", I64, kOpt},
};
constexpr ArgSpec kTagDelete[] = {{"id", I64}};
constexpr ArgSpec kTagReorder[] = {{"ids", I64List}};
// Everything but the id is optional, so a call may change one field alone. kOpt covers both an
// absent key and a null one, and the table does not tell the two apart. The row of this command is
// also the only one that is both kRefused and kHandWritten.
constexpr ArgSpec kTagUpdate[] = {
    {"id", I64},
    {"name", String, kOpt},
    {"name_long", String, kOpt},
    {"color", String, kOpt},
    {"shortcut", I64, kOpt},
    {"sort_order", I64, kOpt},
};
constexpr ArgSpec kTempFilePath[] = {{"name", String}};
constexpr ArgSpec kTrashFile[] = {{"path", Path}};
constexpr ArgSpec kVideoAdd[] = {{"project_id", String}, {"video", Json}};
constexpr ArgSpec kVideoCategories[] = {{"project_id", String}};
constexpr ArgSpec kVideoCategoriesSet[] = {{"video_id", String}, {"tag_ids", I64List}};
constexpr ArgSpec kVideoFileIdByPath[] = {{"path", Path}};
// The file is named by its own numeric id here, while kVideoFileSet names it by video_id and
// seq_index. The two commands also differ in presentation mode: video_file_set is refused there
// and video_file_patch is not.
constexpr ArgSpec kVideoFilePatch[] = {{"file_id", I64}, {"patch", Json}};
// This is the longest list in the table, with seven entries. The new path, hash and size must come
// together, while the two timestamps may be left out, so a file without known times can still be
// relocated.
constexpr ArgSpec kVideoFileRelocate[] = {
    {"video_id", String},           {"seq_index", I64},      {"new_path", Path},
    {"new_hash", String},           {"new_size_bytes", I64}, {"new_created_ms", I64, kOpt},
    {"new_modified_ms", I64, kOpt},
};
constexpr ArgSpec kVideoFileSet[] = {{"video_id", String}, {"seq_index", I64}, {"patch", Json}};
// The path of the transcoded file is required and only its time is optional, so this list gives no
// way to send a null path.
constexpr ArgSpec kVideoFileSetTranscoded[] = {
    {"video_id", String},
    {"seq_index", I64},
    {"transcoded_path", Path},
    {"transcoded_ms", I64, kOpt},
};
// time_secs is a double, so a frame between whole seconds, such as 12.48, can be asked for. Of the
// three frame commands only this one lets the caller pick the output file.
constexpr ArgSpec kVideoFrame[] = {
    {"video_path", Path},
    {"time_secs", F64},
    {"out_path", Path},
    {"ffmpeg_path", Path, kOpt},
};
// The keys and types equal those of kVideoFramePath, and both commands reply with a string, so the
// payload can't show which of them was meant; only the command name does.
constexpr ArgSpec kVideoFrameB64[] = {
    {"video_path", Path},
    {"time_secs", F64},
    {"ffmpeg_path", Path, kOpt},
};
constexpr ArgSpec kVideoFramePath[] = {
    {"video_path", Path},
    {"time_secs", F64},
    {"ffmpeg_path", Path, kOpt},
};
constexpr ArgSpec kVideoMeta[] = {{"path", Path}, {"ffmpeg_path", Path, kOpt}};
constexpr ArgSpec kVideoRemove[] = {{"video_id", String}};
constexpr ArgSpec kVideoRename[] = {{"video_id", String}, {"name", String}};
constexpr ArgSpec kVideoRenameShots[] = {{"video_id", String}, {"old_base", String}, {"new_base", String}};
constexpr ArgSpec kVideoReorder[] = {{"project_id", String}, {"video_ids", StringList}};
constexpr ArgSpec kVideoSetDone[] = {{"video_id", String}, {"done", Bool}};
constexpr ArgSpec kVideoSetName[] = {{"video_id", String}, {"name", String}};
constexpr ArgSpec kVideoSetPosition[] = {{"video_id", String}, {"position", F64}};
constexpr ArgSpec kVideoTrustList[] = {{"project_id", String}};
// file_id is the numeric id that also comes first in each entry of the video_trust_list reply. The
// value is text whatever it stands for, so any conversion is up to the body.
constexpr ArgSpec kVideoTrustSet[] = {{"file_id", I64}, {"name", String}, {"value", String}};

// Columns are filled by position: name, number, kind, arguments, managed state, reply type, then
// the optional page columns. To add a command, put its row where byte order wants it and raise
// both kCommandCount and the asserted count of its kind. An underscore sorts before lowercase
// letters, so shot_write_target precedes shots_backfill_thumbs, and a name precedes its own
// extensions, as video_frame does video_frame_b64.
constexpr CommandSpec kTable[] = {
    {"analyze_dir", 8, Task, kAnalyzeDir, None, "ImageSignature[]", kAllowed, kHandWritten},
    {"app_ready", 1, Call, kNoArgs, AppReadyFlag, "null"},
    {"archive_case_with_videos", 3, Task, kArchiveCaseWithVideos, None, "ArchiveResult"},
    {"cancel_analyze", 8, Call, kNoArgs, None, "null"},
    {"cancel_transcode", 5, Call, kNoArgs, None, "null"},
    {"capture_region", 8, Call, kCaptureRegion, None, "ScreenCapture"},
    {"capture_screen", 8, Call, kNoArgs, None, "ScreenCapture"},
    {"case_close", 3, Task, kNoArgs, CaseDb, "null"},
    {"case_copy_setting", 3, Task, kCaseCopySetting, None, "boolean"},
    {"case_delete_note", 3, Task, kCaseDeleteNote, CaseDb, "null", kRefused},
    {"case_delete_project", 3, Task, kCaseDeleteProject, CaseDb, "null", kRefused},
    {"case_dir_get", 3, Task, kNoArgs, CaseDb, "string"},
    {"case_fix_video_paths", 3, Task, kCaseFixVideoPaths, None, "number"},
    {"case_meta_get", 3, Task, kCaseMetaGet, CaseDb, "string | null"},
    {"case_meta_set", 3, Task, kCaseMetaSet, CaseDb, "null"},
    {"case_open", 3, Task, kCaseOpen, CaseDb, "CaseSnapshot"},
    {"case_save_info", 3, Task, kCaseSaveInfo, CaseDb, "CaseInfo", kRefused},
    {"case_save_note", 3, Task, kCaseSaveNote, CaseDb, "CaseNote", kRefused},
    {"case_save_project", 3, Task, kCaseSaveProject, CaseDb, "Project", kRefused},
    {"case_save_watermarks", 3, Task, kCaseSaveWatermarks, CaseDb, "Watermark[]", kRefused},
    {"case_scan", 3, Task, kCaseScan, None, "ScannedCase[]"},
    {"case_stats", 7, Inline, kCaseStats, None, "CaseStats"},
    {"case_validate", 3, Task, kCaseValidate, None, "null"},
    {"check_dir_writable", 7, Inline, kCheckDirWritable, None, "null"},
    {"compare_images", 8, Task, kCompareImages, None, "ImageComparison"},
    {"compress_docx", 8, Task, kCompressDocx, None, "DocxCompressResult"},
    {"compress_image", 8, Call, kCompressImage, None, "ImageCompressResult"},
    {"copy_dir_recursive", 7, Task, kCopyDirRecursive, None, "TreeCopyResult", kRefused},
    {"copy_file_to_dir", 7, Inline, kCopyFileToDir, None, "string", kRefused},
    {"copy_video_into_case", 7, Task, kCopyVideoIntoCase, None, "string", kRefused},
    {"create_dir", 7, Inline, kCreateDir, None, "null", kRefused},
    {"dedup_check_new", 8, Task, kDedupCheckNew, None, "NewImageCheck | null"},
    {"default_output_dir", 7, Call, kNoArgs, None, "string", kAllowed, kGenerated, "getDefaultOutputDir"},
    {"dev_log", 7, Inline, kDevLog, None, "null"},
    {"diag_consent_get", 1, Call, kNoArgs, None, "boolean | null", kAllowed, kHandWritten},
    {"diag_consent_set", 1, Call, kDiagConsentSet, None, "null"},
    {"diag_env", 1, Task, kNoArgs, None, "MachineDescription"},
    {"diag_report", 1, Call, kDiagReport, None, "null"},
    {"doc_draft_get", 3, Task, kDocDraftGet, CaseDb, "[model: string, revision: number] | null"},
    {"doc_draft_history", 3, Task, kDocDraftHistory, CaseDb, "Array<[id: number, revision: number, savedMs: number]>"},
    {"doc_draft_history_model", 3, Task, kDocDraftHistoryModel, CaseDb, "string | null"},
    {"doc_draft_save", 3, Task, kDocDraftSave, CaseDb, "number", kRefused},
    {"doc_draft_snapshot", 3, Task, kDocDraftSnapshot, CaseDb, "null"},
    {"docx_abort", 7, Call, kDocxAbort, None, "null", kRefused},
    {"docx_append", 7, Call, kDocxAppend, None, "null", kRefused},
    {"docx_finish", 7, Call, kDocxFinish, None, "null", kRefused},
    {"docx_temp_path", 7, Call, kNoArgs, None, "string", kRefused},
    {"extract_docx_images", 8, Call, kExtractDocxImages, None, "DocxImage[]"},
    {"extract_docx_images_named", 8, Call, kExtractDocxImagesNamed, None, "DocxNamedImage[]"},
    {"extract_docx_images_to", 8, Task, kExtractDocxImagesTo, None, "DocxWrittenImage[]"},
    {"file_exists", 7, Inline, kFileExists, None, "boolean"},
    {"file_times", 7, Inline, kFileTimes, None, "Record<string, FileTimes>"},
    {"find_transcode_cache", 5, Call, kFindTranscodeCache, None, "string | null"},
    {"forget_readonly_bookmark", 7, Task, kForgetReadonlyBookmark, None, "null"},
    {"get_compress_history", 7, Call, kNoArgs, None, "unknown[]"},
    {"get_extract_history", 7, Call, kNoArgs, None, "unknown[]"},
    {"get_gen_docx_history", 7, Call, kNoArgs, None, "unknown[]"},
    {"get_merge_history", 7, Call, kNoArgs, None, "unknown[]"},
    {"get_rebuild_history", 7, Call, kNoArgs, None, "unknown[]"},
    {"grant_readonly_bookmark", 7, Task, kGrantReadonlyBookmark, None, "null"},
    {"hash_video", 5, Task, kHashVideo, None, "FileDigest"},
    {"image_set_create_shots", 6, Task, kImageSetCreateShots, CaseDb, "number", kRefused},
    {"inspect_docx", 8, Call, kInspectDocx, None, "DocxInspection"},
    {"is_file", 7, Inline, kIsFile, None, "boolean"},
    {"list_case_videos", 4, Task, kListCaseVideos, None, "CaseVideoSource[]"},
    {"list_generated_files", 7, Task, kListGeneratedFiles, None, "GeneratedFile[]"},
    {"list_images", 7, Call, kListImages, None, "ListedImage[]"},
    {"list_screenshot_dirs", 7, Call, kListScreenshotDirs, None, "ScreenshotDir[]"},
    {"log_timing", 7, Call, kLogTiming, None, "null"},
    {"media_server_base", 5, Call, kNoArgs, None, "string"},
    {"merge_docx", 8, Task, kMergeDocx, None, "DocxMergeResult"},
    {"move_file", 7, Call, kMoveFile, None, "null"},
    {"open_devtools", 7, Call, kNoArgs, None, "null"},
    {"open_file", 7, Call, kOpenFile, None, "null", kAllowed, kHandWritten},
    {"open_in_folder", 7, Call, kOpenInFolder, None, "null", kAllowed, kHandWritten},
    {"open_url", 7, Call, kOpenUrl, None, "null"},
    {"open_viewer_window", 6, Task, kOpenViewerWindow, None, "null"},
    {"prepare_video_playback", 5, Task, kPrepareVideoPlayback, None, "string", kAllowed, kHandWritten},
    {"probe_ffmpeg", 5, Call, kProbeFfmpeg, None, "string | null"},
    {"probe_playback", 5, Call, kProbePlayback, None, "PlaybackPlan"},
    {"project_patch", 3, Task, kProjectPatch, CaseDb, "Project"},
    {"project_save_watermark_templates", 3, Task, kProjectSaveWatermarkTemplates, CaseDb, "WatermarkTemplate[]"},
    {"project_save_watermarks", 3, Task, kProjectSaveWatermarks, CaseDb, "ProjectWatermark[]"},
    {"read_image", 7, Inline, kReadImage, None, "ImageData"},
    {"rebuild_docx", 8, Task, kRebuildDocx, None, "DocxRebuildResult"},
    {"remove_dir", 7, Call, kRemoveDir, None, "null", kRefused},
    {"remove_file", 7, Call, kRemoveFile, None, "null", kRefused},
    {"remove_transcode_caches", 5, Call, kRemoveTranscodeCaches, None, "number", kRefused},
    {"restore_readonly_bookmarks", 7, Task, kNoArgs, None, "string[]"},
    {"save_bytes", 7, Inline, kSaveBytes, None, "SavedBytes", kRefused},
    {"save_compress_history", 7, Call, kSaveCompressHistory, None, "null", kRefused},
    {"save_extract_history", 7, Call, kSaveExtractHistory, None, "null", kRefused},
    {"save_gen_docx_history", 7, Call, kSaveGenDocxHistory, None, "null", kRefused},
    {"save_merge_history", 7, Call, kSaveMergeHistory, None, "null", kRefused},
    {"save_rebuild_history", 7, Call, kSaveRebuildHistory, None, "null", kRefused},
    {"save_screenshot", 7, Inline, kSaveScreenshot, None, "string", kRefused},
    {"set_last_output_dir", 7, Call, kSetLastOutputDir, None, "null", kAllowed, kGenerated, "rememberOutputDir"},
    {"shot_annotated_ids", 6, Task, kShotAnnotatedIds, CaseDb, "number[]"},
    {"shot_annotation_get", 6, Task, kShotAnnotationGet, CaseDb, "ShotAnnotationRecord"},
    {"shot_annotation_save", 6, Task, kShotAnnotationSave, CaseDb, "ShotAnnotationRecord", kRefused},
    {"shot_annotations_all", 6, Task, kShotAnnotationsAll, CaseDb, "ShotAnnotationItems[]"},
    {"shot_caption_get", 6, Task, kShotCaptionGet, CaseDb, "ShotNote | null"},
    {"shot_caption_set", 6, Task, kShotCaptionSet, CaseDb, "ShotNote | null", kRefused},
    {"shot_note_delete", 6, Task, kShotNoteDelete, CaseDb, "null", kRefused},
    {"shot_note_upsert", 6, Task, kShotNoteUpsert, CaseDb, "ShotNote", kRefused},
    {"shot_notes_all", 6, Task, kShotNotesAll, CaseDb, "NoteText[]"},
    {"shot_notes_list", 6, Task, kShotNotesList, CaseDb, "ShotNote[]"},
    {"shot_remove", 6, Task, kShotRemove, CaseDb, "null", kRefused},
    {"shot_remove_image_set", 6, Task, kShotRemoveImageSet, CaseDb, "boolean", kRefused},
    {"shot_repair_rel_paths", 6, Task, kShotRepairRelPaths, CaseDb, "number"},
    {"shot_search", 6, Task, kShotSearch, CaseDb, "Shot[]"},
    {"shot_set_featured", 6, Task, kShotSetFeatured, CaseDb, "null", kRefused},
    {"shot_set_focus", 6, Task, kShotSetFocus, CaseDb, "null", kRefused},
    {"shot_set_thumb", 6, Task, kShotSetThumb, CaseDb, "Shot", kRefused},
    {"shot_set_voice", 6, Task, kShotSetVoice, CaseDb, "Shot", kRefused},
    {"shot_set_watermarks", 6, Task, kShotSetWatermarks, CaseDb, "Shot", kRefused},
    {"shot_source_info", 6, Task, kShotSourceInfo, CaseDb, "ShotSourceInfo | null"},
    {"shot_tags_apply", 6, Task, kShotTagsApply, CaseDb, "TagApplyResult", kRefused},
    {"shot_tags_clear", 6, Task, kShotTagsClear, CaseDb, "TagClearResult", kRefused},
    {"shot_tags_map", 6, Task, kShotTagsMap, CaseDb, "{ links: ShotTagSet[] }"},
    {"shot_tags_primary", 6, Task, kShotTagsPrimary, CaseDb, "ShotTagSet", kRefused},
    {"shot_tags_set", 6, Task, kShotTagsSet, CaseDb, "ShotTagSet", kRefused},
    {"shot_upsert", 6, Task, kShotUpsert, CaseDb, "Shot", kRefused},
    {"shot_write_target", 7, Inline, kShotWriteTarget, CaseDb, "string"},
    {"shots_backfill_thumbs", 6, Task, kShotsBackfillThumbs, CaseDb, "number"},
    {"shots_count", 6, Task, kShotsCount, CaseDb, "number"},
    {"shots_list", 6, Task, kShotsList, CaseDb, "Shot[]"},
    {"shots_list_video", 6, Task, kShotsListVideo, CaseDb, "Shot[]"},
    {"shots_meta", 6, Task, kShotsMeta, CaseDb, "ShotMetaRow[]"},
    {"shots_meta_stream", 6, Task, kShotsMetaStream, CaseDb, "null", kAllowed, kHandWritten},
    {"shots_preview_dims", 6, Task, kShotsPreviewDims, CaseDb, "PreviewSize[]"},
    {"shots_reconcile", 6, Task, kShotsReconcile, CaseDb, "Shot[]"},
    {"shots_remove_video", 6, Task, kShotsRemoveVideo, CaseDb, "number", kRefused},
    {"tag_create", 6, Task, kTagCreate, CaseDb, "Tag", kRefused},
    {"tag_delete", 6, Task, kTagDelete, CaseDb, "TagDeleteResult", kRefused},
    {"tag_list", 6, Task, kNoArgs, CaseDb, "Tag[]"},
    {"tag_reorder", 6, Task, kTagReorder, CaseDb, "Tag[]", kRefused},
    {"tag_update", 6, Task, kTagUpdate, CaseDb, "Tag", kRefused, kHandWritten},
    {"temp_file_path", 7, Call, kTempFilePath, None, "string"},
    {"transcode_default_preset", 5, Call, kNoArgs, None, "string"},
    {"trash_file", 7, Call, kTrashFile, None, "null"},
    {"video_add", 4, Task, kVideoAdd, CaseDb, "Video", kRefused},
    {"video_categories", 4, Task, kVideoCategories, CaseDb, "Array<[videoId: string, tagId: number]>"},
    {"video_categories_set", 4, Task, kVideoCategoriesSet, CaseDb, "null", kRefused},
    {"video_file_id_by_path", 4, Task, kVideoFileIdByPath, CaseDb, "number | null"},
    {"video_file_patch", 4, Task, kVideoFilePatch, CaseDb, "VideoFile"},
    {"video_file_relocate", 4, Task, kVideoFileRelocate, CaseDb, "VideoFile", kRefused},
    {"video_file_set", 4, Task, kVideoFileSet, CaseDb, "VideoFile", kRefused},
    {"video_file_set_transcoded", 4, Task, kVideoFileSetTranscoded, CaseDb, "VideoFile", kRefused},
    {"video_frame", 5, Call, kVideoFrame, None, "FrameWritten"},
    {"video_frame_b64", 5, Call, kVideoFrameB64, None, "string"},
    {"video_frame_path", 5, Call, kVideoFramePath, None, "string"},
    {"video_meta", 5, Call, kVideoMeta, None, "VideoMeta"},
    {"video_remove", 4, Task, kVideoRemove, CaseDb, "null", kRefused},
    {"video_rename", 4, Task, kVideoRename, CaseDb, "Video", kRefused},
    {"video_rename_shots", 4, Task, kVideoRenameShots, CaseDb, "number", kRefused},
    {"video_reorder", 4, Task, kVideoReorder, CaseDb, "null", kRefused},
    {"video_set_done", 4, Task, kVideoSetDone, CaseDb, "Video", kRefused},
    {"video_set_name", 4, Task, kVideoSetName, CaseDb, "null", kRefused},
    {"video_set_position", 4, Task, kVideoSetPosition, CaseDb, "Video", kRefused},
    {"video_trust_list", 4, Task, kVideoTrustList, CaseDb, "Array<[fileId: number, name: string, value: string]>"},
    {"video_trust_set", 4, Task, kVideoTrustSet, CaseDb, "null", kRefused},
    {"viewer_target", 6, Task, kNoArgs, None, "[projectId: string, shotId: number] | null"},
};

// The count is written by hand and not taken from the table, since a derived value would follow
// each edit and the check against it could never fail.
constexpr std::size_t kCommandCount = 163;

// Compares each name with the one before it. The strict less-than turns down equal neighbours too,
// so one pass proves both the order and that no command appears twice.
constexpr bool strictly_sorted_by_name() {
  // Counting starts at 1 because each step looks back at i - 1, which would wrap around for an
  // unsigned index of 0.
  for (std::size_t i = 1; i < std::size(kTable); ++i)
    if (!(kTable[i - 1].name < kTable[i].name)) return false;
  return true;
}

// Walks the whole table for one kind. It is called only in the assertions below, during
// compilation, so it costs nothing at run time.
constexpr std::size_t count_kind(CommandKind kind) {
  std::size_t n = 0;
  for (const auto& spec : kTable)
    if (spec.kind == kind) ++n;
  return n;
}

// Starts from the first name and not from 0, because a minimum that began at 0 would stay there.
// This relies on the table having at least one row.
constexpr std::size_t shortest_name() {
  std::size_t n = kTable[0].name.size();
  for (const auto& spec : kTable) n = std::min(n, spec.name.size());
  return n;
}

// Here 0 is a sound start, as every name is at least that long. Together with shortest_name it
// gives the range of lengths that find_command lets through.
constexpr std::size_t longest_name() {
  std::size_t n = 0;
  for (const auto& spec : kTable) n = std::max(n, spec.name.size());
  return n;
}

// Checks only that some reply type is written. Commands without a result therefore say "null"
// instead of leaving the text empty, and a misspelt type name would pass.
constexpr bool every_reply_typed() {
  for (const auto& spec : kTable)
    if (spec.reply.empty()) return false;
  return true;
}

// A row added or lost by accident, for instance in a merge, stops the build here until the number
// is changed on purpose.
static_assert(std::size(kTable) == kCommandCount, "the page knows exactly 163 commands");
// Without this order the binary search could walk past a row that exists and report a known
// command as unknown, so the build stops instead.
static_assert(strictly_sorted_by_name(), "find_command bisects: names must be sorted and distinct");
// The three counts add up to the whole table, 50 + 101 + 12 = 163. Changing the kind of a row
// alters two of them while the total stays the same, so such an edit is noticed even though
// kCommandCount still holds.
static_assert(count_kind(CommandKind::Call) == 50);
static_assert(count_kind(CommandKind::Task) == 101);
static_assert(count_kind(CommandKind::Inline) == 12);
static_assert(every_reply_typed(), "the page types every reply");

// Both bounds are computed from the table, so find_command stays right when names change; the
// assertion after them only makes such a change visible.
constexpr std::size_t kShortestName = shortest_name();
constexpr std::size_t kLongestName = longest_name();
// The shortest names are those such as is_file, with 7 bytes, and the longest is
// project_save_watermark_templates, with 32.
static_assert(kShortestName == 7 && kLongestName == 32);

}  // namespace

// Returns a view of the static table, not a copy. It stays valid for the whole run, its rows are
// read-only, and they come in name order.
std::span<const CommandSpec> routing_table() { return kTable; }

// Looks at declared types only, and an optional path counts as well: probe_ffmpeg gives true
// though its one argument may be missing. Paths inside a Json record or sent as a String do not
// count, so video_add gives false even if its record holds one. A caller must not read false as
// proof that no file is touched.
bool takes_path(const CommandSpec& spec) {
  for (const ArgSpec& arg : spec.args)
    if (arg.type == ArgType::Path || arg.type == ArgType::PathList) return true;
  return false;
}

// Finds a row by its exact, case-sensitive name, in about eight comparisons for 163 rows, and
// gives nullptr when there is none. The pointer refers to the static table, so the caller must
// test it but never free it.
const CommandSpec* find_command(std::string_view name) {
  // Most unknown names fail here, before any byte is compared.
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  const CommandSpec* first = std::begin(kTable);
  const CommandSpec* last = std::end(kTable);
  // lower_bound yields the first row whose name is not less than the key, which is the match if
  // there is one and otherwise the place where it would stand. The comparison must use the same
  // byte order that strictly_sorted_by_name checks.
  const CommandSpec* it = std::lower_bound(
      first, last, name, [](const CommandSpec& spec, std::string_view key) { return spec.name < key; });
  // The end test has to come first, since last can't be dereferenced; a key such as "zzzzzzz"
  // passes the length check and lands there. For "file_exist" the search stops at file_exists, and
  // the lengths 11 and 10 already settle that it is no match.
  if (it == last || it->name.size() != name.size() || it->name != name) return nullptr;
  return it;
}

}  // namespace vellicor
