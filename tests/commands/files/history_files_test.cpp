#include "commands/files/files_fixture.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

class HistoryFiles : public FilesFixture {
 protected:
  fs::path file(const char* name) const { return *ctx_.paths.app_data / name; }
};

TEST_F(HistoryFiles, MissingFileReadsAsEmptyAndCreatesNothing) {
  for (const char* get : {"get_rebuild_history", "get_merge_history", "get_compress_history", "get_gen_docx_history",
                          "get_extract_history"})
    EXPECT_EQ(ok(get, json::object()), json::array()) << get;
  EXPECT_FALSE(fs::exists(*ctx_.paths.app_data));
}

TEST_F(HistoryFiles, FilesRoundTripByteForByte) {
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
    std::string name = std::string(tool) == "gen_docx" ? "gen-docx" : tool;
    write(file((name + "-history.json").c_str()), text);
    json records = ok(std::string("get_") + tool + "_history", json::object());
    fs::remove(file((name + "-history.json").c_str()));
    EXPECT_EQ(ok(std::string("save_") + tool + "_history", {{"records", records}}), nullptr);
    EXPECT_EQ(read(file((name + "-history.json").c_str())), text) << tool;
  }
}

TEST_F(HistoryFiles, OptionalCountsDefaultAndUnknownKeysAreDropped) {
  write(file("gen-docx-history.json"),
        R"( [{"note":"x","inputDir":"/i","count":1,"pages":1,"output":"/o","ts":5},["/j",2,2,"/p",0,0,6]] )");
  json records = ok("get_gen_docx_history", json::object());
  EXPECT_EQ(records[0].dump(),
            R"({"inputDir":"/i","count":1,"pages":1,"output":"/o","imageBytes":0,"docBytes":0,"ts":5})");
  ok("save_gen_docx_history", {{"records", records}});
  EXPECT_EQ(read(file("gen-docx-history.json")),
            R"([{"inputDir":"/i","count":1,"pages":1,"output":"/o","imageBytes":0,"docBytes":0,"ts":5},)"
            R"({"inputDir":"/j","count":2,"pages":2,"output":"/p","imageBytes":0,"docBytes":0,"ts":6}])");
  ok("save_extract_history", {{"records", json::array()}});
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
  write(file("merge-history.json"), "[\xff]");
  EXPECT_EQ(fails("get_merge_history", json::object()).code, "FILE.READ_FAILED");
}

TEST_F(HistoryFiles, SavingRefusesRecordsThatDoNotRead) {
  Reply r = call("save_rebuild_history", {{"records", {{{"input", "a"}, {"output", "b"}, {"ts", 1}}}}});
  EXPECT_EQ(r.kind, Reply::Kind::Rejected);
  EXPECT_EQ(r.text, "invalid args `records` for command `save_rebuild_history`: missing field `startPage`");
  EXPECT_FALSE(fs::exists(file("rebuild-history.json")));
  json eleven = json::array();
  for (int i = 0; i < 11; ++i) eleven.push_back({{"input", "a"}, {"output", "b"}, {"count", i}, {"ts", i}});
  ok("save_extract_history", {{"records", eleven}});
  EXPECT_EQ(ok("get_extract_history", json::object()).size(), 11u);
}

TEST_F(HistoryFiles, UnknownApplicationDataDirectoryIsAnError) {
  ctx_.paths.app_data.reset();
  EXPECT_EQ(fails("get_merge_history", json::object()).code, "SYS.NO_APP_DATA_DIR");
  EXPECT_EQ(fails("save_merge_history", {{"records", json::array()}}).code, "SYS.NO_APP_DATA_DIR");
}

}  // namespace
}  // namespace vellicor::testing
