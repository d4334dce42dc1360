/*
 * Tests how the history lists are read and saved, each tool having a JSON file of its own in the
 * application-data directory. The fixture tests go through the commands: they plant raw text, read
 * it with a get command, save it again and compare bytes or errors. The full-disk and kill tests
 * call save_history and load_history directly on a directory of their own. Together they hold the
 * code to three rules: a read changes nothing, a save replaces the list whole, and a refused file
 * stays as it was.
 */
#include <sys/stat.h>

#include <functional>

#include "commands/files/files_fixture.h"
#include "commands/files/history_files.h"
#include "platform/part_file.h"
#include "support/kill_trials.h"
#include "support/scoped_env.h"
#include "support/small_tmpfs.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class HistoryFiles : public FilesFixture {
 protected:
  // Looks up app_data at each call, so it must not be used once a test has reset that optional.
  fs::path file(const char* name) const { return *ctx_.paths.app_data / name; }
};

TEST_F(HistoryFiles, MissingFileReadsAsEmptyAndCreatesNothing) {
  for (const char* get : {"get_rebuild_history", "get_merge_history", "get_compress_history", "get_gen_docx_history",
                          "get_extract_history"})
    EXPECT_EQ(ok(get, json::object()), json::array()) << get;
  // Reading must not create the data directory either, not just the file.
  EXPECT_FALSE(fs::exists(*ctx_.paths.app_data));
}

TEST_F(HistoryFiles, FilesRoundTripByteForByte) {
  // The texts are in the exact form a save writes, compact and with keys in record order, or the
  // bytes could not match. They hold the limits too: 4294967295 is the largest u32, and
  // 18446744073709551615 the largest u64, which a double could not carry exactly.
  const std::pair<const char*, std::string> files[] = {
      {"rebuild", R"([{"input":"/a/甲.docx","output":"/b/乙.docx","startPage":4294967295,"ts":-5}])"},
      {"merge",
       R"([{"inputs":["/a.docx","/b.docx"],"output":"/m.docx","useFirstHeader":true,"restartPageNum":false,"ts":1700000000000}])"},
      {"compress",
       R"([{"input":"/a","output":"/b","originalBytes":18446744073709551615,"compressedBytes":0,"imageCount":3,"savedPercent":0.0,"ts":1},{"input":"/c","output":"/d","originalBytes":10,"compressedBytes":5,"imageCount":1,"savedPercent":33.33333333333333,"ts":2}])"},
      {"gen_docx",
       R"([{"inputDir":"/imgs","count":12,"pages":3,"output":"/o.docx","imageBytes":1024,"docBytes":2048,"ts":9}])"},
      {"extract", R"([{"input":"/a.docx","output":"/out","count":7,"ts":0}])"},
  };
  for (const auto& [tool, text] : files) {
    // The command says gen_docx where the file says gen-docx. The std::string makes this a
    // comparison of text; two const char* would compare addresses.
    std::string name = std::string(tool) == "gen_docx" ? "gen-docx" : tool;
    write(file((name + "-history.json").c_str()), text);
    json records = ok(std::string("get_") + tool + "_history", json::object());
    // With the planted file gone, the comparison below can only see what the save wrote.
    fs::remove(file((name + "-history.json").c_str()));
    EXPECT_EQ(ok(std::string("save_") + tool + "_history", {{"records", records}}), nullptr);
    EXPECT_EQ(read(file((name + "-history.json").c_str())), text) << tool;
  }
}

TEST_F(HistoryFiles, OptionalCountsDefaultAndUnknownKeysAreDropped) {
  // The first record lacks both byte counts and has an unknown key. The second is an array, whose
  // values are taken by position: "/j", 2, 2, "/p", 0, 0, 6 end with ts.
  write(file("gen-docx-history.json"),
        R"( [{"note":"x","inputDir":"/i","count":1,"pages":1,"output":"/o","ts":5},["/j",2,2,"/p",0,0,6]] )");
  json records = ok("get_gen_docx_history", json::object());
  EXPECT_EQ(records[0].dump(),
            R"({"inputDir":"/i","count":1,"pages":1,"output":"/o","imageBytes":0,"docBytes":0,"ts":5})");
  // Saving writes the array record as an object as well, with the defaults spelled out.
  ok("save_gen_docx_history", {{"records", records}});
  EXPECT_EQ(read(file("gen-docx-history.json")),
            R"([{"inputDir":"/i","count":1,"pages":1,"output":"/o","imageBytes":0,"docBytes":0,"ts":5},)"
            R"({"inputDir":"/j","count":2,"pages":2,"output":"/p","imageBytes":0,"docBytes":0,"ts":6}])");
  ok("save_extract_history", {{"records", json::array()}});
  // An empty list is still written, as "[]", rather than leaving no file.
  EXPECT_EQ(read(file("extract-history.json")), "[]");
}

TEST_F(HistoryFiles, BrokenFilesFailToParseAndStayAsTheyAre) {
  const std::pair<std::string, std::string> broken[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  \n", "EOF while parsing a value at line 2 column 0"},
      {"null", "invalid type: null, expected a sequence at line 1 column 4"},
      {R"([{"input":"a","output":"b","startPage":4294967296,"ts":1}])",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 49"},
      {"[\n {\"input\":\"a\",\"output\":\"b\",\"ts\":1}\n]", "missing field `startPage` at line 2 column 34"},
      {R"([{"input":"a","input":"b","output":"b","startPage":1,"ts":1}])",
       "duplicate field `input` at line 1 column 21"},
      {R"([["a","b",1]])", "invalid length 3, expected struct RebuildRecord with 4 elements at line 1 column 12"},
      {R"([["a","b",1,2,3]])", "trailing characters at line 1 column 15"},
      {R"([{"input":"a","output":"b","startPage":1,"ts":1}] x)", "trailing characters at line 1 column 51"},
      {R"(["x"])", "invalid type: string \"x\", expected struct RebuildRecord at line 1 column 4"},
  };
  for (const auto& [text, detail] : broken) {
    write(file("rebuild-history.json"), text);
    AppError e = fails("get_rebuild_history", json::object());
    EXPECT_EQ(e.code, "FILE.PARSE_FAILED") << text;
    if (!detail.empty()) {
      EXPECT_EQ(e.detail, detail) << text;
    }
    EXPECT_EQ(e.params, json({{"path", file("rebuild-history.json").string()}}));
    // A failed read must leave the bytes alone, so that the user's list is not lost.
    EXPECT_EQ(read(file("rebuild-history.json")), text);
  }
  write(
      file("compress-history.json"),
      R"([{"input":"a","output":"b","originalBytes":1,"compressedBytes":1,"imageCount":-1,"savedPercent":1,"ts":1}])");
  EXPECT_EQ(fails("get_compress_history", json::object()).code, "FILE.PARSE_FAILED");
  write(file("merge-history.json"),
        R"([{"inputs":["a",2],"output":"m","useFirstHeader":true,"restartPageNum":false,"ts":1}])");
  EXPECT_EQ(fails("get_merge_history", json::object()).detail,
            "invalid type: integer `2`, expected a string at line 1 column 17");
  // The byte 0xff cannot occur in UTF-8, so this fails as a read error and not as a parse error.
  write(file("merge-history.json"), "[\xff]");
  EXPECT_EQ(fails("get_merge_history", json::object()).code, "FILE.READ_FAILED");
}

TEST_F(HistoryFiles, SavingRefusesRecordsThatDoNotRead) {
  Reply r = call("save_rebuild_history", {{"records", {{{"input", "a"}, {"output", "b"}, {"ts", 1}}}}});
  // Bad arguments give a rejection with plain text, not an AppError with a code, and no file
  // appears.
  EXPECT_EQ(r.kind, Reply::Kind::Rejected);
  EXPECT_EQ(r.text, "invalid args `records` for command `save_rebuild_history`: missing field `startPage`");
  EXPECT_FALSE(fs::exists(file("rebuild-history.json")));
  json eleven = json::array();
  // All eleven records come back, so neither the save nor the read cuts the list at ten.
  for (int i = 0; i < 11; ++i) eleven.push_back({{"input", "a"}, {"output", "b"}, {"count", i}, {"ts", i}});
  ok("save_extract_history", {{"records", eleven}});
  EXPECT_EQ(ok("get_extract_history", json::object()).size(), 11u);
}

TEST_F(HistoryFiles, UnknownApplicationDataDirectoryIsAnError) {
  // An unknown directory differs from a missing file: the read reports an error instead of an
  // empty list.
  ctx_.paths.app_data.reset();
  EXPECT_EQ(fails("get_merge_history", json::object()).code, "SYS.NO_APP_DATA_DIR");
  EXPECT_EQ(fails("save_merge_history", {{"records", json::array()}}).code, "SYS.NO_APP_DATA_DIR");
}

}  // namespace
}  // namespace vellicor::testing

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// Count and ts follow the index, and the input prefix tells one list from another when they are
// compared.
json extract_records(int count, const std::string& input) {
  json records = json::array();
  for (int i = 0; i < count; ++i)
    records.push_back({{"input", input + std::to_string(i)}, {"output", "/out"}, {"count", i}, {"ts", i}});
  return records;
}

// A save that finds the disk full fails with the system's cause, and the
// list saved before stays readable: the file is replaced whole or not at all.
TEST(HistoryFilesWhole, AFullDiskKeepsTheEarlierList) {
  // The 64 KiB hold the two earlier records easily. The 4000 later ones take more than 70 bytes
  // each, over 280,000 in all, so the save must run out of space.
  SmallTmpfs full(64 << 10);
  ASSERT_TRUE(full.ready()) << "mounting a tmpfs needs root";
  const std::optional<fs::path> data = full.path();
  const json earlier = extract_records(2, "/earlier/");
  ASSERT_TRUE(save_history(HistoryTool::Extract, data, earlier).ok());
  Status saved = save_history(HistoryTool::Extract, data, extract_records(4000, "/a/much/longer/input/path/"));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().code, "FILE.WRITE_FAILED");
  EXPECT_EQ(saved.error().detail, "No space left on device (os error 28)");
  const fs::path file = full.path() / "extract-history.json";
  EXPECT_EQ(saved.error().params, json({{"path", file.string()}}));
  auto loaded = load_history(HistoryTool::Extract, data);
  ASSERT_TRUE(loaded.ok()) << loaded.error().detail;
  EXPECT_EQ(loaded.value(), earlier);
  // The one entry is the list itself; a failed save must also remove what it had begun to write.
  EXPECT_EQ(std::distance(fs::directory_iterator(full.path()), fs::directory_iterator()), 1);
}

// A save killed at any point leaves a file that reads as the earlier list
// or the new one, never one that fails to parse.
TEST(HistoryFilesWhole, ASaveKilledAnywhereLeavesTheOldOrTheNewList) {
  TempDir data_dir, runtime;
  // Points the runtime directory away from data_dir, so that nothing put there counts as an entry
  // below. Being declared after the directories, the variable is restored before they are deleted.
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().string());
  const std::optional<fs::path> data = data_dir.path();
  const json earlier = extract_records(3, "/earlier/");
  // At more than 2 MB, the list gives a kill time to land in the middle of the write.
  const json later = extract_records(40000, "/later/input/");
  // Twelve trials: the first function puts the earlier list back, the second runs the save to be
  // killed, and the third checks what is left.
  run_kill_trials(
      12, [&] { ASSERT_TRUE(save_history(HistoryTool::Extract, data, earlier).ok()); },
      [&] { (void)save_history(HistoryTool::Extract, data, later); },
      [&](int trial) {
        // The load comes before the sweep, to show that the list reads without any cleaning up
        // first.
        auto loaded = load_history(HistoryTool::Extract, data);
        ASSERT_TRUE(loaded.ok()) << "trial " << trial << ": " << loaded.error().detail;
        EXPECT_TRUE(loaded.value() == earlier || loaded.value() == later) << "trial " << trial;
        // A killed save cannot remove its own part file, so the sweep has to run before the
        // entries are counted.
        sweep_unfinished_part_files();
        EXPECT_EQ(std::distance(fs::directory_iterator(data_dir.path()), fs::directory_iterator()), 1);
      });
}

// Only a regular file of the application-data directory is read or
// replaced: a fifo (whose open would wait for a writer), a link to
// /dev/zero (endless), a link to a file elsewhere (which a save would
// change) and a folder are refused at once, and left as they are.
TEST_F(HistoryFiles, WhatIsNoRegularFileOfItsOwnIsRefusedAtOnce) {
  TempDir elsewhere;
  const fs::path outside = elsewhere.path() / "notes.json";
  // The text is a valid list, so a refusal can only come from the link and not from the content.
  write(outside, "[]");
  const fs::path path = file("extract-history.json");
  const std::function<void()> plant[] = {
      [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", path); },
      [&] { fs::create_symlink(outside, path); },
      [&] { fs::create_directories(path); },
  };
  // Neither mkfifo nor create_symlink makes parent directories.
  fs::create_directories(*ctx_.paths.app_data);
  for (const auto& planted : plant) {
    // Removes a planted link itself, not its target, so the outside file lasts to the final check.
    fs::remove_all(path);
    planted();
    // Looks at the entry without following it; status() would report the link's target instead.
    const fs::file_status before = fs::symlink_status(path);
    const std::string detail = "不是应用数据目录内的普通文件: " + path.string();
    AppError read_error = fails("get_extract_history", json::object());
    EXPECT_EQ(read_error.code, "FILE.READ_FAILED");
    EXPECT_EQ(read_error.detail, detail);
    EXPECT_EQ(read_error.params, json({{"path", path.string()}}));
    AppError write_error = fails("save_extract_history", {{"records", extract_records(1, "/x")}});
    // Reading and saving give the same detail and differ only in the code.
    EXPECT_EQ(write_error.code, "FILE.WRITE_FAILED");
    EXPECT_EQ(write_error.detail, detail);
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
  }
  EXPECT_EQ(read(outside), "[]");
}

}  // namespace
}  // namespace vellicor::testing
