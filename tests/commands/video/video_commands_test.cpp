/*
 * Drives the video commands by name through the dispatcher, so the reading of arguments and the
 * shape of each reply are tested along with the work itself. The fixture registers the commands in
 * its own registry and points the context's temp path at a fresh folder, where extracted frames
 * and prepared playback files land. The last test takes its clips from VideoFixtures and runs
 * commands in sequence, since cache lookup and removal rely on the file that preparation left
 * behind.
 */
#include "commands/video/video_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "commands/video/transcode_runner.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::kSystemFfmpeg;
using testing::VideoFixtures;

// The commands as the page reaches them: through the dispatcher.
class VideoMediaCommands : public ::testing::Test {
 protected:
  VideoMediaCommands() {
    register_video_commands(registry_);
    ctx_.events = &events_;
    ctx_.paths.temp = temp_;
  }

  Reply call(const std::string& name, json args) {
    return testing::dispatch_and_wait(ctx_, registry_, name, std::move(args));
  }

  // temp_ is initialised from tmp_, so tmp_ must be declared first. That also makes it the last to
  // be destroyed, after the context and the registry.
  testing::TempDir tmp_;
  const fs::path temp_ = tmp_.path();
  AppContext ctx_;
  RecordingEventSink events_;
  CommandRegistry registry_;
};

TEST_F(VideoMediaCommands, SmallCommands) {
  EXPECT_EQ(call("transcode_default_preset", json::object()).value, "medium");
  {
    // cancel_transcode reaches every running preparation and nothing else.
    TaskCancels::Lease first = ctx_.cancels.enter("prepare_video_playback");
    TaskCancels::Lease second = ctx_.cancels.enter("prepare_video_playback");
    TaskCancels::Lease other = ctx_.cancels.enter("analyze_dir");
    Reply cancel = call("cancel_transcode", json::object());
    EXPECT_EQ(cancel.kind, Reply::Kind::Ok);
    EXPECT_TRUE(cancel.value.is_null());
    EXPECT_TRUE(first.token().cancelled());
    EXPECT_TRUE(second.token().cancelled());
    EXPECT_FALSE(other.token().cancelled());
  }
  EXPECT_EQ(call("probe_ffmpeg", {{"override_path", kSystemFfmpeg}}).value, kSystemFfmpeg);
  // A number where a path is expected ends as Rejected, an outcome distinct from Ok with a null
  // value.
  EXPECT_EQ(call("probe_ffmpeg", {{"override_path", 5}}).kind, Reply::Kind::Rejected);
  // A video with nothing cached is no failure: the lookup answers null and the removal counts 0.
  EXPECT_TRUE(call("find_transcode_cache", {{"cache_dir", temp_.string()}, {"video_path", "/none"}}).value.is_null());
  EXPECT_EQ(call("remove_transcode_caches", {{"cache_dir", temp_.string()}, {"video_path", "/none"}}).value, 0);
}

TEST_F(VideoMediaCommands, HashVideoAnswersTheDigestObject) {
  std::string file = (temp_ / "clip.bin").string();
  // 3145745 bytes, 17 past a whole number of MiB, so reading in 1 MiB blocks would end on a short
  // one. The unnamed stream closes at the end of the statement, before the file is hashed.
  std::ofstream(file) << std::string(3 * 1048576 + 17, 'v');
  Reply r = call("hash_video", {{"path", file}});
  ASSERT_EQ(r.kind, Reply::Kind::Ok);
  EXPECT_EQ(r.value["hash"], "8089be125bfca8a510a67ccc13ad36ec0bca7f3fe2df4065a62d04af15d2d417");
  EXPECT_EQ(r.value["sizeBytes"], 3 * 1048576 + 17);
  // Comparing the keys as a list pins their order too. The value of ms is left unchecked.
  std::vector<std::string> keys;
  for (auto it = r.value.begin(); it != r.value.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"hash", "sizeBytes", "ms"}));

  Reply missing = call("hash_video", {{"path", "/none/x.mp4"}});
  EXPECT_EQ(missing.error,
            app_error_with_params("VIDEO.HASH_FAILED", "打开文件失败: No such file or directory (os error 2)",
                                  json{{"path", "/none/x.mp4"}}));
}

TEST_F(VideoMediaCommands, FramesAndPlaybackThroughTheDispatcher) {
  const auto& f = VideoFixtures::get();
  Reply url = call("video_frame_b64", {{"video_path", f.h264_mp4}, {"time_secs", 0.2}, {"ffmpeg_path", kSystemFfmpeg}});
  ASSERT_EQ(url.kind, Reply::Kind::Ok) << url.error.detail;
  EXPECT_EQ(url.value.get<std::string>().rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
  // The encoded frame must leave no file behind. This has to run before video_frame_path, which
  // puts a file into the same folder.
  EXPECT_TRUE(fs::is_empty(temp_ / "vellicor-frames"));

  Reply path = call("video_frame_path", {{"video_path", f.h264_mp4}, {"time_secs", 0}, {"ffmpeg_path", kSystemFfmpeg}});
  ASSERT_EQ(path.kind, Reply::Kind::Ok);
  EXPECT_EQ(fs::path(path.value.get<std::string>()).parent_path(), temp_ / "vellicor-frames");

  Reply meta = call("video_meta", {{"path", f.portrait_mp4}, {"ffmpeg_path", kSystemFfmpeg}});
  // The clip is stored as 320x240, so a height of 320 shows that the rotation was applied.
  EXPECT_EQ(meta.value["height"], 320);

  Reply plan =
      call("probe_playback", {{"video_path", f.h264_mkv}, {"ffmpeg_path", kSystemFfmpeg}, {"webview_hevc", nullptr}});
  EXPECT_EQ(plan.value, (json{{"kind", "remux"}}));

  Reply prepared = call("prepare_video_playback", {{"video_path", f.h264_mkv}, {"ffmpeg_path", kSystemFfmpeg}});
  ASSERT_EQ(prepared.kind, Reply::Kind::Ok) << prepared.error.detail;
  EXPECT_EQ(fs::path(prepared.value.get<std::string>()).parent_path(), temp_ / "vellicor-play");
  // The lookup gets the source path, not the prepared one, and must lead back to the same file.
  EXPECT_EQ(
      call("find_transcode_cache", {{"cache_dir", (temp_ / "vellicor-play").string()}, {"video_path", f.h264_mkv}})
          .value,
      prepared.value);
  EXPECT_EQ(
      call("remove_transcode_caches", {{"cache_dir", (temp_ / "vellicor-play").string()}, {"video_path", f.h264_mkv}})
          .value,
      1);
}

}  // namespace
}  // namespace vellicor
