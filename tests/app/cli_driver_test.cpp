#include "cli/cli_driver.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "app/app_error.h"
#include "db/case_db_openers.h"
#include "db/case_db_path.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace vellicor {

TEST(CliDriver, CallPrintsErrorsAndExitsOne) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(cli_main({"call", "no_such_command", "{}"}, in, out, err), 1);
  EXPECT_EQ(out.str(), "\"Command no_such_command not found\"\n");
}

TEST(CliDriver, RunAnswersOneLinePerRequest) {
  std::istringstream in("no_such\ncase_meta_get {}\n\ncase_meta_get {bad\n");
  std::ostringstream out, err;
  EXPECT_EQ(cli_main({"run"}, in, out, err), 0);
  EXPECT_EQ(out.str(),
            "{\"ok\":false,\"error\":\"Command no_such not found\"}\n"
            "{\"ok\":false,\"error\":\"invalid args `key` for command `case_meta_get`: command case_meta_get "
            "missing required key key\"}\n"
            "{\"ok\":false,\"error\":\"the arguments are not valid JSON\"}\n");
}

// A value nested 60,000 levels deep followed by another key is refused while
// the arguments are parsed, named by its key, whether or not the command
// reads that key.
TEST(CliDriver, DeepNestingIsRefusedWhileParsing) {
  const std::string arrays = std::string(60000, '[') + std::string(60000, ']');
  std::string objects;
  for (int i = 0; i < 60000; ++i) objects += "{\"a\":";
  objects += "1" + std::string(60000, '}');
  std::istringstream in("shot_set_watermarks {\"rel_path\":\"a.png\",\"wm_fixed\":" + arrays +
                        ",\"wm_applied\":{}}\nanalyze_dir {\"dir\":\"/x\",\"e1\":" + objects + ",\"e2\":1}\n");
  std::ostringstream out, err;
  EXPECT_EQ(cli_main({"run"}, in, out, err), 0);
  EXPECT_EQ(out.str(),
            "{\"ok\":false,\"error\":\"invalid args `wm_fixed` for command `shot_set_watermarks`: JSON nested "
            "deeper than 256 levels\"}\n"
            "{\"ok\":false,\"error\":\"invalid args `e1` for command `analyze_dir`: JSON nested deeper than 256 "
            "levels\"}\n");
  std::ostringstream called;
  EXPECT_EQ(cli_main({"call", "analyze_dir", "{\"dir\":\"/x\",\"e1\":" + arrays + ",\"e2\":1}"}, in, called, err), 1);
  EXPECT_EQ(called.str(), "\"invalid args `e1` for command `analyze_dir`: JSON nested deeper than 256 levels\"\n");
}

}  // namespace vellicor

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// A run session in a fresh home: HOME and the XDG directories point into a
// temporary folder for the test's duration.
class CliSession : public ::testing::Test {
 protected:
  CliSession() {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      fs::path dir = tmp_.path() / name;
      fs::create_directories(dir);
      fs::permissions(dir, fs::perms::owner_all);
      ::setenv(name, dir.c_str(), 1);
    }
  }
  ~CliSession() override {
    for (const auto& [name, old] : saved_) {
      if (old) ::setenv(name.c_str(), old->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

  // The envelopes that `run` prints for the lines, one per line.
  std::vector<json> run(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(cli_main({"run"}, in, out, err), 0);
    std::vector<json> replies;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) replies.push_back(json::parse(line));
    return replies;
  }

  static std::string line(const std::string& name, const json& args) { return name + " " + args.dump(); }

  static std::string nested(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

  // The line that saves project p1 with the setting written as setting_text.
  static std::string save_project_line(const std::string& setting_text) {
    json p = {{"id", "p1"},
              {"caseId", "case-1"},
              {"name", "物证"},
              {"currentVideoId", ""},
              {"workDir", "p1"},
              {"screenshotDir", "p1/shots"},
              {"outDir", "out"},
              {"scaleCounter", 1},
              {"videoSort", {{"by", "manual"}}},
              {"annotate", json::object()},
              {"dedup", json::array()},
              {"remark", ""},
              {"createdMs", 1},
              {"updatedMs", 1},
              {"videos", json::array()},
              {"setting", "SETTING"}};
    std::string text = p.dump();
    text.replace(text.find("\"SETTING\""), 9, setting_text);
    return "case_save_project {\"project\":" + text + "}";
  }

  testing::TempDir tmp_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A value nested 45,000 levels deep is refused as an argument before
// anything is stored, and the case opens again afterwards.
TEST_F(CliSession, ADeeplyNestedValueIsRefusedAndTheCaseReopens) {
  const std::string case_dir = (tmp_.path() / "case").string();
  const std::string deep = nested(45000);
  auto replies = run({
      line("case_open", {{"path", case_dir}}),
      save_project_line("{\"zoom\":2}"),
      "project_patch {\"project_id\":\"p1\",\"patch\":{\"setting\":" + deep + "}}",
      save_project_line(deep),
      "shot_annotation_save {\"shot_id\":1,\"items\":" + deep + "}",
      "shot_set_watermarks {\"rel_path\":\"a.png\",\"wm_fixed\":" + deep + "}",
      line("case_close", json::object()),
      line("case_open", {{"path", case_dir}}),
  });
  ASSERT_EQ(replies.size(), 8u);
  for (std::size_t i : {0u, 1u, 6u, 7u}) EXPECT_EQ(replies[i]["ok"], true) << i << " " << replies[i].dump();
  const std::pair<const char*, const char*> refused[] = {{"patch", "project_patch"},
                                                         {"project", "case_save_project"},
                                                         {"items", "shot_annotation_save"},
                                                         {"wm_fixed", "shot_set_watermarks"}};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(replies[2 + i], json({{"ok", false},
                                    {"error", std::string("invalid args `") + refused[i].first + "` for command `" +
                                                  refused[i].second + "`: JSON nested deeper than 256 levels"}}));
  EXPECT_EQ(replies[7]["value"]["projects"][0]["setting"], json({{"zoom", 2}})) << replies[7].dump().substr(0, 2000);
}

// A case whose stored value was written that deep by hand (or by an older
// build) still opens; the value reads as null.
TEST_F(CliSession, ACaseCarryingADeeplyNestedValueStillOpens) {
  const std::string case_dir = (tmp_.path() / "case").string();
  auto made =
      run({line("case_open", {{"path", case_dir}}), save_project_line("null"), line("case_close", json::object())});
  ASSERT_EQ(made.size(), 3u);
  ASSERT_EQ(made[1]["ok"], true) << made[1].dump();

  auto conn = open_case_db(case_db_path(case_dir), CaseDbAccess::ReadWrite, app_data_dir());
  ASSERT_TRUE(conn.ok()) << conn.error();
  ASSERT_TRUE(conn.value()->exec("UPDATE projects SET setting = '" + nested(45000) + "'").ok());
  conn.value().reset();

  auto reopened = run({line("case_open", {{"path", case_dir}}), line("case_close", json::object())});
  ASSERT_EQ(reopened.size(), 2u);
  ASSERT_EQ(reopened[0]["ok"], true) << reopened[0].dump().substr(0, 2000);
  EXPECT_EQ(reopened[0]["value"]["projects"][0]["id"], "p1");
  EXPECT_EQ(reopened[0]["value"]["projects"][0]["setting"], nullptr);
}

// Standard output carries the answers alone, one per line; a command's
// diagnostic line (the timing of the shot metadata stream) goes to standard
// error.
TEST_F(CliSession, DiagnosticsGoToStandardErrorNotAmongTheAnswers) {
  const std::string case_dir = (tmp_.path() / "case").string();
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  auto replies = run({line("case_open", {{"path", case_dir}}), save_project_line("null"),
                      line("shots_meta_stream", {{"project_id", "p1"}}), line("case_close", json::object())});
  const std::string console_err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(replies.size(), 5u);  // four answers and the stream's done event
  EXPECT_EQ(replies[2], json({{"event", "shots-meta-done"}, {"payload", 0}}));
  EXPECT_EQ(replies[3], json({{"ok", true}, {"value", nullptr}}));
  EXPECT_NE(console_err.find("[shots_meta_stream] n=0 compute="), std::string::npos) << console_err;
}

// A command name that is not UTF-8 is an unknown name like any other: the
// session answers it and goes on.
TEST_F(CliSession, ANameThatIsNotUtf8IsNotFound) {
  auto replies = run({"bad\xff {}", "no_such {}"});
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0], json({{"ok", false}, {"error", "Command bad\xef\xbf\xbd not found"}}));
  EXPECT_EQ(replies[1], json({{"ok", false}, {"error", "Command no_such not found"}}));
}

}  // namespace
}  // namespace vellicor
