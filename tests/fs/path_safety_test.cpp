/*
 * Checks the path predicates that decide whether a name or folder stays within a case folder. Some
 * look at the text alone: file name tests, ".." detection and component comparison. Others consult
 * the disk and follow symbolic links, so the tests build real folders and links in a temporary
 * directory. The two kinds can disagree about the same path, and the tables record where they do.
 * Those disagreements show which predicate suits which question.
 */
#include "fs/path_safety.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Every predicate against one table of hostile and ordinary paths, each
// taken as written relative to the case folder CASE, where CASE/sub and
// CASE/a are folders and CASE/link is a symbolic link to a folder outside.
TEST(PathSafety, HostilePathsAgainstEveryPredicate) {
  testing::TempDir tmp;
  const fs::path case_dir = tmp.path() / "case";
  fs::create_directories(case_dir / "sub");
  fs::create_directories(case_dir / "a");
  fs::create_directories(tmp.path() / "outside");
  fs::create_directory_symlink(tmp.path() / "outside", case_dir / "link");

  struct Row {
    std::string path;
    bool plain;                       // is_plain_file_name
    std::optional<std::string> last;  // last_name_component
    std::optional<std::string> safe;  // is_safe_file_name
    bool may_leave;                   // may_leave_folder with "/" pieces
    bool may_leave_any_separator;     // may_leave_folder with "\" as a separator too
    bool real_inside;                 // path_inside_case(CASE, CASE / path)
    bool resolves_inside;             // folder_resolves_inside_case(CASE, CASE / path)
  };
  // "link/x.png" passes the textual checks but fails both disk checks, because the link leads
  // outside. "a/.." may leave by the text, since any ".." piece counts, yet it resolves to the
  // case folder itself. "a\..\b" is one ordinary file name on this platform, and shows a ".."
  // piece only when the backslash separates too. The s suffix on "a\0b" keeps the bytes after the
  // NUL, which a plain C string would lose.
  const std::vector<Row> rows = {
      {"", false, std::nullopt, std::nullopt, false, false, false, true},
      {"/", false, std::nullopt, std::nullopt, true, true, false, false},
      {".", false, std::nullopt, std::nullopt, false, false, false, true},
      {"..", false, std::nullopt, std::nullopt, true, true, false, false},
      {"../x.png", false, "x.png", std::nullopt, true, true, false, false},
      {"a/..", false, std::nullopt, std::nullopt, true, true, false, true},
      {"a/../b", false, "b", std::nullopt, true, true, true, true},
      {"a\\..\\b", true, "a\\..\\b", std::nullopt, false, true, true, true},
      {"..a", true, "..a", "..a", false, false, true, true},
      {"/etc/passwd", false, "passwd", "passwd", true, true, false, false},
      {"link/x.png", false, "x.png", "x.png", false, false, false, false},
      {"sub/", false, "sub", "sub", false, false, false, true},
      {"./a.png", false, "a.png", "a.png", false, false, true, true},
      {"sub//./a.png", false, "a.png", "a.png", false, false, true, true},
      {"a\0b"s, false, "a\0b"s, std::nullopt, false, false, true, true},
      {"a.png", true, "a.png", "a.png", false, false, true, true},
      {"missing/a.png", false, "a.png", "a.png", false, false, false, true},
      {"missing/../../x", false, "x", std::nullopt, true, true, false, false},
      {"link/new/dir", false, "dir", "dir", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("path \"" + row.path + "\"");
    EXPECT_EQ(is_plain_file_name(row.path), row.plain);
    EXPECT_EQ(last_name_component(row.path), row.last);
    // The result is the last component alone, so "/etc/passwd" gives "passwd". A ".." piece
    // anywhere refuses the whole path, even when its last component is an ordinary name.
    EXPECT_EQ(is_safe_file_name(row.path), row.safe);
    EXPECT_EQ(may_leave_folder(row.path, PieceSeparators::slash), row.may_leave);
    EXPECT_EQ(may_leave_folder(row.path, PieceSeparators::slash_or_backslash), row.may_leave_any_separator);
    // The file need not exist but its folder must: "a.png" is accepted and "missing/a.png" is not.
    // Joining an absolute path replaces the base, so "/etc/passwd" is tested as itself and not
    // below the case.
    EXPECT_EQ(path_inside_case(case_dir, case_dir / row.path), row.real_inside);
    // Missing folders are allowed here, so "missing/a.png" passes, while "link/new/dir" fails
    // because its existing part already leads outside.
    EXPECT_EQ(folder_resolves_inside_case(case_dir, case_dir / row.path), row.resolves_inside);
  }
}

TEST(PathSafety, RealPathsFollowLinksOfTheCaseAndTheFolder) {
  testing::TempDir tmp;
  const fs::path case_dir = tmp.path() / "case";
  fs::create_directories(case_dir / "p");
  // This sibling's name begins with "case", so a comparison of plain text prefixes would wrongly
  // accept it.
  fs::create_directories(tmp.path() / "case-other");
  fs::create_directory_symlink(case_dir, tmp.path() / "case-link");
  fs::create_directory_symlink(case_dir / "p", tmp.path() / "p-link");

  // Links are resolved on both sides: here the case is reached through one, and in the next check
  // the file's folder is.
  EXPECT_TRUE(path_inside_case(tmp.path() / "case-link", case_dir / "p" / "a.png"));
  EXPECT_TRUE(path_inside_case(case_dir, tmp.path() / "p-link" / "a.png"));
  EXPECT_FALSE(path_inside_case(case_dir, tmp.path() / "case-other" / "a.png"));
  // A case folder that does not exist contains nothing, even when the text of the paths matches.
  EXPECT_FALSE(path_inside_case(tmp.path() / "no-case", tmp.path() / "no-case" / "a.png"));

  // The second argument is passed in canonical form, while the case folder may still contain
  // links.
  EXPECT_TRUE(folder_inside_case(tmp.path() / "case-link", fs::canonical(case_dir)));
  EXPECT_TRUE(folder_inside_case(tmp.path() / "case-link", fs::canonical(case_dir / "p")));
  EXPECT_FALSE(folder_inside_case(case_dir, fs::canonical(tmp.path() / "case-other")));
  // A case folder that cannot be resolved is compared as written.
  EXPECT_TRUE(folder_inside_case("/gone/case", "/gone/case/p"));
  EXPECT_FALSE(folder_inside_case("/gone/case", "/gone/case2"));
}

TEST(PathSafety, ResolvingTheExistingPrefixOfAMissingFolder) {
  testing::TempDir tmp;
  // The temporary directory may itself lie behind a link; resolving it first keeps the expected
  // paths comparable.
  const fs::path real = fs::canonical(tmp.path());
  fs::create_directories(real / "case" / "sub");
  fs::create_directory_symlink(real / "case", real / "case-link");
  EXPECT_EQ(resolve_existing_prefix(real / "case-link" / "sub"), real / "case" / "sub");
  // Only the part that exists is resolved: "case-link" becomes "case", and "new/deeper" is
  // appended as written.
  EXPECT_EQ(resolve_existing_prefix(real / "case-link" / "new" / "deeper"), real / "case" / "new" / "deeper");
  // Nothing below real exists here, so the ".." is kept and not collapsed against "gone".
  EXPECT_EQ(resolve_existing_prefix(real / "gone" / ".." / "x"), real / "gone" / ".." / "x");
  // A case folder reached through a link counts as the case; an unresolvable one never does.
  EXPECT_TRUE(folder_resolves_inside_case(real / "case-link", real / "case" / "new"));
  // Unlike folder_inside_case, there is no fallback to comparing the paths as written.
  EXPECT_FALSE(folder_resolves_inside_case(real / "no-case", real / "no-case" / "new"));
}

// Lexical comparison of components: "." and repeated separators pass,
// ".." is an ordinary component, "/a/bc" is not below "/a/b".
TEST(PathSafety, ComponentsAndLexicalConfinement) {
  EXPECT_EQ(path_components("a//b/./c/"), (std::vector<std::string>{"a", "b", "c"}));
  // Leading slashes become a single "/" component, which sets absolute paths apart from relative
  // ones.
  EXPECT_EQ(path_components("//x/../y"), (std::vector<std::string>{"/", "x", "..", "y"}));
  EXPECT_EQ(path_components(""), std::vector<std::string>{});

  struct Row {
    std::string path;
    bool starts_with;  // path_starts_with(path, "/case")
    bool strictly;     // lies_strictly_inside("/case", path)
  };
  // The case folder itself starts with the prefix but does not lie strictly inside it. "case/a"
  // lacks the root component and so fails both. "/case/../x" passes both, because nothing is
  // resolved: a true result describes the text, not where the path leads on disk.
  const std::vector<Row> rows = {
      {"/case/a", true, true},  {"/case//a/", true, true},  {"/case", true, false}, {"/case/.", true, false},
      {"/case/", true, false},  {"/case2/a", false, false}, {"/", false, false},    {"", false, false},
      {"case/a", false, false}, {"/case/../x", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("path \"" + row.path + "\"");
    EXPECT_EQ(path_starts_with(row.path, "/case"), row.starts_with);
    EXPECT_EQ(lies_strictly_inside("/case", row.path), row.strictly);
  }
  EXPECT_EQ(components_below("/case/", "/case/p/q"), (std::vector<std::string>{"p", "q"}));
  // Having no component below the base gives nullopt and not an empty list.
  EXPECT_EQ(components_below("/case", "/case"), std::nullopt);
}

}  // namespace
}  // namespace vellicor
