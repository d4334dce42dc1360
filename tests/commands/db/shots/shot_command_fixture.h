// An open encrypted case in a fresh temporary directory with the shot
// commands registered, called through the dispatcher as the page calls them.
// The case holds project p1 with the video v1 ("V", files 1 "a.mp4" of 10 s
// and 2 "b.mp4") and project p2 with the video v2 (name "", file 3 "c.mp4").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/db/shots/shot_commands.h"
#include "support/case_fixture.h"

namespace vellicor::testing {

namespace fs = std::filesystem;

class ShotCommandTest : public CaseFixture {
 protected:
  ShotCommandTest() {
    case_dir_ = (root_ / "case").string();
    fs::create_directories(case_dir_);
    fs::create_directories(root_ / "tmp");
    register_shot_commands(registry_);
    ctx_.paths.temp = root_ / "tmp";
    open_encrypted_case(case_dir_);
    exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('case-1','A',1,1)");
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) VALUES "
        "('p1','case-1','P','p1','p1/shots','p1/out',1,1),('p2','case-1','Q','p2','p2/shots','',1,1)");
    exec("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1),('v2','p2',1,'',1)");
    exec(
        "INSERT INTO video_files (id,video_id,seq_index,file_name,duration,hash,created_ms) VALUES "
        "(1,'v1',0,'a.mp4',10,'h1',1),(2,'v1',1,'b.mp4',NULL,'h2',1),(3,'v2',0,'c.mp4',NULL,'h3',1)");
  }
  ~ShotCommandTest() override { close_case(); }

  // A shot row with the given id.
  void add_shot(std::int64_t id, std::int64_t file_id, const std::string& rel_path, double time,
                const std::string& name = "s", std::int64_t updated = 1) {
    exec("INSERT INTO shots (id,file_id,rel_path,time_secs,name,created_ms,updated_ms) VALUES (" + std::to_string(id) +
         "," + std::to_string(file_id) + ",'" + rel_path + "'," + std::to_string(time) + ",'" + name + "',1," +
         std::to_string(updated) + ")");
  }

  void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }

  std::string case_dir_;
};

}  // namespace vellicor::testing
