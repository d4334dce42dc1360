// Image files made at test time by ffmpeg from its colour source, so every
// format is written by a real encoder rather than by the code under test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

// A temporary folder of pictures.
class ImageDir : public TempDir {
 public:
  // A solid image of the colour (ffmpeg's colour syntax) written to name
  // with ffmpeg's extra output options; an empty path when ffmpeg failed.
  fs::path make(const std::string& name, int width, int height, const std::vector<std::string>& options = {},
                const std::string& color = "0x3366cc") {
    return run_ffmpeg(name, "color=c=" + color + ":s=" + std::to_string(width) + "x" + std::to_string(height), options);
  }

  // ffmpeg's test pattern (testsrc2: shapes, text and gradients) at the
  // size, written like make.
  fs::path pattern(const std::string& name, int width, int height, const std::vector<std::string>& options = {}) {
    return run_ffmpeg(name, "testsrc2=s=" + std::to_string(width) + "x" + std::to_string(height), options);
  }

  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path out = path() / name;
    std::ofstream(out, std::ios::binary) << bytes;
    return out;
  }

 private:
  fs::path run_ffmpeg(const std::string& name, const std::string& source, const std::vector<std::string>& options) {
    fs::path out = path() / name;
    ProcessCommand cmd{
        "/usr/bin/ffmpeg",
        {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source + ",format=rgba", "-frames:v", "1"}};
    cmd.args.insert(cmd.args.end(), options.begin(), options.end());
    cmd.args.push_back(out.string());
    auto ran = system_processes().run_captured(cmd);
    EXPECT_TRUE(ran.ok() && ran->status.success()) << name << ": " << (ran.ok() ? ran->err : "spawn failed");
    return ran.ok() && ran->status.success() ? out : fs::path();
  }
};

inline std::vector<std::uint8_t> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vellicor::testing
