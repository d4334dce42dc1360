/*
 * Checks that the allocator setting is placed in the environment, where child processes inherit
 * it, and that a value already present wins.
 */
#include "platform/memory_reuse.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vellicor {
namespace {

TEST(MemoryReuse, PassesTheSettingToChildProcessesUnlessTheUserSetTheirs) {
  unsetenv("GLIBC_TUNABLES");
  keep_freed_memory_for_reuse();
  ASSERT_NE(getenv("GLIBC_TUNABLES"), nullptr);
  EXPECT_STREQ(getenv("GLIBC_TUNABLES"), kMemoryReuseTunables);

  // A different tunable suffices: the existing value is neither replaced nor extended.
  setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2", 1);
  keep_freed_memory_for_reuse();
  EXPECT_STREQ(getenv("GLIBC_TUNABLES"), "glibc.malloc.arena_max=2");
  unsetenv("GLIBC_TUNABLES");
}

}  // namespace
}  // namespace vellicor
