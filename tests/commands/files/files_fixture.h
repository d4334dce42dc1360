// A dispatcher with the file commands registered against stand-in desktop
// services, and a fresh directory for every test: temp/ is the private
// temporary directory, data/ the application-data directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "commands/files/files_commands.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor::testing {

// Opens nothing: each call is recorded as one line, such as "open /x", in the order it came. A
// test reads calls to see what was asked for.
class FakeLauncher : public Launcher {
 public:
  Result<void, std::string> open_path(const std::filesystem::path& path) override {
    return note("open " + path.string());
  }
  Result<void, std::string> open_uri(const std::string& uri) override { return note("uri " + uri); }
  Result<void, std::string> reveal(const std::filesystem::path& path) override {
    return note("reveal " + path.string());
  }
  std::vector<std::string> calls;
  // While set, calls fail with this text; they are still recorded first.
  std::optional<std::string> failure;

 private:
  Result<void, std::string> note(std::string call) {
    calls.push_back(std::move(call));
    if (failure) return err(*failure);
    return {};
  }
};

// Records the paths and always succeeds; the files themselves stay where they are.
class FakeTrash : public Trash {
 public:
  Result<void, std::string> move_to_trash(const std::filesystem::path& path) override {
    trashed.push_back(path);
    return {};
  }
  std::vector<std::filesystem::path> trashed;
};

class FilesFixture : public ::testing::Test {
 protected:
  // Of the three folders just temp is created here; data and home are paths that do not exist yet.
  // The context and the file services get pointers to members of this fixture, so they are valid
  // no longer than the test.
  FilesFixture() {
    ctx_.events = &events_;
    ctx_.paths.temp = root() / "temp";
    ctx_.paths.app_data = root() / "data";
    ctx_.paths.home = root() / "home";
    std::filesystem::create_directories(ctx_.paths.temp);
    register_files_commands(registry_, FileServices{&launcher_, &trash_});
  }

  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path temp() const { return ctx_.paths.temp; }

  Reply call(const std::string& name, json args) { return dispatch_and_wait(ctx_, registry_, name, std::move(args)); }

  // The value of a successful reply; fails the test otherwise.
  json ok(const std::string& name, json args) {
    Reply r = call(name, std::move(args));
    // An expectation and not an assertion, since a function that returns a value cannot use the
    // latter. After an unexpected reply the test is marked as failed but goes on with r.value.
    EXPECT_EQ(r.kind, Reply::Kind::Ok) << name << ": " << r.envelope().dump();
    return r.value;
  }

  // The error of a failed reply; fails the test otherwise.
  AppError fails(const std::string& name, json args) {
    Reply r = call(name, std::move(args));
    EXPECT_EQ(r.kind, Reply::Kind::Error) << name << ": " << r.envelope().dump();
    return r.error;
  }

  static void write(const std::filesystem::path& path, const std::string& bytes) {
    // Creates missing parent folders, so tests can write deep paths at once; an existing file is
    // replaced, not extended.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read(const std::filesystem::path& path) {
    // A missing file reads as an empty string, so a comparison with "" does not prove that the
    // file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in a folder, sorted.
  static std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    // Takes files and folders of this level alone, hidden names included, so leftovers of a copy
    // show up. Sorting is needed because a directory has no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared first and so destroyed last, after the members whose paths lie inside it.
  TempDir dir_;
  AppContext ctx_;
  RecordingEventSink events_;
  CommandRegistry registry_;
  FakeLauncher launcher_;
  FakeTrash trash_;
};

}  // namespace vellicor::testing
