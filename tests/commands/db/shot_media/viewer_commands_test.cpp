/*
 * Drives the two viewer commands through the dispatcher and checks what they leave in a fake
 * window list. Opening stores the pair of project and shot first and then replaces the window
 * labelled "viewer", so the stored target can change even when no new window appears. The target
 * is read back with viewer_target, which gives null until the first open.
 */
#include "commands/db/shot_media/shot_media_fixture.h"

namespace vellicor::testing {
namespace {

using ViewerTest = ShotMediaTest;

TEST_F(ViewerTest, OpenStoresTheTargetAndMakesTheViewer) {
  EXPECT_EQ(value("viewer_target", json::object()), nullptr);
  EXPECT_EQ(value("open_viewer_window", {{"project_id", "p1"}, {"shot_id", 7}}), nullptr);
  EXPECT_EQ(value("viewer_target", json::object()), json::array({"p1", 7}));
  ASSERT_EQ(windows_.created.size(), 1u);
  EXPECT_EQ(windows_.created[0].label, "viewer");
  EXPECT_EQ(windows_.created[0].address, "index.html?view=viewer");
  EXPECT_EQ(windows_.created[0].title, "Viewer");
  EXPECT_TRUE(windows_.closed.empty());

  // The target outlives the window.
  windows_.close_window("viewer");
  EXPECT_EQ(value("viewer_target", json::object()), json::array({"p1", 7}));
}

// The second call closes the first window and takes at least 120 ms before it returns. Both
// windows carry the same label, so the old one has to be gone before the new one is made.
TEST_F(ViewerTest, SecondOpenReplacesTheWindow) {
  ASSERT_EQ(value("open_viewer_window", {{"project_id", "p1"}, {"shot_id", 1}, {"title", nullptr}}), nullptr);
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(value("open_viewer_window", {{"project_id", "p2"}, {"shot_id", 9}, {"title", "Shot 9"}}), nullptr);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(120));
  EXPECT_EQ(windows_.closed, std::vector<std::string>{"viewer"});
  ASSERT_EQ(windows_.created.size(), 2u);
  EXPECT_EQ(windows_.created[0].title, "Viewer");
  EXPECT_EQ(windows_.created[1].title, "Shot 9");
  EXPECT_EQ(value("viewer_target", json::object()), json::array({"p2", 9}));

  // A window without a name would show an empty title bar.
  for (const char* blank : {"", " \t ", "\u3000"}) {
    // Blank includes the ideographic space U+3000, so an ASCII-only trim would fail here.
    ASSERT_EQ(value("open_viewer_window", {{"project_id", "p2"}, {"shot_id", 3}, {"title", blank}}), nullptr);
    EXPECT_EQ(windows_.created.back().title, "Viewer") << blank;
  }
}

TEST_F(ViewerTest, AWindowStillClosingFailsTheCreationButKeepsTheTarget) {
  ASSERT_EQ(value("open_viewer_window", {{"project_id", "p1"}, {"shot_id", 1}}), nullptr);
  // The fake now keeps a closed window in its list, so the second creation meets a label still in
  // use.
  windows_.close_immediately = false;
  EXPECT_EQ(call("open_viewer_window", {{"project_id", "p1"}, {"shot_id", 2}}),
            error("WINDOW.CREATE_FAILED", "a window with label `viewer` already exists"));
  // Shot 2, not 1: the target was written before the creation failed.
  EXPECT_EQ(value("viewer_target", json::object()), json::array({"p1", 2}));
}

TEST_F(ViewerTest, AMistypedShotIdStoresNothing) {
  json reply = call("open_viewer_window", {{"project_id", "p1"}, {"shot_id", "7"}});
  EXPECT_EQ(reply["ok"], false);
  EXPECT_TRUE(reply["error"].is_string());
  EXPECT_TRUE(windows_.created.empty());
}

}  // namespace
}  // namespace vellicor::testing
