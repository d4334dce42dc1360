#include "cli/cli_driver.h"

#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace vellicor
