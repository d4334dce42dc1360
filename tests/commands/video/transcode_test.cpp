/*
 * Checks the path from a TranscodeJob to a finished or stopped ffmpeg run. The argument list, the
 * thread count and the progress arithmetic are tested as plain functions, with elapsed time passed
 * in as a number. The progress loop is tested on a pipe that the test fills itself. The last tests
 * start real processes through launchers that record each child, or use launchers that refuse to
 * start one, and so cover cancelling, failure and cleanup.
 */
#include "commands/video/transcode_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "commands/video/playback_prepare.h"
#include "fake_processes.h"
#include "support/waiting.h"
#include "support/temp_dir.h"
#include "video_fixtures.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::kSystemFfmpeg;
using testing::VideoFixtures;
using Args = std::vector<std::string>;

// Fills only what the runs have in common and leaves the other fields at their defaults, so a test
// sets just the ones it is about. The arguments are moved in, as the job keeps its own strings.
TranscodeJob job_for(std::string source, std::string output) {
  TranscodeJob job;
  job.source = std::move(source);
  job.output = std::move(output);
  job.ffmpeg = kSystemFfmpeg;
  job.preset = "medium";
  job.plan_kind = "transcode";
  return job;
}

TEST(TranscodeArgs, EveryMode) {
  TranscodeJob job = job_for("/v/in.mkv", "/c/out.mp4");
  job.hevc_tag = true;
  job.audio_copy = true;
  job.bitrate_kbps = 2500;
  // The third argument asks for the video stream to be copied. The encoder name, bitrate and
  // thread count are passed but must then leave no trace in the list. The file: prefix keeps
  // ffmpeg from taking part of a path for a protocol, and "-progress pipe:1" sends the progress
  // lines to standard output.
  EXPECT_EQ(transcode_args(job, "libx264", true, 4),
            (Args{"-y", "-i", "file:/v/in.mkv", "-c:v", "copy", "-tag:v", "hvc1", "-c:a", "copy", "-movflags",
                  "+faststart", "file:/c/out.mp4", "-progress", "pipe:1"}));
  job.audio_copy = false;
  // With the copy flag off, the hvc1 tag disappears although hevc_tag is still set. The rate
  // limits follow from the target: 2500 times 1.2 gives a maxrate of 3000k, and 2500 times 2 gives
  // a bufsize of 5000k.
  EXPECT_EQ(transcode_args(job, "libx264", false, 4), (Args{"-y",
                                                            "-i",
                                                            "file:/v/in.mkv",
                                                            "-threads",
                                                            "4",
                                                            "-c:v",
                                                            "libx264",
                                                            "-b:v",
                                                            "2500k",
                                                            "-maxrate",
                                                            "3000k",
                                                            "-bufsize",
                                                            "5000k",
                                                            "-g",
                                                            "50",
                                                            "-pix_fmt",
                                                            "yuv420p",
                                                            "-c:a",
                                                            "aac",
                                                            "-ac",
                                                            "2",
                                                            "-b:a",
                                                            "128k",
                                                            "-movflags",
                                                            "+faststart",
                                                            "file:/c/out.mp4",
                                                            "-progress",
                                                            "pipe:1"}));
  job.bitrate_kbps = 2;
  Args small = transcode_args(job, "libx264", false, 1);
  // For a target of 2 the factor 1.2 gives 2.4, and 3k is expected, so the cap stays above the
  // target. The value is the element right after its flag, so this lookup relies on the flag being
  // in the list.
  EXPECT_EQ(*(std::find(small.begin(), small.end(), "-maxrate") + 1), "3k");
  EXPECT_EQ(*(std::find(small.begin(), small.end(), "-bufsize") + 1), "4k");
  job.bitrate_kbps = 0;
  // With neither an encoder nor a bitrate, libx264 runs at constant quality, crf 23. Setting -g
  // and -keyint_min both to 50 and switching off scene-cut detection puts a keyframe at every 50th
  // frame. The job's preset is "medium", yet ffmpeg gets veryfast: the job's word is not handed on
  // as the encoder preset.
  EXPECT_EQ(transcode_args(job, std::nullopt, false, 2), (Args{"-y",
                                                               "-i",
                                                               "file:/v/in.mkv",
                                                               "-threads",
                                                               "2",
                                                               "-c:v",
                                                               "libx264",
                                                               "-preset",
                                                               "veryfast",
                                                               "-crf",
                                                               "23",
                                                               "-g",
                                                               "50",
                                                               "-keyint_min",
                                                               "50",
                                                               "-sc_threshold",
                                                               "0",
                                                               "-pix_fmt",
                                                               "yuv420p",
                                                               "-c:a",
                                                               "aac",
                                                               "-ac",
                                                               "2",
                                                               "-b:a",
                                                               "128k",
                                                               "-movflags",
                                                               "+faststart",
                                                               "file:/c/out.mp4",
                                                               "-progress",
                                                               "pipe:1"}));
}

// "high" leaves one core free, "low" takes a quarter and any other word takes half, rounded down.
// The match is case-sensitive, so "High" counts as the half case. The result never falls below 1
// in these cases: "low" on 3 cores would be 0 and becomes 1.
TEST(TranscodeArgs, ThreadCounts) {
  struct Case {
    const char* preset;
    unsigned n, want;
  };
  const Case cases[] = {{"high", 8, 7}, {"low", 8, 2}, {"medium", 8, 4}, {"auto", 8, 4}, {"High", 8, 4},
                        {"high", 1, 1}, {"low", 1, 1}, {"medium", 1, 1}, {"low", 3, 1},  {"medium", 2, 1}};
  for (const auto& c : cases) EXPECT_EQ(transcode_thread_count(c.preset, c.n), c.want) << c.preset << " " << c.n;
}

// The second argument of on_line is the number of seconds since the start. An event needs a
// readable, non-negative out_time_us, a known duration and at least 0.4 s since the start or the
// last event.
TEST(ProgressTracker, Events) {
  ProgressTracker t("remux", 10.0);
  EXPECT_EQ(t.on_line("out_time_us=5000000", 0.3), std::nullopt);  // not 0.4 s yet
  EXPECT_EQ(t.on_line("out_time_us=N/A", 1.0), std::nullopt);
  EXPECT_EQ(t.on_line("out_time=00:00:05", 1.0), std::nullopt);
  EXPECT_EQ(t.on_line("out_time_us=-20", 1.0), std::nullopt);
  // The three unusable lines before this one came at the same moment, and they must not use up the
  // interval. Five of ten seconds were done in 1.0 s, a speed of 5, so the other five take 1.0 s
  // more.
  auto first = t.on_line("out_time_us= 5000000 ", 1.0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->dump(), R"({"kind":"remux","percent":50.0,"remainingSecs":1.0})");
  EXPECT_EQ(t.on_line("out_time_us=6000000", 1.3), std::nullopt);  // 0.3 s after the last event
  // This and the checks below use a new tracker each, so that no earlier event holds theirs back.
  EXPECT_EQ(ProgressTracker("transcode", 10.0).on_line("out_time_us=500000", 0.0), std::nullopt);
  auto early = ProgressTracker("transcode", 10.0).on_line("out_time_us=500000", 0.5);
  ASSERT_TRUE(early);  // done <= 1 s: duration - done
  EXPECT_EQ((*early)["remainingSecs"], 9.5);
  // Twelve seconds done of ten would be 120 percent with a negative rest; both are held at their
  // limits. ffmpeg's time can run past the probed duration.
  auto over = ProgressTracker("transcode", 10.0).on_line("out_time_us=12000000", 0.5);
  EXPECT_EQ((*over)["percent"], 100.0);
  EXPECT_EQ((*over)["remainingSecs"], 0.0);
  // Without a duration there is no percentage to give, so no event is made however much time has
  // passed.
  EXPECT_EQ(ProgressTracker("transcode", std::nullopt).on_line("out_time_us=1000000", 5), std::nullopt);
}

TEST(ProgressLoop, ReadsLinesUntilTheOutputEnds) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string text = "frame=1\nout_time_us=N/A\r\n";
  text += std::string(9000, 'x') + "\n";  // a line longer than the buffer
  // Nobody reads the pipe yet, so the whole text must fit into it or this write would block for
  // good. A Linux pipe holds 64 KiB by default, well above these roughly 9000 bytes.
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  RecordingEventSink events;
  std::thread reader(transcode_progress_loop, &events, "remux", 2.0, fds[0]);
  // The loop reports nothing in its first 0.4 s: that much of its own time must
  // pass before the last line. Its clock starts before it reads, so the wait
  // counts from the moment the pipe is drained, however late the thread ran.
  ASSERT_TRUE(testing::eventually([&] {
    int unread = 0;
    return ::ioctl(fds[0], FIONREAD, &unread) == 0 && unread == 0;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  std::string late = "out_time_us=1500000";  // last line without LF
  ASSERT_EQ(::write(fds[1], late.data(), late.size()), static_cast<ssize_t>(late.size()));
  ::close(fds[1]);
  // The write end has to be closed before this join: end of file is what ends the loop, and it
  // also makes the loop handle the last line that has no LF.
  reader.join();
  auto got = events.events();
  // The N/A line and the overlong line must yield nothing, and the long one must not swallow what
  // follows it. The single event is 1.5 of 2.0 seconds, or 75 percent.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].second["percent"], 75.0);
}

// Signal 0 delivers nothing and only asks whether the pid exists. A child that has died but was
// not waited for still exists, so a false result also shows that it was reaped.
bool still_running(pid_t pid) { return ::kill(pid, 0) == 0; }

TEST(RunTranscode, CancelKillsTheChildAndLeavesNoOutput) {
  const auto& f = VideoFixtures::get();
  testing::TempDir temp_tmp;
  const fs::path temp = temp_tmp.path();
  testing::RecordingProcesses processes;
  RecordingEventSink events;
  // The source has to be long enough for the encoder to be still at work when the cancel arrives;
  // a finished run would carry no error to compare.
  PlaybackRequest request{f.long_avi, kSystemFfmpeg, std::nullopt, std::nullopt, false};
  CancelToken cancel;

  // The first progress report comes once the encoder has started, which on two cores shared with
  // a whole test run and a build can take longer than the usual state wait.
  std::thread canceller([&] {
    // The result of the wait is ignored on purpose: the cancel below must come even if no event
    // was seen, or the call on the main thread would run on to its end.
    testing::eventually([&] { return !events.events().empty(); }, 4 * testing::kStateWait);
    cancel.cancel();
  });
  // This call blocks until the run is over, which is why the cancel has to come from another
  // thread.
  auto r = prepare_video_playback(processes, &events, temp, request, cancel);
  canceller.join();
  EXPECT_EQ(r.error(), app_error_new("VIDEO.CANCELLED", "用户中止转码"));
  // Without this check the loop over the pids would pass even if no child had been started; the
  // next one guards the front() call further down.
  ASSERT_FALSE(processes.pids().empty());
  ASSERT_FALSE(events.events().empty());
  for (pid_t pid : processes.pids()) EXPECT_FALSE(still_running(pid)) << pid;
  // The folder itself stays, as is_empty throws for a path that does not exist, but the partly
  // written file in it must be gone.
  EXPECT_TRUE(fs::is_empty(temp / "vellicor-play"));
  auto first = events.events().front();
  EXPECT_EQ(first.first, "transcode-progress");
  EXPECT_EQ(first.second["kind"], "transcode");
}

TEST(RunTranscode, ATokenAlreadyCancelledStopsTheRunAtOnce) {
  const auto& f = VideoFixtures::get();
  testing::TempDir temp_tmp;
  const fs::path temp = temp_tmp.path();
  testing::RecordingProcesses processes;
  TranscodeJob job = job_for(f.long_avi, (temp / "out.mp4").string());
  job.cancel.cancel();
  auto r = run_transcode(processes, job, "libx264", false);
  // At this level a cancelled run is no error but a plain false. The VIDEO.CANCELLED error in the
  // test above is what prepare_video_playback returns.
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.value());
  for (pid_t pid : processes.pids()) EXPECT_FALSE(still_running(pid));
  // Killed, not run to its end.
  for (const ExitStatus& ended : processes.endings()) {
    EXPECT_FALSE(ended.exited);
    // When a process did not exit by itself, code holds the number of the signal that ended it.
    EXPECT_EQ(ended.code, SIGKILL);
  }
  // As many endings as pids means that each started child was waited for. A run that started none
  // would pass too.
  EXPECT_EQ(processes.endings().size(), processes.pids().size());
}

TEST(RunTranscode, OutcomesOfTheRun) {
  const auto& f = VideoFixtures::get();
  testing::TempDir temp_tmp;
  const fs::path temp = temp_tmp.path();
  TranscodeJob job = job_for(f.h264_mkv, (temp / "out.mp4").string());
  EXPECT_TRUE(run_transcode(system_processes(), job, std::nullopt, true).value());

  job.ffmpeg = "/opt/none/ffmpeg";  // nice starts and fails
  // The launch itself succeeded, so the missing program shows only as a failed exit, which gives
  // false and not an error.
  EXPECT_FALSE(run_transcode(system_processes(), job, std::nullopt, true).value());

  // These launchers fail with the given errno before a child exists. ENOENT becomes the "ffmpeg
  // missing" error, which names the path from the job, while EAGAIN becomes a general failure with
  // the system's own text; its number is 11 on Linux.
  testing::FailingProcesses no_nice(ENOENT), busy(EAGAIN);
  EXPECT_EQ(run_transcode(no_nice, job, std::nullopt, true).error(),
            app_error_new("VIDEO.FFMPEG_MISSING",
                          "未找到 ffmpeg（尝试过: /opt/none/ffmpeg）。请安装 ffmpeg 或放到程序目录旁。"));
  EXPECT_EQ(run_transcode(busy, job, std::nullopt, true).error(),
            app_error_new("VIDEO.TRANSCODE_FAILED", "Resource temporarily unavailable (os error 11)"));
}

}  // namespace
}  // namespace vellicor
