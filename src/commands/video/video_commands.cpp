/*
 * Connects the command names of the video page to the functions that do the work. A handler reads
 * its arguments from the call, passes them on and wraps the outcome in a Reply; most run directly,
 * while playback preparation and hashing go through run_framed on the runtime's blocking executor.
 * Cancelling is a separate command that reaches a running preparation only through the shared
 * cancel registry, by command name.
 */
#include "commands/video/video_commands.h"

#include "app/task_frame.h"
#include "commands/video/ffmpeg_locator.h"
#include "commands/video/frame_grab.h"
#include "commands/video/playback_cache.h"
#include "commands/video/playback_prepare.h"
#include "commands/video/transcode_runner.h"
#include "commands/video/video_meta.h"
#include "hash/file_hash.h"

namespace vellicor {

namespace {

// The tasks run without a time limit, so only the panic texts are used.
FrameTexts task_texts(const char* phrase) { return FrameTexts{"", "", "VIDEO.TASK_PANIC", phrase}; }

// Shared by the two frame commands that take no output path; this only composes the path and does
// not create the folder.
std::filesystem::path frames_dir(CommandCall& call) { return call.ctx().paths.temp / "vellicor-frames"; }

}  // namespace

void register_video_commands(CommandRegistry& registry) {
  // Finding no ffmpeg is a normal answer here, null rather than an error.
  registry.add("probe_ffmpeg", [](CommandCall& call) {
    auto path = probe_ffmpeg_path(call.opt_str("override_path"));
    return Reply::ok(path ? json(*path) : json(nullptr));
  });

  registry.add("video_meta", [](CommandCall& call) {
    return Reply::from(video_meta(system_processes(), call.str("path"), call.opt_str("ffmpeg_path")));
  });

  // A missing webview_hevc flag counts as false, here and in prepare_video_playback, so both
  // commands plan from the same assumption.
  registry.add("probe_playback", [](CommandCall& call) {
    return Reply::from(probe_playback(system_processes(), call.str("video_path"), call.opt_str("ffmpeg_path"),
                                      call.opt_flag("webview_hevc").value_or(false)));
  });

  registry.add("prepare_video_playback", [](CommandCall& call) {
    PlaybackRequest request{call.str("video_path"), call.opt_str("ffmpeg_path"), call.opt_str("cache_dir"),
                            call.opt_str("resource"), call.opt_flag("webview_hevc").value_or(false)};
    // What the task needs is taken out of the call first and captured by value, so the lambda
    // holds no reference to the call. The event sink is the exception: only its pointer is copied,
    // so the sink has to outlive the task.
    EventSink* events = call.ctx().events;
    std::filesystem::path temp = call.ctx().paths.temp;
    CancelToken cancel = call.cancel_token();
    return Reply::from(run_framed<std::string>(
        [request, events, temp, cancel] {
          return prepare_video_playback(system_processes(), events, temp, request, cancel);
        },
        std::nullopt, task_texts("转码任务异常"), call.ctx().runtime->blocking()));
  });

  registry.add("cancel_transcode", [](CommandCall& call) {
    // The string must equal the name prepare_video_playback is registered under; renaming one
    // without the other would leave cancelling without effect. The reply is null whether or not a
    // run was active.
    call.ctx().cancels.cancel("prepare_video_playback");
    return Reply::ok(nullptr);
  });

  // transcode_thread_count has no branch of its own for "medium": it takes the default one, about
  // half the processors.
  registry.add("transcode_default_preset", [](CommandCall&) { return Reply::ok("medium"); });

  registry.add("find_transcode_cache", [](CommandCall& call) {
    auto path = find_transcode_cache(call.str("cache_dir"), call.str("video_path"));
    return Reply::ok(path ? json(*path) : json(nullptr));
  });

  registry.add("remove_transcode_caches", [](CommandCall& call) {
    return Reply::ok(remove_transcode_caches(call.str("cache_dir"), call.str("video_path")));
  });

  registry.add("video_frame", [](CommandCall& call) {
    return Reply::from(grab_frame_to(system_processes(), call.str("video_path"), call.str("out_path"),
                                     call.opt_str("ffmpeg_path"), call.f64("time_secs")));
  });

  registry.add("video_frame_path", [](CommandCall& call) {
    return Reply::from(temp_frame_grab(system_processes(), frames_dir(call), call.str("video_path"),
                                       call.opt_str("ffmpeg_path"), call.f64("time_secs")));
  });

  registry.add("video_frame_b64", [](CommandCall& call) {
    return Reply::from(frame_data_url(system_processes(), frames_dir(call), call.str("video_path"),
                                      call.opt_str("ffmpeg_path"), call.f64("time_secs")));
  });

  registry.add("hash_video", [](CommandCall& call) {
    std::string path = call.str("path");
    // The digest needs its own conversion to JSON, so success and failure are answered separately
    // instead of through Reply::from.
    auto hashed = run_framed<FileDigest>([path] { return hash_file_sha256(path); }, std::nullopt,
                                         task_texts("哈希任务异常"), call.ctx().runtime->blocking());
    if (!hashed.ok()) return Reply::fail(std::move(hashed).error());
    return Reply::ok(file_digest_json(hashed.value()));
  });
}

}  // namespace vellicor
