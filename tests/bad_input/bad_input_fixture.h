// Every command of the program registered over a fresh directory, the file
// commands against stand-in desktop services (nothing is opened or
// trashed); AREA holds the files the hostile paths aim at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "commands/files/files_commands.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"
#include "text/base64_decode.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class RecordingLauncher : public Launcher {
 public:
  Result<void, std::string> open_path(const fs::path& path) override { return note(path.string()); }
  Result<void, std::string> open_uri(const std::string& uri) override { return note(uri); }
  Result<void, std::string> reveal(const fs::path& path) override { return note(path.string()); }
  std::vector<std::string> calls;

 private:
  Result<void, std::string> note(std::string call) {
    calls.push_back(std::move(call));
    return {};
  }
};

class RecordingTrash : public Trash {
 public:
  Result<void, std::string> move_to_trash(const fs::path& path) override {
    trashed.push_back(path);
    return {};
  }
  std::vector<fs::path> trashed;
};

// A 1 x 1 PNG.
inline std::string tiny_png() {
  return base64_decode_strict(
             "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==")
      .value();
}

class BadInputTest : public CommandTest {
 protected:
  BadInputTest() {
    ctx_.paths.temp = tmp_.path() / "temp";
    ctx_.paths.app_data = tmp_.path() / "data";
    ctx_.paths.cache = tmp_.path() / "cache";
    ctx_.paths.home = tmp_.path() / "home";
    for (const fs::path& dir : {ctx_.paths.temp, *ctx_.paths.app_data, area() / "d1"}) fs::create_directories(dir);
    register_all_commands(registry_);
    register_files_commands(registry_, FileServices{&launcher_, &trash_});
  }
  ~BadInputTest() override { call("case_close", json::object()); }

  fs::path area() const { return tmp_.path() / "area"; }

  static void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Every file and folder below dir with its content ("<dir>" for a folder);
  // the case database's own folder is left out, as reading it changes it.
  static std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      if (it->path().filename() == "_database") {
        it.disable_recursion_pending();
        continue;
      }
      std::string key = fs::relative(it->path(), dir).string();
      if (it->is_directory()) {
        out[key] = "<dir>";
      } else {
        out[key] = read(it->path());
      }
    }
    return out;
  }

  RecordingLauncher launcher_;
  RecordingTrash trash_;
  TempDir tmp_;
};

}  // namespace vellicor::testing
