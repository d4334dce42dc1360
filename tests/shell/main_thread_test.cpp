#include "shell/main_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vellicor {
namespace {

// Runs the default main loop on this thread while a worker hands work over.
TEST(MainThread, WorkFromAWorkerRunsOnTheLoopInOrder) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::thread::id loop_thread = std::this_thread::get_id();
  std::vector<int> seen;
  std::vector<bool> on_loop;
  int answer = 0;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      run_on_main([&, i] {
        seen.push_back(i);
        on_loop.push_back(std::this_thread::get_id() == loop_thread);
      });
    answer = run_on_main_and_wait<int>([&] { return static_cast<int>(seen.size()) * 10; });
    run_on_main([loop] { g_main_loop_quit(loop); });
  });
  g_main_loop_run(loop);
  worker.join();
  g_main_loop_unref(loop);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(on_loop, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(answer, 30);
}

// On the loop's own thread the work runs at once, so waiting cannot block it.
TEST(MainThread, WorkOnTheLoopThreadRunsInPlace) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  int answer = 0;
  run_on_main([] {});  // queued: the loop is not running yet
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* out = static_cast<int*>(data);
        *out = run_on_main_and_wait<int>([] { return 7; });
        return G_SOURCE_REMOVE;
      },
      &answer);
  g_idle_add(
      [](gpointer l) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  EXPECT_EQ(answer, 7);
}

}  // namespace
}  // namespace vellicor
