/*
 * Runs work under a time limit and checks the answer the caller gets: the work's own result, a
 * time-out error while the work carries on, or a panic error when it throws. The codes and texts
 * of the last two come from one constant.
 */
#include "app/task_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/waiting.h"

namespace vellicor {
namespace {

const FrameTexts kDbTexts{"DB.TIMEOUT", "数据库操作超时（案件库可能损坏或被占用），请重试或重建该案件", "DB.TASK_PANIC",
                          "数据库任务异常"};

TEST(TaskFrame, TimeOutAnswersWhileTheWorkRunsOn) {
  // The work holds until the test releases it, so the answer can only be the
  // time-out, given while the work is still running.
  auto release = std::make_shared<testing::Signal>();
  // Shared ownership, held by the work's own captures, keeps the signals alive however long the
  // work outlasts the call.
  auto finished = std::make_shared<testing::Signal>();
  Result<int> r = run_framed<int>(
      [release, finished]() -> Result<int> {
        release->wait();
        finished->set();
        return 7;
      },
      std::chrono::milliseconds(50), kDbTexts);
  // Released before the first ASSERT, so a failed check cannot leave the work waiting.
  release->set();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), app_error_new("DB.TIMEOUT", kDbTexts.timeout_detail));
  EXPECT_TRUE(finished->wait()) << "timed-out work still completes";
}

TEST(TaskFrame, OutcomesOfTheWork) {
  Result<int> panicked =
      run_framed<int>([]() -> Result<int> { throw std::runtime_error("boom"); }, testing::kStateWait, kDbTexts);
  ASSERT_FALSE(panicked.ok());
  EXPECT_EQ(panicked.error().code, "DB.TASK_PANIC");
  // rfind with start position 0 can match only a prefix.
  EXPECT_EQ(panicked.error().detail.rfind("数据库任务异常: ", 0), 0u);
  EXPECT_NE(panicked.error().detail.find("boom"), std::string::npos);

  Result<int> failed = run_framed<int>(
      []() -> Result<int> { return app_error_new("DB.SAVE_FAILED", "TAG.NOT_FOUND|no tag"); }, std::nullopt, kDbTexts);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(app_error_to_json(failed.error()).dump(), R"({"code":"DB.SAVE_FAILED","detail":"TAG.NOT_FOUND|no tag"})");

  // Adding the largest duration to the current time would overflow; the work's answer must arrive
  // all the same.
  Result<int> done = run_framed<int>([]() -> Result<int> { return 42; }, std::chrono::milliseconds::max(), kDbTexts);
  ASSERT_TRUE(done.ok());
  EXPECT_EQ(done.value(), 42);
}

}  // namespace
}  // namespace vellicor
