// analyze_dir on pictures that cannot all be decoded at once within the
// process's address space: the analysis budgets its decoding and answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/event_sink.h"
#include "commands/dedup/folder_analysis.h"
#include "platform/machine.h"
#include "support/flat_png.h"
#include "support/memory_limit.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// Four RGBA pictures of 8000 x 8000 take 256 MB each once decoded; the child
// may map 600 MB more than it holds at the start. Two decodes at once do not
// fit, one does.
TEST(AnalysisMemory, PicturesTooLargeToDecodeTogetherAreHashedWithinTheLimit) {
  TempDir dir;
  const std::string png = flat_png(8000, 8000, 4, 0x80);
  for (int i = 0; i < 4; ++i) std::ofstream(dir.path() / ("big" + std::to_string(i) + ".png"), std::ios::binary) << png;

  LimitedRun outcome = run_with_memory_budget(
      std::uint64_t{600} << 20,
      [&] {
        ThreadPool pool("limited", 16);
        RecordingEventSink events;
        std::fflush(stderr);
        Result<json> items = analyze_folder(dir.path().string(), events, CancelToken(), decode_limits(), pool);
        if (!items.ok()) return app_error_display(items.error());
        return std::to_string(items->size()) + " hashed, " + std::to_string(events.events().size()) + " events";
      },
      std::chrono::seconds(300));
  ASSERT_TRUE(outcome.exited) << (outcome.timed_out ? "no answer within the deadline" : "the child died");
  EXPECT_EQ(outcome.text, "4 hashed, 4 events");
}

}  // namespace
}  // namespace vellicor::testing
