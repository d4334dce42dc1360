// Small videos made once per test run with ffmpeg's lavfi sources, and a
// scratch folder per test.
#pragma once

#include <filesystem>
#include <string>

#include "platform/process/process.h"

namespace vellicor::testing {

inline const std::string kSystemFfmpeg = "/usr/bin/ffmpeg";

struct VideoFixtures {
  std::filesystem::path dir;
  std::string h264_mp4;      // 320x240, 1 s, H.264 in MP4, no audio
  std::string h264_mkv;      // the same in Matroska
  std::string hevc_mp4;      // 320x240, 1 s, HEVC in MP4
  std::string hevc_mkv;      // the same in Matroska
  std::string portrait_mp4;  // 320x240 stored, shown turned a quarter
  std::string audio_mp4;     // H.264 with 5.1 AAC, creation time and location tags
  std::string mpeg4_avi;     // 640x480, 4 s, MPEG-4 Part 2 with MP3 audio: needs a transcode
  std::string long_avi;      // 1280x720, 60 s, MPEG-4 Part 2: a transcode that runs for a while

  static const VideoFixtures& get();
};

// Runs ffmpeg with args (under no nice) and fails the test when it fails.
void run_ffmpeg(const std::vector<std::string>& args);

}  // namespace vellicor::testing
