/*
 * Runs the duplicate-image commands through the command registry on small pictures written to a
 * temporary folder, and checks replies, progress events and errors. The pictures are grids of grey
 * bands whose hashes are known in advance, so similarities can be stated exactly: falling greys
 * set all 64 bits and rising greys set none. Analysis results follow the order in which the file
 * system lists the folder, so expectations are built from a listing or sorted first. The last test
 * covers the parsing of times from file names without the fixture.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "commands/dedup/dedup_commands.h"
#include "commands/dedup/dedup_fixtures.h"
#include "commands/dedup/dhash.h"
#include "commands/dedup/image_comparison.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

// The names of dir's entries in the order the file system lists them.
std::vector<std::string> listing_order(const fs::path& dir) {
  // Directory iteration has no specified order, so a test that depends on it has to ask the file
  // system instead of assuming names are sorted.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

std::int64_t mtime_ms(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Whole milliseconds, rounded down: 5 s and 7,900,000 ns give 5007.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

void set_mtime(const fs::path& path, int seconds_after_2020) {
  // UTIME_OMIT leaves the access time alone. Whole seconds in the past make the order of files
  // independent of how fast the test writes them.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1'577'836'800 + seconds_after_2020, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class DedupCommands : public CommandTest {
 protected:
  // The commands must be registered before a test calls one by name.
  DedupCommands() { register_dedup_commands(registry_); }

  // Three images of distinct hashes and a damaged one.
  Image first() { return band_image(grey_rows({9, 8, 7, 6, 5, 4, 3, 2, 1}), 90, 80); }
  // Greys rise from left to right, so no band is brighter than its right neighbour and the hash is
  // 0. first() falls and hashes to all ones, which makes the two 0 percent similar. The doubled
  // size also tells their items apart.
  Image second() { return band_image(grey_rows({1, 2, 3, 4, 5, 6, 7, 8, 9}), 180, 160); }

  std::vector<json> progress() {
    std::vector<json> out;
    for (const auto& [name, payload] : events_.events())
      if (name == "dedup-analyze-progress") out.push_back(payload);
    return out;
  }

  TempDir dir_;
};

TEST_F(DedupCommands, AnalyzeDirSkipsACorruptFileWithItsEvent) {
  write_png(dir_.path() / "a.png", first());
  // The extension makes this file a candidate, so it is counted and then fails in decoding.
  write_bytes(dir_.path() / "b.png", "not a png at all");
  write_jpeg(dir_.path() / "c.jpg", second());
  ::testing::internal::CaptureStderr();
  json items = value("analyze_dir", {{"dir", dir_.path().string()}});
  const std::string err = ::testing::internal::GetCapturedStderr();

  // Nothing is written to the folder between the analysis and this listing, so both see the same
  // order.
  const std::vector<std::string> order = listing_order(dir_.path());
  ASSERT_EQ(items.size(), 2u);
  std::vector<json> events = progress();
  ASSERT_EQ(events.size(), 3u);
  std::size_t item = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i], json({{"done", i + 1}, {"total", 3}, {"current", order[i]}}));
    // The damaged file has an event but no item, so the two indexes drift apart after it. Listed
    // as a, b, c, the events are 0, 1 and 2 while the items are 0 and 1.
    if (order[i] == "b.png") continue;
    const fs::path path = dir_.path() / order[i];
    const bool is_a = order[i] == "a.png";
    EXPECT_EQ(items[item], json({{"name", order[i]},
                                 {"path", path.string()},
                                 {"size", fs::file_size(path)},
                                 {"modifiedMs", mtime_ms(path)},
                                 {"width", is_a ? 90 : 180},
                                 {"height", is_a ? 80 : 160},
                                 {"dhashHex", is_a ? "ffffffffffffffff" : "0000000000000000"}}));
    ++item;
  }
  // The skipped file does not fail the command; its reason goes to stderr in a single line.
  EXPECT_EQ(err, "dedup.analyze_dir: b.png: DEDUP.DECODE_FAILED: 无法解码图片: not a PNG image\n");
}

TEST_F(DedupCommands, AnalyzeDirPicksImagesByNameAndRegularFile) {
  write_png(dir_.path() / "UPPER.JPG.png", first());
  write_jpeg(dir_.path() / "SHOT.JPG", second());
  // A bare "png" and ".png" both count as image names. Their content cannot be decoded, so they
  // show up in the progress events but not among the items.
  write_bytes(dir_.path() / "png", "garbage");
  write_bytes(dir_.path() / ".png", "garbage");
  write_png(dir_.path() / "a.tiff", first());
  write_png(dir_.path() / ".hidden", first());
  write_png(dir_.path() / "a.png.txt", first());
  // A directory is no candidate despite its name, and the image inside it is not visited either.
  fs::create_directory(dir_.path() / "sub.png");
  write_png(dir_.path() / "sub.png" / "inner.png", first());
  // Links are judged by their target: this one leads to a regular file and is analysed, the next
  // one leads nowhere and is left out of the total.
  fs::create_symlink(dir_.path() / "SHOT.JPG", dir_.path() / "link.jpg");
  fs::create_symlink(dir_.path() / "gone.png", dir_.path() / "dangling.png");
  ::testing::internal::CaptureStderr();
  json items = value("analyze_dir", {{"dir", dir_.path().string()}});
  ::testing::internal::GetCapturedStderr();

  std::vector<std::string> names;
  for (const json& item : items) names.push_back(item["name"]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SHOT.JPG", "UPPER.JPG.png", "link.jpg"}));
  std::vector<std::string> seen;
  for (const json& event : progress()) {
    seen.push_back(event["current"]);
    // The total counts candidates, not successes: three pictures that decode plus "png" and
    // ".png".
    EXPECT_EQ(event["total"], 5);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{".png", "SHOT.JPG", "UPPER.JPG.png", "link.jpg", "png"}));
}

TEST_F(DedupCommands, AnalyzeDirOfAMissingPathOrAFileIsEmpty) {
  write_png(dir_.path() / "a.png", first());
  // Neither path is a folder that can be listed, and both give an empty array instead of an error.
  for (const fs::path& path : {dir_.path() / "missing", dir_.path() / "a.png"})
    EXPECT_EQ(value("analyze_dir", {{"dir", path.string()}}), json::array()) << path;
  EXPECT_TRUE(progress().empty());
}

// Sends cancel_analyze through the dispatcher when the first progress event
// arrives, as the page would while the analysis runs.
class CancellingSink : public EventSink {
 public:
  CancellingSink(AppContext& ctx, CommandRegistry& registry) : ctx_(ctx), registry_(registry) {}
  void emit(const std::string& name, const json& payload) override {
    recorded.emit(name, payload);
    // The cancel completes inside emit, so the flag is set before the analysis can go on to its
    // second file. Testing for done == 1 sends it once per run.
    if (payload["done"] == 1) dispatch_and_wait(ctx_, registry_, "cancel_analyze", json::object());
  }
  RecordingEventSink recorded;

 private:
  AppContext& ctx_;
  CommandRegistry& registry_;
};

TEST_F(DedupCommands, ACancelStopsTheAnalysisBeforeTheNextFile) {
  for (int i = 0; i < 5; ++i) write_png(dir_.path() / ("shot" + std::to_string(i) + ".png"), first());
  CancellingSink sink(ctx_, registry_);
  // The context keeps a pointer to this local sink. It is switched back to events_ before the
  // second analysis, which would otherwise be cancelled again at its first event.
  ctx_.events = &sink;
  EXPECT_EQ(call("analyze_dir", {{"dir", dir_.path().string()}}), error("DEDUP.CANCELLED", "分析已中止"));
  EXPECT_EQ(sink.recorded.events().size(), 1u);

  // The flag left set by that cancel is cleared when the next analysis starts.
  ctx_.events = &events_;
  EXPECT_EQ(value("analyze_dir", {{"dir", dir_.path().string()}}).size(), 5u);
}

TEST_F(DedupCommands, CompareImages) {
  write_png(dir_.path() / "a.png", band_image(grey_rows({9, 8, 7, 6, 5, 4, 3, 2, 1}), 90, 80));
  write_png(dir_.path() / "b.png", band_image(grey_rows({9, 8, 7, 6, 5, 4, 3, 2, 1}), 45, 40));
  write_png(dir_.path() / "half.png", band_image(grey_rows({9, 8, 7, 6, 5, 6, 7, 8, 9}), 90, 80));
  write_png(dir_.path() / "png-inside.jpg", band_image(grey_rows({1, 1, 1, 1, 1, 1, 1, 1, 1}), 9, 8));
  const auto path = [&](const char* name) { return (dir_.path() / name).string(); };
  const auto size = [&](const char* name) { return fs::file_size(dir_.path() / name); };

  // The same grid at half the size hashes alike, hence 100. The size ratio compares bytes on disk,
  // not pixels, and the cast keeps it from becoming an integer division.
  json same = value("compare_images", {{"a", path("a.png")}, {"b", path("b.png")}});
  EXPECT_EQ(same, json({{"similarity", 100.0},
                        {"sizeRatio", static_cast<double>(size("a.png")) / size("b.png")},
                        {"aSize", size("a.png")},
                        {"bSize", size("b.png")}}));
  // The right half of every row turns from falling to rising: 4 of 8 bits
  // per row differ.
  EXPECT_EQ(value("compare_images", {{"a", path("a.png")}, {"b", path("half.png")}})["similarity"], 50.0);

  struct Failure {
    std::string a, b, failing, detail;
  };
  // In the first case both files are unusable and the error names a, so a's failure takes
  // precedence. In the second, a decodes and the error names b.
  const std::vector<Failure> failures = {
      {path("missing.png"), path("png-inside.jpg"), path("missing.png"),
       "无法解码图片: No such file or directory (os error 2)"},
      {path("a.png"), path("png-inside.jpg"), path("png-inside.jpg"), "无法解码图片: not a JPEG image"},
  };
  for (const Failure& f : failures) {
    json reply = call("compare_images", {{"a", f.a}, {"b", f.b}});
    EXPECT_EQ(reply["error"]["code"], "DEDUP.DECODE_FAILED");
    EXPECT_EQ(reply["error"]["detail"], f.detail);
    EXPECT_EQ(reply["error"]["params"], json({{"path", f.failing}}));
  }
}

TEST_F(DedupCommands, CheckNewTakesTheLatestOtherImage) {
  const fs::path fresh = dir_.path() / "v@10.00.png";
  write_png(fresh, first());
  // The new picture is the only one in the folder and is not compared with itself, so the reply is
  // null.
  EXPECT_EQ(value("dedup_check_new", {{"dir", dir_.path().string()}, {"new_path", fresh.string()}}), nullptr);

  write_png(dir_.path() / "v@10.004.png", first());
  write_png(dir_.path() / "v@9.00.png", second());
  // This file keeps its current modification time, far later than the two set below, so it would
  // be chosen if other file types were not filtered out.
  write_bytes(dir_.path() / "notes.txt", "newest but no image");
  set_mtime(dir_.path() / "v@10.004.png", 100);
  set_mtime(dir_.path() / "v@9.00.png", 50);
  json reply = value("dedup_check_new", {{"dir", dir_.path().string()}, {"new_path", fresh.string()}});
  EXPECT_EQ(reply, json({{"prevName", "v@10.004.png"},
                         {"prevPath", (dir_.path() / "v@10.004.png").string()},
                         {"similarity", 100.0},
                         {"sizeRatio", 1.0},
                         {"timeSame", true}}));

  set_mtime(dir_.path() / "v@9.00.png", 100);  // a tie: the one listed first stays
  std::string first_listed;
  for (const std::string& name : listing_order(dir_.path()))
    if (name != fresh.filename() && name.ends_with(".png") && first_listed.empty()) first_listed = name;
  reply = value("dedup_check_new", {{"dir", dir_.path().string()}, {"new_path", fresh.string()}});
  EXPECT_EQ(reply["prevName"], first_listed);
}

TEST_F(DedupCommands, CheckNewTimeSameNeedsTimesLessThanAHalfHundredthApart) {
  struct Case {
    std::string fresh, prev;
    bool same;
  };
  // Only the numbers count: the text before the "@" may differ, and 1.5 equals 1.500. 10.00 and
  // 10.01 are 0.01 apart and fail. A name without a time never matches, not even another one
  // without a time.
  const std::vector<Case> cases = {
      {"v@10.00.png", "v@10.004.png", true}, {"v@10.00.png", "v@10.01.png", false},
      {"v@10.00.png", "w@10.00.png", true},  {"v@10.00.png", "v.png", false},
      {"plain.png", "other.png", false},     {"a@1.5.png", "b@1.500.png", true},
  };
  for (const Case& c : cases) {
    // A new folder per case leaves just one possible previous picture; files from earlier cases
    // could otherwise be chosen.
    TempDir dir;
    write_png(dir.path() / c.fresh, first());
    write_png(dir.path() / c.prev, second());
    json reply =
        value("dedup_check_new", {{"dir", dir.path().string()}, {"new_path", (dir.path() / c.fresh).string()}});
    EXPECT_EQ(reply["timeSame"], c.same) << c.fresh << " / " << c.prev;
    EXPECT_EQ(reply["similarity"], 0.0);
  }
}

TEST_F(DedupCommands, CheckNewOfAMissingFolderFails) {
  const std::string missing = (dir_.path() / "missing").string();
  json reply = call("dedup_check_new", {{"dir", missing}, {"new_path", missing + "/a.png"}});
  // Unlike analyze_dir, which answers a missing folder with an empty list, this command reports it
  // as an error carrying the folder's path.
  EXPECT_EQ(reply["error"], json({{"code", "DEDUP.READ_FAILED"},
                                  {"detail", "读取目录失败: No such file or directory (os error 2)"},
                                  {"params", {{"path", missing}}}}));
}

TEST(TimeFromFileName, ReadsTheNumberAfterTheLastAt) {
  struct Case {
    std::string path;
    std::optional<double> time;
  };
  // The extension is cut at the last dot of the file name, so "12.50.png" leaves 12.50, and an "@"
  // in a directory name is ignored. The whole remainder must be a number: a sign or an exponent is
  // accepted, a leading space or a second dot is not. A name that is not valid UTF-8 has no time.
  const std::vector<Case> cases = {
      {"/x/video@12.50.png", 12.5},
      {"a@1@3.25.png", 3.25},
      {"clip@12", 12.0},
      {"clip@.png", std::nullopt},
      {"clip@abc.png", std::nullopt},
      {"clip.png", std::nullopt},
      {"dir@1/clip.png", std::nullopt},
      {"v@-2.5.png", -2.5},
      {"v@+2.5.png", 2.5},
      {"v@1e2.png", 100.0},
      {"v@ 1.png", std::nullopt},
      {"v@1.2.3.png", std::nullopt},
      {"v\xff@1.png", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(time_from_file_name(c.path), c.time) << c.path;
}

}  // namespace
}  // namespace vellicor::testing
