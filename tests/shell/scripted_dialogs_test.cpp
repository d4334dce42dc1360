/*
 * Checks dialogs answered from a JSON array in a file instead of by a user. Each call takes the
 * first entry, whatever the operation, and once nothing is left the answer is that of a dismissed
 * dialog.
 */
#include "shell/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

// The callback writes to a local, so the answer has to arrive before run returns; otherwise the
// preset text comes back and the comparison fails.
json answer_of(DialogService& dialogs, const std::string& op) {
  json answer = "unanswered";
  dialogs.run(DialogRequest{op, json::object(), "main"}, [&](json a) { answer = std::move(a); });
  return answer;
}

TEST(ScriptedDialogs, TakesAnswersFromTheQueueInOrder) {
  testing::TempDir tmp;
  auto script = tmp.path() / "dialogs.json";
  std::ofstream(script) << R"(["/tmp/a.mp4", ["/x", "/y"], true])";
  ScriptedDialogs dialogs(script);
  EXPECT_EQ(answer_of(dialogs, "dialog.open"), "/tmp/a.mp4");
  // The used entry is removed from the file itself, leaving two of three.
  EXPECT_EQ(read_file_bytes(script), R"([["/x","/y"],true])");
  EXPECT_EQ(answer_of(dialogs, "dialog.open"), json({"/x", "/y"}));
  EXPECT_EQ(answer_of(dialogs, "dialog.confirm"), true);
  // The queue is now empty: a confirmation gives false, a file dialog null.
  EXPECT_EQ(answer_of(dialogs, "dialog.confirm"), false);
  EXPECT_EQ(answer_of(dialogs, "dialog.save"), nullptr);
}

TEST(ScriptedDialogs, MissingOrBrokenScriptAnswersAsDismissed) {
  testing::TempDir tmp;
  ScriptedDialogs missing(tmp.path() / "none.json");
  EXPECT_EQ(answer_of(missing, "dialog.open"), nullptr);
  EXPECT_EQ(answer_of(missing, "dialog.confirm"), false);
  EXPECT_EQ(answer_of(missing, "dialog.message"), nullptr);
  std::ofstream(tmp.path() / "bad.json") << "{not json";
  ScriptedDialogs broken(tmp.path() / "bad.json");
  EXPECT_EQ(answer_of(broken, "dialog.confirm"), false);
}

}  // namespace
}  // namespace vellicor
