/*
 * Covers making a video playable, from the decision to the finished copy. A probe's codec and
 * container choose between playing the source directly, remuxing it and transcoding it; copies go
 * to a cache folder under a name built from the source's stem, size, modification time and path
 * tag. The pure rules are tested with tables, the cache with small dummy files, and the whole path
 * with real clips and real ffmpeg runs. RecordingProcesses shows which commands were run, and
 * whether one was run at all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/event_sink.h"
#include "commands/video/playback_cache.h"
#include "commands/video/playback_plan.h"
#include "commands/video/playback_prepare.h"
#include "commands/video/transcode_runner.h"
#include "commands/video/video_meta.h"
#include "fake_processes.h"
#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::kSystemFfmpeg;
using testing::VideoFixtures;

TEST(PlaybackPlan, DecisionTable) {
  struct Case {
    std::optional<std::string> codec, container;
    bool hevc_ok;
    const char* kind;
    bool copy;
  };
  // The demuxer's name list as ffmpeg prints it for the MP4 family; the plan must also take a
  // single name such as "3gp".
  const std::string mp4 = "mov,mp4,m4a,3gp,3g2,mj2";
  // Codec names match exactly: "H264" and "hevc_main" are unknown and get transcoded. An H.264
  // video with no known container is still played directly. For HEVC, hevc_ok is decided first;
  // when it is false, even an MP4 is transcoded. Direct and remux both report the video as copied.
  const Case cases[] = {
      {"h264", mp4, false, "direct", true},
      {"h264", std::nullopt, false, "direct", true},
      {"h264", "3gp", false, "direct", true},
      {"h264", "matroska,webm", true, "remux", true},
      {"h264", "mpegts", false, "remux", true},
      {"hevc", mp4, true, "direct", true},
      {"hevc", "matroska,webm", true, "remux", true},
      {"hevc", mp4, false, "transcode", false},
      {"x265", mp4, true, "direct", true},
      {"hvc1", mp4, false, "transcode", false},
      {"H264", mp4, false, "transcode", false},
      {"hevc_main", mp4, true, "transcode", false},
      {std::nullopt, std::nullopt, true, "transcode", false},
      {"mpeg4", "avi", false, "transcode", false},
  };
  for (const auto& c : cases) {
    PlaybackPlan plan = plan_playback(c.codec, c.container, c.hevc_ok);
    EXPECT_EQ(plan.kind, c.kind) << c.codec.value_or("-") << " " << c.container.value_or("-") << " " << c.hevc_ok;
    EXPECT_EQ(plan.video_copy, c.copy) << c.codec.value_or("-");
  }
}

TEST(PlaybackPlan, TargetBitrateAndAudio) {
  struct Case {
    std::uint32_t kbps, side, want;
  };
  // A known bitrate is held between 500 and 25000, so 300 becomes 500 and 40000 becomes 25000. At
  // 0 the longest side decides: 1899 still gets 5000, 1920 gets 8000, and a side of 0 gets 2500.
  const Case cases[] = {{300, 0, 500},    {40000, 0, 25000}, {6000, 0, 6000}, {0, 1920, 8000},
                        {0, 3000, 20000}, {0, 1280, 5000},   {0, 1899, 5000}, {0, 0, 2500}};
  for (const auto& c : cases) {
    MediaProbe p;
    p.bitrate_kbps = c.kbps;
    p.max_dimension = c.side;
    EXPECT_EQ(target_bitrate_kbps(p), c.want) << c.kbps << " " << c.side;
  }
  // AAC and MP3 are copied with two channels or an unknown count; six channels rule a copy out
  // even for AAC.
  auto audio = [](std::optional<std::string> codec, std::optional<std::int64_t> ch) {
    MediaProbe p;
    p.audio_codec = codec;
    p.audio_channels = ch;
    return copy_audio(p);
  };
  EXPECT_TRUE(audio("aac", 2));
  EXPECT_TRUE(audio("mp3", std::nullopt));
  EXPECT_FALSE(audio("aac", 6));
  EXPECT_FALSE(audio("opus", 2));
  EXPECT_FALSE(audio(std::nullopt, std::nullopt));
}

TEST(PlaybackCache, NamesKeysLookupAndRemoval) {
  testing::TempDir dir_tmp;
  const fs::path dir = dir_tmp.path();
  fs::path source = dir / "clip.mkv";
  std::ofstream(source) << "12345";
  struct stat st;
  ASSERT_EQ(::stat(source.c_str(), &st), 0);
  // The stem, the size in bytes (5 for "12345") and the modification time in whole seconds.
  std::string key = "clip-5-" + std::to_string(st.st_mtim.tv_sec);
  EXPECT_EQ(transcode_cache_key(source.string()), key);
  const std::optional<std::string> tag = source_tag(source.string());
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->size(), 16u);
  EXPECT_EQ(tag->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(source_tag((dir / "." / "clip.mkv").string()), tag);  // one file, one tag
  EXPECT_EQ(cache_file_name(source.string(), 5, st.st_mtim.tv_sec, tag), key + "-" + *tag + "-v12.mp4");
  // With no stem the name starts with "video", a time before 1970 is written as 0, and a missing
  // tag leaves its part out.
  EXPECT_EQ(cache_file_name("/", 1, -4, std::nullopt), "video-1-0-v12.mp4");
  EXPECT_EQ(transcode_cache_key((dir / "none.mkv").string()), std::nullopt);
  EXPECT_EQ(source_tag((dir / "none.mkv").string()), std::nullopt);

  // Older namings are still found, a current copy of the source's own wins,
  // and another source's tagged copy is never taken.
  fs::path cache = dir / "cache";
  fs::create_directory(cache);
  // Looks the folder up afresh on each call, so every file written below can change the answer.
  auto found = [&] { return find_transcode_cache(cache.string(), source.string()); };
  EXPECT_EQ(found(), std::nullopt);
  std::ofstream(cache / (key + "-v11.mp4")) << "old";
  // An unfinished output starts with a dot, so its name does not begin with the key and it is not
  // taken for a copy.
  std::ofstream(cache / ("." + key + "-v12.mp4.part-1-0.mp4")) << "partial";
  std::ofstream(cache / "other-5-1-v12.mp4") << "other";
  // The same key with a foreign tag, as a source of equal name, size and time in another folder
  // would leave it.
  const std::string theirs = key + "-0123456789abcdef-v12.mp4";
  std::ofstream(cache / theirs) << "another clip.mkv of the same size and time";
  EXPECT_EQ(found(), (cache / (key + "-v11.mp4")).string());
  std::ofstream(cache / (key + "-v12.mp4")) << "older current";
  EXPECT_EQ(found(), (cache / (key + "-v12.mp4")).string());
  const std::string mine = key + "-" + *tag + "-v12.mp4";
  std::ofstream(cache / mine) << "new";
  EXPECT_EQ(found(), (cache / mine).string());

  // A touched source has a new key: its old copies are out of reach.
  auto original = fs::last_write_time(source);
  // An hour moves the seconds in the key by 3600, so lookup and removal both miss the copies.
  fs::last_write_time(source, original + std::chrono::hours(1));
  EXPECT_EQ(found(), std::nullopt);
  EXPECT_EQ(remove_transcode_caches(cache.string(), source.string()), 0u);
  fs::last_write_time(source, original);
  EXPECT_EQ(transcode_cache_key(source.string()), key);
  // The three are the v11 copy, the untagged v12 copy and the one with this source's tag. The
  // partial file is not counted.
  EXPECT_EQ(remove_transcode_caches(cache.string(), source.string()), 3u);
  EXPECT_TRUE(fs::exists(cache / "other-5-1-v12.mp4"));
  EXPECT_TRUE(fs::exists(cache / theirs));
  // A folder that does not exist counts as empty.
  EXPECT_EQ(remove_transcode_caches((dir / "nowhere").string(), source.string()), 0u);
}

class PreparePlayback : public ::testing::Test {
 protected:
  // Runs the conversion through processes_, with temp_ as the base for the default cache folder.
  Result<std::string> prepare(const std::string& source, bool hevc_ok, std::optional<std::string> cache = {},
                              const CancelToken& cancel = {}) {
    PlaybackRequest request{source, kSystemFfmpeg, std::move(cache), std::nullopt, hevc_ok};
    return prepare_video_playback(processes_, &events_, temp_, request, cancel);
  }
  fs::path play_dir() const { return temp_ / "vellicor-play"; }
  // Uses the system launcher and not processes_, so probing a result leaves commands().back() at
  // the conversion's own command.
  MediaProbe probe(const std::string& file) { return probe_media(system_processes(), kSystemFfmpeg, file); }

  // Must stay declared before temp_, which is initialised from it; members are initialised in
  // declaration order.
  testing::TempDir tmp_;
  const fs::path temp_ = tmp_.path();
  testing::RecordingProcesses processes_;
  RecordingEventSink events_;
};

TEST_F(PreparePlayback, H264InMp4PlaysDirectly) {
  const auto& f = VideoFixtures::get();
  auto r = prepare(f.h264_mp4, false);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), f.h264_mp4);
  // is_empty throws on a missing folder, so this also shows that the play folder is made even when
  // nothing is converted.
  EXPECT_TRUE(fs::is_empty(play_dir()));
}

TEST_F(PreparePlayback, MatroskaIsRemuxedOnceAndThenFound) {
  const auto& f = VideoFixtures::get();
  auto r = prepare(f.h264_mkv, false);
  ASSERT_TRUE(r.ok()) << r.error().detail;
  EXPECT_EQ(fs::path(r.value()).parent_path(), play_dir());
  EXPECT_EQ(r.value(), find_transcode_cache(play_dir().string(), f.h264_mkv));
  MediaProbe copy = probe(r.value());
  EXPECT_EQ(copy.video_codec, "h264");
  EXPECT_EQ(copy.container, "mov,mp4,m4a,3gp,3g2,mj2");
  const auto args = processes_.commands().back().args;
  EXPECT_NE(std::find(args.begin(), args.end(), "copy"), args.end());
  // One entry means that the partial output was renamed or removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(play_dir()), fs::directory_iterator()), 1);

  // A finished copy is answered at once, even when the run is cancelled.
  CancelToken cancelled;
  cancelled.cancel();
  std::size_t runs = processes_.commands().size();
  EXPECT_EQ(prepare(f.h264_mkv, false, std::nullopt, cancelled).value(), r.value());
  EXPECT_EQ(processes_.commands().size(), runs);
}

TEST_F(PreparePlayback, SameNamedVideosOfOneSizeAndTimeGetCopiesOfTheirOwn) {
  const auto& f = VideoFixtures::get();
  const fs::path first = temp_ / "day1" / "clip.mkv";
  const fs::path second = temp_ / "day2" / "clip.mkv";
  for (const fs::path& p : {first, second}) {
    fs::create_directories(p.parent_path());
    fs::copy_file(f.h264_mkv, p);
    // Copying gives the file a new time. Setting the original one makes both keys equal, which the
    // assertion below requires before the tags can be tested.
    fs::last_write_time(p, fs::last_write_time(f.h264_mkv));
  }
  ASSERT_EQ(transcode_cache_key(first.string()), transcode_cache_key(second.string()));
  auto a = prepare(first.string(), false);
  auto b = prepare(second.string(), false);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(a.value(), b.value());
  EXPECT_EQ(find_transcode_cache(play_dir().string(), first.string()), a.value());
  EXPECT_EQ(find_transcode_cache(play_dir().string(), second.string()), b.value());
  // Removal goes by the tag too: with a shared key alone, the first video's copy would be deleted
  // as well.
  EXPECT_EQ(remove_transcode_caches(play_dir().string(), second.string()), 1u);
  EXPECT_TRUE(fs::exists(a.value()));
}

TEST_F(PreparePlayback, HevcFollowsWhatTheWebViewCanDecode) {
  const auto& f = VideoFixtures::get();
  // No copy is made; the source's own path comes back.
  EXPECT_EQ(prepare(f.hevc_mp4, true).value(), f.hevc_mp4);

  auto remuxed = prepare(f.hevc_mkv, true);
  ASSERT_TRUE(remuxed.ok()) << remuxed.error().detail;
  const auto args = processes_.commands().back().args;
  // hvc1 is the sample entry name under which Apple's players accept HEVC in MP4.
  EXPECT_NE(std::find(args.begin(), args.end(), "hvc1"), args.end());
  EXPECT_EQ(probe(remuxed.value()).video_codec, "hevc");

  // cache_file_name takes no hevc_ok, so the remuxed and the transcoded copy of one source share a
  // name. A second folder keeps this call from meeting the HEVC copy made above.
  fs::path other_cache = temp_ / "mine";
  auto transcoded = prepare(f.hevc_mkv, false, other_cache.string());
  ASSERT_TRUE(transcoded.ok()) << transcoded.error().detail;
  EXPECT_EQ(fs::path(transcoded.value()).parent_path(), other_cache);
  EXPECT_EQ(probe(transcoded.value()).video_codec, "h264");
}

TEST_F(PreparePlayback, TranscodeReportsProgress) {
  const auto& f = VideoFixtures::get();
  auto r = prepare(f.mpeg4_avi, false, std::string("  "));  // blank: the temporary default
  ASSERT_TRUE(r.ok()) << r.error().detail;
  EXPECT_EQ(fs::path(r.value()).parent_path(), play_dir());
  MediaProbe copy = probe(r.value());
  EXPECT_EQ(copy.video_codec, "h264");
  EXPECT_EQ(copy.audio_codec, "mp3");  // MP3 stereo is copied
  // The loop checks the events that were sent and does not require one, since a short clip may
  // finish before any progress is reported.
  for (const auto& [name, payload] : events_.events()) {
    EXPECT_EQ(name, "transcode-progress");
    EXPECT_EQ(payload["kind"], "transcode");
    EXPECT_GE(payload["percent"].get<double>(), 0.0);
    EXPECT_LE(payload["percent"].get<double>(), 100.0);
    EXPECT_GE(payload["remainingSecs"].get<double>(), 0.0);
  }
}

TEST_F(PreparePlayback, Failures) {
  const auto& f = VideoFixtures::get();
  std::string missing = (temp_ / "none.mp4").string();
  EXPECT_EQ(prepare(missing, false).error(),
            app_error_with_params("VIDEO.NOT_FOUND", "视频文件不存在: " + missing, json{{"path", missing}}));
  // A folder exists but is not a video file, so it gets the same code as a missing path.
  EXPECT_EQ(prepare(temp_.string(), false).error().code, "VIDEO.NOT_FOUND");

  // A file in the place of the cache's parent makes creating the folder fail.
  std::ofstream(temp_ / "blocker") << "x";
  std::string blocked = (temp_ / "blocker" / "cache").string();
  auto no_dir = prepare(f.mpeg4_avi, false, blocked);
  EXPECT_EQ(no_dir.error().code, "VIDEO.CACHE_DIR_FAILED");
  EXPECT_EQ(no_dir.error().params, (json{{"path", blocked}}));

  std::string junk = (temp_ / "junk.avi").string();
  // The file exists, so it passes the first check; without a known codec the plan is to transcode,
  // and the failure comes from ffmpeg. No partial output may remain.
  std::ofstream(junk) << "not a video at all";
  auto failed = prepare(junk, false);
  EXPECT_EQ(failed.error(),
            app_error_new("VIDEO.TRANSCODE_FAILED", "ffmpeg 转码失败（视频可能损坏，或该格式 ffmpeg 不支持）"));
  EXPECT_TRUE(fs::is_empty(play_dir()));

  // A start that fails with ENOENT is reported as a missing ffmpeg and not as a failed transcode.
  testing::FailingProcesses no_nice(ENOENT);
  PlaybackRequest request{f.mpeg4_avi, "/x/ffmpeg", std::nullopt, std::nullopt, false};
  EXPECT_EQ(prepare_video_playback(no_nice, &events_, temp_, request).error().code, "VIDEO.FFMPEG_MISSING");
}

TEST(ProbePlayback, KindOfRealClips) {
  const auto& f = VideoFixtures::get();
  auto kind = [](const std::string& file, bool hevc_ok) {
    return probe_playback(system_processes(), file, kSystemFfmpeg, hevc_ok).value()["kind"].get<std::string>();
  };
  EXPECT_EQ(kind(f.h264_mp4, false), "direct");
  EXPECT_EQ(kind(f.h264_mkv, false), "remux");
  EXPECT_EQ(kind(f.hevc_mp4, false), "transcode");
  EXPECT_EQ(kind(f.hevc_mp4, true), "direct");
  EXPECT_EQ(kind(f.mpeg4_avi, true), "transcode");
  // Unlike prepare_video_playback, the probe does not fail on a missing file: no codec is found,
  // which plans as a transcode.
  EXPECT_EQ(kind("/nonexistent/clip.mp4", true), "transcode");
}

}  // namespace
}  // namespace vellicor
