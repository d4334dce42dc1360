/*
 * Calls the diagnostics commands by name with JSON arguments, as registered, and checks the JSON
 * replies together with their effects: the ready flag, the log text and the stored consent. Each
 * test gets its own registration and temporary directory, so no log or consent carries over. A
 * reply has "ok" plus either a "value" or an "error", and a command without a result returns null
 * as its value.
 */
#include "diagnostics/diagnostics_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {
namespace fs = std::filesystem;

class DiagnosticsCommands : public testing::CommandTest {
 protected:
  // The base class already holds the registry and context, and tmp_ is built before this body
  // runs, so the paths can point into it. The data directory itself is left for the commands to
  // create.
  DiagnosticsCommands() {
    register_diagnostics_commands(registry_);
    ctx_.paths.app_data = tmp_.path() / "data";
    ctx_.paths.temp = tmp_.path();
  }

  std::string log() { return read_file_bytes(tmp_.path() / "data" / "diagnostics.log").value_or(""); }

  testing::TempDir tmp_;
};

TEST_F(DiagnosticsCommands, AppReadySetsTheFlag) {
  EXPECT_FALSE(ctx_.ready.ready);
  // The argument is not one the command knows, and it is ignored, not rejected.
  EXPECT_EQ(call("app_ready", {{"ignored", 1}}), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_TRUE(ctx_.ready.ready);
}

TEST_F(DiagnosticsCommands, ReportWithoutDetailEndsInABlank) {
  EXPECT_EQ(call("diag_report", {{"code", "A"}})["ok"], true);
  // A null detail has to behave like a missing one.
  EXPECT_EQ(call("diag_report", {{"code", "B"}, {"detail", nullptr}})["ok"], true);
  EXPECT_EQ(call("diag_report", {{"code", "C"}, {"detail", "多行\n第二行"}})["ok"], true);
  std::string text = log();
  // The "[" after the newline shows that the next entry starts directly after the blank.
  EXPECT_NE(text.find("] A \n["), std::string::npos) << text;
  EXPECT_NE(text.find("] B \n["), std::string::npos) << text;
  // Line breaks in the detail are kept, so one entry can span several lines of the log.
  EXPECT_TRUE(text.ends_with("] C 多行\n第二行\n")) << text;
}

TEST_F(DiagnosticsCommands, ReportFailuresAreAppErrors) {
  // A plain file where the data directory belongs makes its creation fail.
  std::ofstream(tmp_.path() / "data") << "x";
  json reply = call("diag_report", {{"code", "A"}});
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(reply["error"]["code"], "DIR.CREATE_FAILED");
  EXPECT_EQ(reply["error"]["params"]["path"], (tmp_.path() / "data").string());
  // A missing required key is answered with a plain string, while a failure inside the command
  // gives an object with code and params.
  EXPECT_EQ(call("diag_report", {{"detail", "x"}})["error"],
            "invalid args `code` for command `diag_report`: command diag_report missing required key code");
}

TEST_F(DiagnosticsCommands, ConsentRoundTrip) {
  // Before any answer the value is null, so a caller can tell "not asked yet" from false.
  EXPECT_EQ(call("diag_consent_get", json::object())["value"], nullptr);
  EXPECT_EQ(call("diag_consent_set", {{"consented", false}})["ok"], true);
  EXPECT_EQ(call("diag_consent_get", json::object())["value"], false);
  EXPECT_EQ(call("diag_consent_set", {{"consented", true}})["ok"], true);
  EXPECT_EQ(call("diag_consent_get", json::object())["value"], true);
}

TEST_F(DiagnosticsCommands, EnvIsComputedOnceAndKept) {
  json first = call("diag_env", json::object());
  json second = call("diag_env", {{"extra", true}});
  ASSERT_EQ(first["ok"], true);
  EXPECT_EQ(first, second);
  std::vector<std::string> keys;
  // Keys are collected in iteration order, so the check covers their order as well as their names.
  for (const auto& [k, v] : first["value"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"os", "arch", "deviceModel", "cpu", "memoryMb"}));
  // The amount depends on the host, so only its type is checked; 0 would pass too.
  EXPECT_TRUE(first["value"]["memoryMb"].is_number_unsigned());
}

}  // namespace
}  // namespace vellicor
