// The video processing commands:
//   probe_ffmpeg            the ffmpeg path to use, or null
//   video_meta              metadata of a source video (video_meta.h)
//   probe_playback          {"kind"} of the playback plan (playback_prepare.h)
//   prepare_video_playback  task: the file to play; writes a cached copy and
//                           emits "transcode-progress" (playback_prepare.h)
//   cancel_transcode        cancels every running prepare_video_playback; null
//   transcode_default_preset "medium"
//   find_transcode_cache    a cached copy of the video, or null
//   remove_transcode_caches deletes the video's cached copies; their number
//   video_frame             one frame as PNG at out_path (frame_grab.h)
//   video_frame_path        one frame into "vellicor-frames"; its path
//   video_frame_b64         one frame as a PNG data URL
//   hash_video              task: SHA-256 of a whole file (hash/file_hash.h)
// The two tasks have no time limit; a task that fails abnormally answers
// VIDEO.TASK_PANIC "转码任务异常: ..." / "哈希任务异常: ...". The temporary
// folders live in the context's temporary directory.
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_video_commands(CommandRegistry& registry);

}  // namespace vellicor
