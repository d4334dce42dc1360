// An encrypted case opened in a fresh temporary folder, with the video record
// commands answering through the dispatcher, for the command tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/db/video/video_record_commands.h"
#include "support/case_fixture.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class VideoCommands : public CaseFixture {
 protected:
  VideoCommands() {
    case_dir_ = (root_ / "案件").string();
    register_video_record_commands(registry_);
    ctx_.paths.temp = root_;
  }
  ~VideoCommands() override { close_case(); }

  // Opens the case with profile case-1 and project p1.
  void open_case(bool copies_videos = false) {
    ASSERT_NO_FATAL_FAILURE(open_encrypted_case(case_dir_));
    exec("INSERT INTO case_info (id,name,copy_videos_to_case,created_ms,updated_ms) VALUES ('case-1','A'," +
         std::string(copies_videos ? "1" : "0") + ",1,1)");
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
        "('p1','case-1','P','p1','p1/raw','p1/out',1,1)");
  }

  // A file with a few bytes, its folders created.
  static void touch(const fs::path& path, const std::string& content = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
  }

  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A VideoFile argument with the required keys.
  static json file_json(std::int64_t seq_index, const std::string& file_name, json extra = json::object()) {
    json f = {{"id", 0},
              {"videoId", ""},
              {"seqIndex", seq_index},
              {"fileName", file_name},
              {"originFilepath", "/src/" + file_name},
              {"inCaseFileName", ""},
              {"hash", ""},
              {"creationTime", ""},
              {"location", ""},
              {"embeddedLocation", ""},
              {"codec", ""},
              {"container", ""},
              {"suggestedProcessing", ""},
              {"actualProcessing", ""},
              {"transcodedPath", ""},
              {"createdMs", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return f;
  }

  static json video_json(const std::string& id, json files, json extra = json::object()) {
    json v = {{"id", id},        {"projectId", "p1"}, {"kind", "video"},   {"sortSeq", 0},
              {"name", id},      {"meaning", ""},     {"aspectRatio", ""}, {"resolution", ""},
              {"position", 0.0}, {"done", false},     {"addedMs", 0},      {"files", std::move(files)}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    return v;
  }

  // Stores a video of p1 through video_add and answers the stored record.
  json add_video(const std::string& id, json files, json extra = json::object()) {
    return value("video_add", {{"project_id", "p1"}, {"video", video_json(id, std::move(files), std::move(extra))}});
  }

  std::int64_t file_id(const std::string& video_id, std::int64_t seq_index) {
    return integer("SELECT id FROM video_files WHERE video_id='" + video_id +
                   "' AND seq_index=" + std::to_string(seq_index));
  }

  // A shot row on the file; thumb and voice NULL when empty.
  std::int64_t add_shot(std::int64_t file, const std::string& rel_path, const std::string& thumb = "",
                        const std::string& voice = "", const std::string& name = "", double time = 1) {
    auto quoted = [](const std::string& v) { return v.empty() ? std::string("NULL") : "'" + v + "'"; };
    exec(
        "INSERT INTO shots (file_id,rel_path,thumb_rel_path,voice_rel_path,time_secs,name,created_ms,updated_ms) "
        "VALUES (" +
        std::to_string(file) + ",'" + rel_path + "'," + quoted(thumb) + "," + quoted(voice) + "," +
        std::to_string(time) + ",'" + name + "',1,1)");
    return conn().last_insert_rowid();
  }

  std::string case_dir_;
};

}  // namespace vellicor::testing
