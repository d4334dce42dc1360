/*
 * Exercises the diagnostics log and the stored consent answer on real files in temporary
 * directories. Appending creates the directory if needed, adds a stamped entry and then shortens a
 * log that has grown past its limit, keeping the newest text and whole UTF-8 characters. Consent
 * is a small JSON record in which a missing or unusable file means "no answer", distinct from a
 * refusal. Failures come back as error values carrying a code and the path concerned.
 */
#include "diagnostics/diag_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/file_io.h"
#include "support/temp_dir.h"
#include "text/utf8.h"

namespace vellicor {
namespace {
namespace fs = std::filesystem;
using testing::TempDir;

// The marker keeps a failed read from passing as an empty file.
std::string read_all(const fs::path& p) { return read_file_bytes(p).value_or("<missing>"); }

void write_raw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(CutDiagLog, KeepsFilesUpToTheLimitWhole) {
  std::string exact(kDiagLogLimit, 'a');
  EXPECT_EQ(cut_diag_log(exact).size(), kDiagLogLimit);
  // One byte over the limit cuts down to kDiagLogKeep, not just back to the limit. Every ASCII
  // byte is a character boundary, so the size is exact here.
  EXPECT_EQ(cut_diag_log(std::string(kDiagLogLimit + 1, 'a')).size(), kDiagLogKeep);
}

TEST(CutDiagLog, StartsAtACharacterBoundaryInsideChineseText) {
  // 262,100 bytes of three-byte characters (plus an ASCII head to shift the
  // cut into the middle of one), then a 100-byte entry.
  std::string text = "ab";
  while (text.size() + 3 <= 262'100) text += "诊";
  // The head and the characters make exactly 2 + 3 * 87,366 = 262,100 bytes, and this entry brings
  // the text to 262,200.
  text += std::string(100 - 1, 'x') + "\n";
  ASSERT_GT(text.size(), kDiagLogLimit);
  std::string cut = cut_diag_log(text);
  EXPECT_LE(cut.size(), kDiagLogKeep);
  // A cut inside a three-byte character moves forward past at most two remaining bytes, so up to
  // two bytes fewer are kept.
  EXPECT_GE(cut.size(), kDiagLogKeep - 2);
  EXPECT_TRUE(is_valid_utf8(cut));
  // The result must be an unchanged tail of the input, so the newest entry survives.
  EXPECT_EQ(text.substr(text.size() - cut.size()), cut);
}

TEST(DiagLogAppend, WritesOneBracketedLinePerEntry) {
  TempDir tmp;
  // Neither level exists yet, so the first append has to create both.
  fs::path dir = tmp.path() / "a" / "b";
  ASSERT_TRUE(diag_log_append(dir, "UI_RENDER_ERROR", std::string_view("boom | stack")).ok());
  ASSERT_TRUE(diag_log_append(dir, "BOOT_WEBVIEW_TIMEOUT", std::nullopt).ok());
  std::string log = read_all(dir / "diagnostics.log");
  std::istringstream lines(log);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first.front(), '[');
  EXPECT_NE(first.find("] UI_RENDER_ERROR boom | stack"), std::string::npos);
  EXPECT_TRUE(second.ends_with("] BOOT_WEBVIEW_TIMEOUT "));
  EXPECT_TRUE(log.ends_with(" \n"));
}

// Old content that is not valid UTF-8 is dropped as a whole, including its readable part, and the
// new entry is still written.
TEST(DiagLogAppend, ReplacesAnOldLogThatIsNotUtf8) {
  TempDir tmp;
  write_raw(tmp.path() / "diagnostics.log", "old\xff\xfe line\n");
  ASSERT_TRUE(diag_log_append(tmp.path(), "X", std::string_view("y")).ok());
  std::string log = read_all(tmp.path() / "diagnostics.log");
  EXPECT_EQ(log.find("old"), std::string::npos);
  EXPECT_TRUE(log.ends_with("] X y\n"));
}

// The entry is added before the cut, so it is the old bytes at the front that go.
TEST(DiagLogAppend, CutsAnOverlongLogAfterTheEntry) {
  TempDir tmp;
  write_raw(tmp.path() / "diagnostics.log", std::string(262'100, 'z'));
  ASSERT_TRUE(diag_log_append(tmp.path(), "CODE", std::string(80, 'd')).ok());
  std::string log = read_all(tmp.path() / "diagnostics.log");
  EXPECT_LE(log.size(), kDiagLogKeep);
  EXPECT_TRUE(log.ends_with(std::string(80, 'd') + "\n"));
}

TEST(DiagLogAppend, ReportsDirectoryAndWriteFailures) {
  TempDir tmp;
  write_raw(tmp.path() / "file", "x");
  // A path below a plain file cannot be created as a directory, so this fails before any log is
  // opened.
  Status blocked = diag_log_append(tmp.path() / "file" / "sub", "C", std::nullopt);
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.error().code, "DIR.CREATE_FAILED");
  EXPECT_EQ(blocked.error().params, json({{"path", (tmp.path() / "file" / "sub").string()}}));
  EXPECT_NE(blocked.error().detail.find("(os error "), std::string::npos);

  // Here the directory is fine, but a directory occupies the log's own name, so the failure moves
  // to the write and has a different code.
  fs::create_directory(tmp.path() / "diagnostics.log");
  Status unwritable = diag_log_append(tmp.path(), "C", std::nullopt);
  ASSERT_FALSE(unwritable.ok());
  EXPECT_EQ(unwritable.error().code, "DIAG.WRITE_FAILED");
  EXPECT_EQ(unwritable.error().params, json({{"path", (tmp.path() / "diagnostics.log").string()}}));
}

// An append may also shorten or replace the log, so two overlapping calls could wipe out each
// other's entries unless they take turns. Two threads of 40 entries, one newline each, must give
// 80.
TEST(DiagLogAppend, ConcurrentAppendsLoseNoEntry) {
  TempDir tmp;
  auto writer = [&](const char* code) {
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(diag_log_append(tmp.path(), code, std::nullopt).ok());
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  std::string log = read_all(tmp.path() / "diagnostics.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 80);
}

// The rows cover a root that is not an object, a value of the wrong type, a missing key and broken
// JSON. None may read as false, which would mean the user had refused.
TEST(DiagConsent, UnreadableRecordsReadAsNoAnswer) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"[true]", std::nullopt},   {"{\"consent\":\"yes\"}", std::nullopt},       {"{\"updated_ms\":1}", std::nullopt},
      {"not json", std::nullopt}, {"{\"consent\":true,\"updated_ms\":5}", true},
  };
  TempDir tmp;
  EXPECT_EQ(diag_consent_read(tmp.path()), std::nullopt);
  for (const auto& [text, expected] : cases) {
    write_raw(tmp.path() / "diagnostics.json", text);
    EXPECT_EQ(diag_consent_read(tmp.path()), expected) << text;
  }
}

TEST(DiagConsent, WritesCompactRecordAndReadsItBack) {
  TempDir tmp;
  // Writing false rather than true makes the read-back prove that a refusal is kept apart from no
  // answer. The directory does not exist yet, so the write creates it.
  ASSERT_TRUE(diag_consent_write(tmp.path() / "new", false).ok());
  EXPECT_EQ(diag_consent_read(tmp.path() / "new"), false);
  std::string text = read_all(tmp.path() / "new" / "diagnostics.json");
  EXPECT_TRUE(text.starts_with("{\"consent\":false,\"updated_ms\":")) << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
}

}  // namespace
}  // namespace vellicor
