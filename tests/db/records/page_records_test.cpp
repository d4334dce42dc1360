// The page's record interfaces (ui/src/api/records/) against the core's
// field tables: every key an interface names is a key of its record, and an
// interface closed to further fields (no index signature) names them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "db/records/note_records.h"
#include "db/records/project_records.h"
#include "db/records/shot_records.h"
#include "db/records/video_records.h"

namespace vellicor {
namespace {

struct Interface {
  std::set<std::string> keys;
  bool open = false;  // has "[field: string]: unknown"
};

// The exported interfaces of the TypeScript text: their member names and
// whether they take further fields. Members are one a line ("name: type;" or
// "name?: type;").
std::map<std::string, Interface> interfaces_of(const std::string& text) {
  std::map<std::string, Interface> out;
  const std::regex head(R"(^export interface (\w+) \{$)");
  const std::regex member(R"(^  (\w+)\??: .*;$)");
  const std::regex index(R"(^  \[\w+: string\]: unknown;$)");
  std::istringstream lines(text);
  std::string line;
  Interface* current = nullptr;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, head)) {
      current = &out[m[1]];
    } else if (line == "}") {
      current = nullptr;
    } else if (current && std::regex_match(line, m, member)) {
      current->keys.insert(m[1]);
    } else if (current && std::regex_match(line, index)) {
      current->open = true;
    }
  }
  return out;
}

template <class R>
std::set<std::string> record_keys() {
  std::set<std::string> keys;
  for (const FieldSpec<R>& spec : RecordSchema<R>::fields()) keys.emplace(spec.key);
  return keys;
}

TEST(PageRecords, InterfacesNameTheKeysOfTheirRecords) {
  const char* source = std::getenv("VELLICOR_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "VELLICOR_SOURCE_DIR is not set (run through ctest)";
  // The records are kept in several modules of ui/src/api/records/.
  std::stringstream text;
  const std::filesystem::path folder = std::filesystem::path(source) / "ui/src/api/records";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " not found";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ts") continue;
    std::ifstream file(entry.path());
    ASSERT_TRUE(file) << entry.path() << " cannot be read";
    text << file.rdbuf() << '\n';
  }
  const std::map<std::string, Interface> page = interfaces_of(text.str());

  const std::map<std::string, std::set<std::string>> core = {
      {"VideoFile", record_keys<VideoFile>()},
      {"Video", record_keys<Video>()},
      {"Project", record_keys<Project>()},
      {"CaseInfo", record_keys<CaseInfo>()},
      {"CaseNote", record_keys<CaseNote>()},
      {"CaseSnapshot", record_keys<CaseSnapshot>()},
      // The page keeps tags as tag_list answers them, with their shot count
      // (optional there: tag_create and tag_update answer a Tag without it).
      {"Tag", record_keys<TagWithCount>()},
      {"ShotTagSet", record_keys<ShotTagSet>()},
      {"Shot", record_keys<Shot>()},
      {"ShotNote", record_keys<ShotNote>()},
  };
  for (const auto& [name, keys] : core) {
    SCOPED_TRACE(name);
    auto found = page.find(name);
    ASSERT_NE(found, page.end()) << "no interface " << name;
    ASSERT_FALSE(found->second.keys.empty());
    for (const std::string& key : found->second.keys)
      EXPECT_TRUE(keys.count(key)) << "not a key of the record: " << key;
    if (!found->second.open) {
      EXPECT_EQ(found->second.keys, keys);
    }
  }
}

}  // namespace
}  // namespace vellicor
