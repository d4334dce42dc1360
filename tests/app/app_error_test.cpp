/*
 * Pins the exact text of an AppError in its JSON, display and debug forms, and the unit of now_ms.
 * The JSON cases run both ways: the error is dumped and compared with the text, then that text is
 * parsed back into an equal error.
 */
#include "app/app_error.h"

#include <gtest/gtest.h>

namespace vellicor {

TEST(AppError, JsonFormLeavesOutNullParamsAndSortsKeys) {
  struct Case {
    AppError error;
    std::string text;
  };
  const Case cases[] = {
      {app_error_new("DB.TIMEOUT", "超时"), R"({"code":"DB.TIMEOUT","detail":"超时"})"},
      {app_error_with_path("DIR.CREATE_FAILED", "Permission denied", "/x/y"),
       R"({"code":"DIR.CREATE_FAILED","detail":"Permission denied","params":{"path":"/x/y"}})"},
      {app_error_with_params("INPUT.BAD_URL", "", json{{"url", "ftp://a"}}),
       R"({"code":"INPUT.BAD_URL","detail":"","params":{"url":"ftp://a"}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app_error_to_json(c.error).dump(), c.text);
    // A text without a params key must read back equal to an error built with none.
    AppError back;
    ASSERT_TRUE(app_error_from_json(json::parse(c.text), back));
    EXPECT_EQ(back, c.error);
  }
}

TEST(AppError, DisplayAndDebugForms) {
  EXPECT_EQ(app_error_display(app_error_new("DB.TIMEOUT", "数据库操作超时")), "DB.TIMEOUT: 数据库操作超时");
  EXPECT_EQ(app_error_display(app_error_new("DB.TIMEOUT", "")), "DB.TIMEOUT: ");
  EXPECT_EQ(app_error_debug(app_error_new("DIAG.WRITE_FAILED", "a \"b\"")),
            R"(AppError { code: "DIAG.WRITE_FAILED", params: Null, detail: "a \"b\"" })");
  EXPECT_EQ(app_error_debug(app_error_with_path("FILE.NOT_FOUND", "x", "/p")),
            R"(AppError { code: "FILE.NOT_FOUND", params: Object {"path": String("/p")}, detail: "x" })");
}

TEST(AppError, NowMsIsMillisecondsSinceEpoch) {
  auto a = now_ms();
  auto b = now_ms();
  EXPECT_GE(b, a);
  // Seconds would be near 1.6e9 and miss the lower bound; microseconds would be near 1.6e15 and
  // break the upper one.
  EXPECT_GT(a, 1'600'000'000'000ull);  // after 2020
  EXPECT_LT(a, 4'100'000'000'000ull);  // before 2100
}

}  // namespace vellicor
