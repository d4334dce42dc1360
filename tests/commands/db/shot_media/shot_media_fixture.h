// An open encrypted case in a fresh temporary directory with the shot media
// commands registered, called through the dispatcher as the page calls
// them, and a fake window host. The case holds project p1 (work folder
// "p1", screenshot folder "p1/shots") with the video v1 and its files
// 1 "a.mp4", 2 "a_b.mp4", 3 "50%.mov", 4 "clip1.mp4", and project p2 (no
// screenshot folder, "") with the video v2 and file 5 "c.mp4".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "commands/db/shot_media/shot_media_commands.h"
#include "image/png_encode.h"
#include "shell/window_host.h"
#include "support/case_fixture.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

// Records what the commands ask of the windows; a label stays open until
// closed, and creating an open label fails as the shell does.
class FakeWindowHost : public WindowHost {
 public:
  struct Created {
    std::string label, address, title;
  };
  bool has_window(const std::string& label) override {
    std::lock_guard<std::mutex> lock(mutex);
    return open.count(label) > 0;
  }
  void close_window(const std::string& label) override {
    std::lock_guard<std::mutex> lock(mutex);
    closed.push_back(label);
    if (close_immediately) open.erase(label);
  }
  void focus_window(const std::string&) override {}
  Status create_window(const std::string& label, const std::string& address, const std::string& title) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (open.count(label))
      return app_error_new("WINDOW.CREATE_FAILED", "a window with label `" + label + "` already exists");
    open.insert(label);
    created.push_back({label, address, title});
    return {};
  }

  std::mutex mutex;
  bool close_immediately = true;
  std::set<std::string> open;
  std::vector<std::string> closed;
  std::vector<Created> created;
};

class ShotMediaTest : public CaseFixture {
 protected:
  ShotMediaTest() {
    case_dir_ = (root_ / "case").string();
    fs::create_directories(case_dir_);
    fs::create_directories(root_ / "tmp");
    register_shot_media_commands(registry_);
    ctx_.windows = &windows_;
    ctx_.paths.temp = root_ / "tmp";
    open_encrypted_case(case_dir_);
    exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-1','A',1,1)");
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
        "('p1','case-1','P','p1','p1/shots','p1/out',1,1),('p2','case-1','Q','p2','','',1,1)");
    exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1),('v2','p2',1,'',1)");
    exec(
        "INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES "
        "(1,'v1',0,'a.mp4',1),(2,'v1',1,'a_b.mp4',1),(3,'v1',2,'50%.mov',1),(4,'v1',3,'clip1.mp4',1),"
        "(5,'v2',0,'c.mp4',1)");
  }
  ~ShotMediaTest() override { close_case(); }

  void add_shot(std::int64_t id, std::int64_t file_id, const std::string& rel_path, const std::string& name,
                const std::string& thumb = "NULL") {
    exec("INSERT INTO shots (id,file_id,rel_path,thumb_rel_path,time_secs,name,created_ms,updated_ms) VALUES (" +
         std::to_string(id) + "," + std::to_string(file_id) + ",'" + rel_path + "'," + thumb + ",1.5,'" + name +
         "',7,7)");
  }

  fs::path in_case(const std::string& rel) const { return fs::path(case_dir_) / rel; }

  // A PNG of the size with a horizontal gradient, written at rel.
  fs::path write_png(const std::string& rel, std::uint32_t w, std::uint32_t h) {
    Image image{w, h, ColorLayout::Rgb, {}};
    image.pixels.resize(image.row_bytes() * h);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i % 251);
    return write_bytes(rel, encode_png(image).value());
  }
  fs::path write_bytes(const std::string& rel, const std::string& bytes) {
    fs::path p = in_case(rel);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  std::string case_dir_;
  FakeWindowHost windows_;
};

}  // namespace vellicor::testing
