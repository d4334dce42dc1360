// The contributing guide against the repository: every code block of
// docs/CONTRIBUTING.md that opens with a "from PATH" line holds lines of that
// file, in that order, and every repository path the guide names exists. A
// guide that walks a newcomer through files that have moved on fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// Set by ctest for every test.
fs::path source_dir() {
  const char* dir = std::getenv("VELLICOR_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string trimmed(const std::string& line) {
  auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

struct Quote {
  std::string file;
  std::vector<std::string> lines;
};

// The code blocks that open with "// from PATH" or "# from PATH".
std::vector<Quote> quotes(const std::string& guide) {
  std::vector<Quote> out;
  std::istringstream in(guide);
  std::string line;
  bool inside = false;
  Quote* open = nullptr;
  static const std::regex from(R"(^(//|#) from (\S+)$)");
  while (std::getline(in, line)) {
    std::string t = trimmed(line);
    if (t.starts_with("```")) {
      inside = !inside;
      open = nullptr;
      if (inside) {
        std::string first;
        if (!std::getline(in, first)) break;
        std::smatch m;
        std::string head = trimmed(first);
        if (std::regex_match(head, m, from)) open = &out.emplace_back(Quote{m[2].str(), {}});
      }
      continue;
    }
    if (open && !t.empty()) open->lines.push_back(t);
  }
  return out;
}

const fs::path kGuide = "docs/CONTRIBUTING.md";

TEST(ContributingGuide, EveryQuotedBlockIsInItsFileInOrder) {
  ASSERT_FALSE(source_dir().empty()) << "VELLICOR_SOURCE_DIR is not set (run through ctest)";
  const std::string guide = read_text(source_dir() / kGuide);
  ASSERT_FALSE(guide.empty());
  const auto blocks = quotes(guide);
  EXPECT_GE(blocks.size(), 8u);
  for (const Quote& q : blocks) {
    SCOPED_TRACE(q.file);
    const std::string text = read_text(source_dir() / q.file);
    ASSERT_FALSE(text.empty()) << "the guide quotes a file that is gone";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(trimmed(l));
    std::size_t at = 0;
    for (const std::string& wanted : q.lines) {
      while (at < lines.size() && lines[at] != wanted) ++at;
      EXPECT_LT(at, lines.size()) << "not found (in order): " << wanted;
      if (at == lines.size()) break;
      ++at;
    }
  }
}

TEST(ContributingGuide, EveryPathItNamesExists) {
  ASSERT_FALSE(source_dir().empty()) << "VELLICOR_SOURCE_DIR is not set (run through ctest)";
  const std::string guide = read_text(source_dir() / kGuide);
  static const std::regex named(R"(`((?:src|ui|tests|docs|cmake|bench)/[^`\s<>*]+)`)");
  int checked = 0;
  for (std::sregex_iterator it(guide.begin(), guide.end(), named), end; it != end; ++it, ++checked)
    EXPECT_TRUE(fs::exists(source_dir() / (*it)[1].str())) << (*it)[1].str();
  EXPECT_GE(checked, 20);
}

}  // namespace
}  // namespace vellicor
