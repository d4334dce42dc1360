/*
 * Changes, relocates and looks up the file rows that belong to videos. A row is addressed either
 * by video id and sequence index or by its own file id. video_file_set and
 * video_file_set_transcoded build a patch and share patch_addressed_file, while video_file_patch
 * overwrites a row from a full record. Relocation checks the new file on disk before it takes the
 * case connection, and the writers answer the stored row.
 */
#include <filesystem>

#include "commands/db/db_frame.h"
#include "commands/db/shots/shot_files.h"
#include "commands/db/video/video_record_commands.h"
#include "db/repo/video_file_repo.h"
#include "db/repo/video_repo.h"
#include "fs/path_safety.h"
#include "text/utf8.h"

namespace vellicor {
namespace {

// Shared by patching and relocating, so both report an unknown address in the same words, for
// example "video_id=v1 seq_index=0" at the end.
std::string missing_file_text(const std::string& video_id, std::int64_t seq_index) {
  return "视频文件不存在 video_id=" + video_id + " seq_index=" + std::to_string(seq_index);
}

// Writes the patch into the file (video_id, seq_index) and answers the file
// as stored.
Reply patch_addressed_file(CommandCall& call, const std::string& video_id, std::int64_t seq_index,
                           const VideoFilePatch& patch) {
  return Reply::from(run_case_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [video_id, seq_index, patch](CaseConnection& conn) -> DbResult<json> {
        // The repository call both writes and returns the row; an empty optional means that no row
        // has this address.
        std::optional<VideoFile> stored = TRY(patch_video_file(conn, video_id, seq_index, patch));
        if (!stored) return err(missing_file_text(video_id, seq_index));
        return write_record(*stored);
      }));
}

Reply video_file_set(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  const std::int64_t seq_index = call.i64("seq_index");
  auto patch = read_record<VideoFilePatch>(call.value("patch"));
  // patch.value() may be read only after this check.
  if (!patch.ok()) return call.reject_arg("patch", patch.error());
  return patch_addressed_file(call, video_id, seq_index, patch.value());
}

Reply video_file_set_transcoded(CommandCall& call) {
  const std::string video_id = call.str("video_id");
  const std::int64_t seq_index = call.i64("seq_index");
  VideoFilePatch patch;
  patch.transcoded_path = call.str("transcoded_path");
  // A path handed to the system ends at its first NUL byte, so such a text would name another file
  // than the one stored. It is refused before a task starts.
  if (has_nul_byte(*patch.transcoded_path))
    return Reply::fail(nul_path_error("DB.SAVE_FAILED", "path", *patch.transcoded_path));
  // The outer optional is set in both cases. With 1200 sent it holds 1200; with nothing sent it
  // holds an empty inner optional, which differs from a field that the patch leaves unset.
  patch.transcoded_ms = std::optional<std::optional<std::int64_t>>(call.opt_i64("transcoded_ms"));
  return patch_addressed_file(call, video_id, seq_index, patch);
}

Reply video_file_patch(CommandCall& call) {
  const std::int64_t file_id = call.i64("file_id");
  // Despite the argument's name this reads a whole VideoFile, not a VideoFilePatch, so the caller
  // has to send the complete record.
  auto read = read_record<VideoFile>(call.value("patch"));
  if (!read.ok()) return call.reject_arg("patch", read.error());
  const VideoFile file = std::move(read).value();
  return Reply::from(
      run_case_db_task<json>(call.ctx(), "DB.SAVE_FAILED", [file_id, file](CaseConnection& conn) -> DbResult<json> {
        // The row is chosen by file_id, passed apart from the record; false means that no row has
        // it.
        if (!TRY(overwrite_video_file(conn, file_id, file)))
          return err("视频文件 " + std::to_string(file_id) + " 不存在");
        return write_record(TRY(get_video_file_by_id(conn, file_id)));
      }));
}

// The text after the last "/" of a path (the whole path when it has none).
std::string last_path_text(const std::string& path) {
  // For "/v/a.mp4" slash is 2 and the text from 3 on is "a.mp4"; a path that ends in "/" gives an
  // empty text.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Reply video_file_relocate(CommandCall& call) {
  FileRelocation relocation;
  relocation.video_id = call.str("video_id");
  relocation.seq_index = call.i64("seq_index");
  relocation.new_path = call.str("new_path");
  relocation.hash = call.str("new_hash");
  relocation.size_bytes = call.i64("new_size_bytes");
  relocation.file_created_ms = call.opt_i64("new_created_ms");
  relocation.modified_ms = call.opt_i64("new_modified_ms");
  // Derived from the new path, so the stored name cannot disagree with the stored location.
  relocation.file_name = last_path_text(relocation.new_path);
  return Reply::from(run_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [relocation](const DbHandles& db, Instant queued_at) mutable -> DbResult<json> {
        std::error_code ec;
        // The NUL test belongs to the disk test: "/v/a.mp4" followed by a NUL and more text would
        // be checked as "/v/a.mp4" and pass.
        if (has_nul_byte(relocation.new_path) || !std::filesystem::is_regular_file(relocation.new_path, ec))
          return err("新路径不是文件: " + relocation.new_path);
        // Entered only after the disk check, so a slow disk does not hold up the case connection.
        // queued_at is handed on, so time already spent since queueing stays known to the frame.
        return with_case_db(db, queued_at, [&](CaseConnection& conn) -> DbResult<json> {
          relocation.hash_ms = static_cast<std::int64_t>(now_ms());
          if (!TRY(relocate_video_file(conn, relocation)))
            return err(missing_file_text(relocation.video_id, relocation.seq_index));
          std::optional<VideoFile> stored = TRY(get_video_file(conn, relocation.video_id, relocation.seq_index));
          // Keeps an empty optional from being dereferenced if the row cannot be read back after
          // the update.
          if (!stored) return err(std::string(kNoRowsText));
          return write_record(*stored);
        });
      }));
}

Reply video_file_id_by_path(CommandCall& call) {
  const std::string path = call.str("path");
  return Reply::from(run_case_dir_db_task<json>(
      call.ctx(), "DB.SAVE_FAILED", [path](CaseConnection& conn, const std::string& case_dir) -> DbResult<json> {
        const bool copies = case_copies_videos(conn);
        // Uses the same folder choice as the rest of the program, so a case with only the older
        // folder name is searched there.
        const std::string videos_dir = path_text(case_videos_dir(case_dir));
        std::optional<std::int64_t> id = TRY(find_video_file_id_by_path(conn, path, videos_dir, copies));
        // A path that matches no file is a normal answer of null, not an error.
        return id ? json(*id) : json(nullptr);
      }));
}

}  // namespace

void register_video_file_commands(CommandRegistry& registry) {
  registry.add("video_file_set", video_file_set);
  registry.add("video_file_set_transcoded", video_file_set_transcoded);
  registry.add("video_file_patch", video_file_patch);
  registry.add("video_file_relocate", video_file_relocate);
  registry.add("video_file_id_by_path", video_file_id_by_path);
}

}  // namespace vellicor
