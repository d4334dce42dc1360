/*
 * Runs the boot watchdog with hooks that record sleeps and messages, so a 15-second wait takes no
 * time and a dialog becomes data to compare. Each test prepares the ready flag and paths under a
 * temporary directory, calls the watchdog once, then checks its result, the recorded calls and the
 * files left behind. A true result goes with a reported timeout. The report belongs in the
 * diagnostics log, and a separate boot error file appears only when that log cannot be written.
 */
#include "diagnostics/boot_watchdog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {
namespace fs = std::filesystem;
using testing::TempDir;

// The hooks capture this, so a Recorder must stay in place and outlive every use of them.
struct Recorder {
  std::vector<std::chrono::milliseconds> sleeps;
  std::vector<std::pair<std::string, std::string>> messages;
  WatchdogHooks hooks() {
    return {[this](std::chrono::milliseconds d) { sleeps.push_back(d); },
            [this](const std::string& t, const std::string& m) { messages.emplace_back(t, m); }};
  }
};

// The data directory is only named here, not created, so the timeout test also shows that logging
// creates it.
AppPaths paths_in(const fs::path& root) {
  AppPaths paths;
  paths.app_data = root / "data";
  paths.temp = root;
  return paths;
}

TEST(BootWatchdog, StaysSilentWhenThePageAnnouncedItself) {
  TempDir tmp;
  AppReadyFlag flag;
  flag.ready = true;
  Recorder rec;
  EXPECT_FALSE(boot_watchdog(flag, paths_in(tmp.path()), std::chrono::seconds(15), rec.hooks()));
  // The full wait is requested once even though the flag was already set before the call.
  EXPECT_EQ(rec.sleeps, std::vector<std::chrono::milliseconds>{std::chrono::seconds(15)});
  EXPECT_TRUE(rec.messages.empty());
  EXPECT_FALSE(fs::exists(tmp.path() / "data" / "diagnostics.log"));
  EXPECT_FALSE(fs::exists(tmp.path() / "qorvex-boot-error.log"));
}

TEST(BootWatchdog, WritesExactlyOneTimeoutLineAndNamesTheLog) {
  TempDir tmp;
  AppReadyFlag flag;
  Recorder rec;
  EXPECT_TRUE(boot_watchdog(flag, paths_in(tmp.path()), std::chrono::seconds(15), rec.hooks()));
  fs::path log = tmp.path() / "data" / "diagnostics.log";
  std::string text = read_file_bytes(log).value_or("");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_EQ(text.front(), '[');
  // The blank before the newline separates the code from a detail, and stays when there is none.
  EXPECT_TRUE(text.ends_with("] BOOT_WEBVIEW_TIMEOUT \n")) << text;
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].first, "Vellicor · 启动诊断");
  EXPECT_EQ(rec.messages[0].second, "应用启动异常（窗口白屏）。\n诊断信息已记录到：\n" + log.string() +
                                        "\n\n请将诊断文件发给支持人员，帮助定位问题。");
  EXPECT_FALSE(fs::exists(tmp.path() / "qorvex-boot-error.log"));
}

TEST(BootWatchdog, FallsBackToTheBootErrorFileWhenTheLogCannotBeWritten) {
  TempDir tmp;
  // A plain file at this name makes creating the directory fail, which forces the fallback.
  std::ofstream(tmp.path() / "data") << "a file where the directory should be";
  AppReadyFlag flag;
  Recorder rec;
  EXPECT_TRUE(boot_watchdog(flag, paths_in(tmp.path()), std::chrono::milliseconds(1), rec.hooks()));
  std::string report = read_file_bytes(tmp.path() / "qorvex-boot-error.log").value_or("");
  std::istringstream lines(report);
  std::string data_dir, log, error;
  std::getline(lines, data_dir);
  std::getline(lines, log);
  std::getline(lines, error);
  EXPECT_EQ(data_dir, "data_dir=" + (tmp.path() / "data").string());
  EXPECT_EQ(log, "log=" + (tmp.path() / "data" / "diagnostics.log").string());
  // Only the start and end of the error are compared, since the path between them changes with the
  // temporary directory.
  EXPECT_TRUE(error.starts_with("err=AppError { code: \"DIR.CREATE_FAILED\", params: Object {\"path\": ")) << error;
  EXPECT_TRUE(report.ends_with(" }\n"));
  EXPECT_EQ(rec.messages.size(), 1u);
}

}  // namespace
}  // namespace vellicor
