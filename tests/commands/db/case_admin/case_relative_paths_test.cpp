/*
 * Checks how a folder path is shortened to the form stored in a case database, and when a path
 * counts as strictly inside the case folder.
 */
#include "db/repo/case_admin/case_relative_paths.h"

#include <gtest/gtest.h>

#include "fs/path_safety.h"

namespace vellicor {
namespace {

TEST(CaseRelativePaths, StoredFormOfAFolder) {
  struct Case {
    const char* path;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"/x/case/p1", "p1"},
      {"/x/case//a/./b/", "a/b"},
      {"/x/case/a\\b", "a/b"},
      {"a\\b", "a\\b"},
      {"/x/case2/a", "/x/case2/a"},
      {"/x/case", "/x/case"},
      {"/x/case/.", "/x/case/."},
      {"/elsewhere/p", "/elsewhere/p"},
  };
  for (const Case& c : cases) EXPECT_EQ(relativize_case_path("/x/case", c.path), c.stored) << c.path;
  EXPECT_EQ(relativize_case_path("/x/case/", "/x/case/p"), "p");
}

TEST(CaseRelativePaths, StrictlyInside) {
  EXPECT_TRUE(lies_strictly_inside("/x/case", "/x/case/a"));
  EXPECT_TRUE(lies_strictly_inside("/x/case/", "/x/case//a/"));
  EXPECT_FALSE(lies_strictly_inside("/x/case", "/x/case"));
  EXPECT_FALSE(lies_strictly_inside("/x/case", "/x/case/."));
  EXPECT_FALSE(lies_strictly_inside("/x/case", "/x/case2/a"));
  EXPECT_FALSE(lies_strictly_inside("/x/case", "/y"));
}

}  // namespace
}  // namespace vellicor
