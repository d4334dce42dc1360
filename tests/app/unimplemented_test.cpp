#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/dispatcher.h"

namespace vellicor {

// Commands whose bodies are not built yet answer APP.NOT_IMPLEMENTED. This
// list may only shrink: a command that loses its body, or a new name without
// one, fails here.
TEST(Unimplemented, OnlyTheKnownCommandsLackBodies) {
  const std::set<std::string> allowed = {};
  CommandRegistry registry;
  register_all_commands(registry);
  std::vector<std::string> unexpected;
  for (const auto& name : registry.unimplemented())
    if (!allowed.count(name)) unexpected.push_back(name);
  EXPECT_TRUE(unexpected.empty()) << "commands without a body: " << ::testing::PrintToString(unexpected);
  std::vector<std::string> built;
  auto missing = registry.unimplemented();
  for (const auto& name : allowed)
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) built.push_back(name);
  EXPECT_TRUE(built.empty()) << "now built, remove from the list: " << ::testing::PrintToString(built);
}

}  // namespace vellicor
