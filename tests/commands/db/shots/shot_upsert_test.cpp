/*
 * Tests storing a shot through shot_upsert, from the path normalization it relies on to the log
 * lines it leaves behind. A shot is identified by its path relative to the case directory, so an
 * absolute and a relative spelling of one path must reach the same row: the first call inserts it
 * and later ones update it. Some sent fields are ignored in favour of stored or derived values,
 * which the tests reveal by sending recognizable wrong ones. The log is read from disk, separately
 * from the database, so it can be checked after the case is closed.
 */
#include "commands/db/shots/shot_upsert.h"

#include "platform/file_io.h"
#include "shot_command_fixture.h"

namespace vellicor {
namespace {

using testing::ShotCommandTest;
namespace fs = std::filesystem;

// Gives a complete shot, so that a test names just the fields it cares about; entries in extra
// replace the defaults or add optional fields. updatedMs 99 and the empty video fields are values
// the command is expected to replace.
json shot_json(const std::string& rel_path, json extra = json::object()) {
  json shot = {{"id", 0},         {"fileId", 1},     {"relPath", rel_path}, {"name", "n"},        {"timeSecs", 1.5},
               {"createdMs", 0},  {"updatedMs", 99}, {"featured", 0},       {"focusPurpose", ""}, {"focusNote", ""},
               {"videoName", ""}, {"videoId", ""},   {"logicalTime", 0}};
  for (auto& [k, v] : extra.items()) shot[k] = v;
  return shot;
}

class ShotUpsert : public ShotCommandTest {
 protected:
  // A missing log reads as empty and gives no lines. A line counts once its newline is written, so
  // "a\nb" yields just "a".
  std::vector<std::string> log_lines() {
    std::vector<std::string> lines;
    std::string content = read_file_bytes(root_ / "tmp" / kIpcLogName).value_or("");
    for (std::size_t start = 0, nl; (nl = content.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(content.substr(start, nl - start));
    return lines;
  }
};

TEST(NormalizeShotRelPath, MakesPathsInsideTheCaseRelative) {
  struct Case {
    std::string path, dir, want;
  };
  // Separators become forward slashes, an extended-length prefix is dropped, and trailing slashes
  // on the directory do not matter. The directory must match whole path components, so "/cases/ab"
  // is not inside "/cases/a", and letter case has to agree. Paths outside the case stay absolute,
  // while the directory itself becomes an empty string.
  const std::vector<Case> cases = {
      {"/cases/a/p1/raw/x.png", "/cases/a", "p1/raw/x.png"},
      {"/cases/a/p1/raw/x.png", "/cases/a//", "p1/raw/x.png"},
      {"C:\\cases\\a\\p1\\x.png", "C:\\cases\\a\\", "p1/x.png"},
      {"C:/cases/a/p1/x.png", "C:\\cases\\a\\", "p1/x.png"},
      {"\\\\?\\C:\\cases\\a\\p1\\x.png", "C:\\cases\\a", "p1/x.png"},
      {"//?/D:/other/x.png", "C:\\cases\\a", "D:/other/x.png"},
      {"D:\\other\\x.png", "C:\\cases\\a", "D:/other/x.png"},
      {"/cases/a/", "/cases/a", ""},
      {"/cases/ab/x.png", "/cases/a", "/cases/ab/x.png"},
      {"/Cases/a/x.png", "/cases/a", "/Cases/a/x.png"},
      {"p1/x.png", "/cases/a", "p1/x.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_shot_rel_path(c.path, c.dir), c.want) << c.path << " in " << c.dir;
}

TEST_F(ShotUpsert, InsertsThenUpdatesTheRowOfTheSamePath) {
  // The first call sends an absolute path and the second the relative form of it, which must be
  // recognized as the same shot.
  const std::string abs = case_dir_ + "/p1/raw/x.png";
  json first = value("shot_upsert",
                     {{"shot", shot_json(abs, {{"createdMs", 0}, {"thumbRelPath", case_dir_ + "/p1/.thumbs/x.png"}})}});
  EXPECT_EQ(first["relPath"], "p1/raw/x.png");
  EXPECT_EQ(first["thumbRelPath"], "p1/.thumbs/x.png");
  // A createdMs of 0 means not set: the row gets the same time for both stamps, and the 99 sent as
  // updatedMs is discarded.
  EXPECT_EQ(first["createdMs"], first["updatedMs"]);
  EXPECT_NE(first["updatedMs"], 99);
  // The request carried empty strings here, so these values come from the database and not from
  // the caller.
  EXPECT_EQ(first["videoName"], "V");
  EXPECT_EQ(first["videoId"], "v1");
  EXPECT_EQ(first["featured"], 0);

  // Sets by SQL what the upsert must not overwrite. The next request carries featured 0 and empty
  // focus texts, and the stored values have to win.
  exec("UPDATE shots SET featured=1, focus_purpose='证明', focus_note='n'");
  json second =
      value("shot_upsert",
            {{"shot", shot_json("p1/raw/x.png", {{"createdMs", 5}, {"fileId", 2}, {"name", "m"}, {"timeSecs", 3}})}});
  EXPECT_EQ(second["id"], first["id"]);
  // The 5 sent as createdMs is ignored on an update; it would count only for a new row.
  EXPECT_EQ(second["createdMs"], first["createdMs"]);
  EXPECT_EQ(second["fileId"], 2);
  EXPECT_EQ(second["name"], "m");
  // The second request has no thumbnail path, and the update clears the old one instead of keeping
  // it.
  EXPECT_EQ(second["thumbRelPath"], nullptr);
  // Derived for the reply: timeSecs 3 on file 2 gives 13, not the 0 that was sent.
  EXPECT_EQ(second["logicalTime"], 13.0);
  EXPECT_EQ(second["featured"], 1);
  EXPECT_EQ(second["focusPurpose"], "证明");
  EXPECT_EQ(second["focusNote"], "n");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM shots"), 1);
}

TEST_F(ShotUpsert, StoredValues) {
  json shot = value("shot_upsert", {{"shot", shot_json("a.png", {{"createdMs", 7},
                                                                 {"layout", "x"},
                                                                 {"wmFixed",
                                                                  {{"b", 1},
                                                                   {"a",
                                                                    [] {
                                                                      return json::array({1, 2});
                                                                    }()}}},
                                                                 {"thumbRelPath", case_dir_ + "/"},
                                                                 {"voiceRelPath", case_dir_ + "/v.m4a"},
                                                                 {"voiceMs", 1500}})}});
  // A createdMs other than 0 is kept when the row is inserted.
  EXPECT_EQ(shot["createdMs"], 7);
  // Free-form fields are stored as JSON text, so the string keeps its quotes in the column and
  // comes back as x in the reply. Objects keep the key order they were sent in, b before a.
  EXPECT_EQ(text("SELECT layout FROM shots"), "\"x\"");
  EXPECT_EQ(text("SELECT wm_fixed FROM shots"), R"({"b":1,"a":[1,2]})");
  EXPECT_EQ(text("SELECT wm_applied FROM shots"), "<NULL>");
  // The thumbnail path was the case directory itself, which normalizes to an empty string, and
  // that is stored as NULL.
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots"), "<NULL>");
  // Unlike the other two paths, the voice path is not made relative.
  EXPECT_EQ(shot["voiceRelPath"], case_dir_ + "/v.m4a");
  EXPECT_EQ(shot["voiceMs"], 1500);
  EXPECT_EQ(shot["layout"], "x");
}

TEST_F(ShotUpsert, DatabaseRefusalsAndNoOpenCase) {
  // A null time gets through the reading of the arguments and is stopped by the table's NOT NULL
  // constraint. Likewise an unknown file is caught by the foreign key, so both surface as save
  // errors with the database's message in the detail.
  json no_time = call("shot_upsert", {{"shot", shot_json("a.png", {{"timeSecs", nullptr}})}});
  EXPECT_EQ(no_time["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(no_time["error"]["detail"].get<std::string>().find("NOT NULL"), std::string::npos);
  json bad_file = call("shot_upsert", {{"shot", shot_json("a.png", {{"fileId", 99}})}});
  EXPECT_EQ(bad_file["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(bad_file["error"]["detail"].get<std::string>().find("FOREIGN KEY"), std::string::npos);

  close_case();
  EXPECT_EQ(call("shot_upsert", {{"shot", shot_json("/x/a.png")}}),
            error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件"));
}

TEST_F(ShotUpsert, LogsEntryAndExitOfEveryReadableCall) {
  // Neither request can be read as a shot, one for a missing field and one for its type. Both fail
  // before the command starts and so leave no log line.
  json missing = shot_json("a.png");
  missing.erase("videoId");
  EXPECT_EQ(call("shot_upsert", {{"shot", missing}}),
            (json{{"ok", false}, {"error", "invalid args `shot` for command `shot_upsert`: missing field `videoId`"}}));
  EXPECT_EQ(call("shot_upsert", {{"shot", "x"}})["error"],
            "invalid args `shot` for command `shot_upsert`: invalid type: string \"x\", expected struct Shot");
  EXPECT_TRUE(log_lines().empty());

  value("shot_upsert", {{"shot", shot_json("a.png")}});
  close_case();
  // The log does not depend on an open case: this call fails but still writes both its lines,
  // which makes two calls with two lines each.
  call("shot_upsert", {{"shot", shot_json("a.png")}});
  const std::vector<std::string> lines = log_lines();
  ASSERT_EQ(lines.size(), 4u);
  // Accepts "[digits] " followed by the given start, since the stamp itself cannot be predicted.
  // Checking for "] " first keeps the ranges valid on a malformed line.
  auto stamp_then = [](const std::string& line, const std::string& rest) {
    const std::size_t close = line.find("] ");
    return line.starts_with("[") && close != std::string::npos &&
           std::all_of(line.begin() + 1, line.begin() + static_cast<long>(close), ::isdigit) &&
           line.substr(close + 2).starts_with(rest);
  };
  EXPECT_TRUE(stamp_then(lines[0], "shot_upsert enter")) << lines[0];
  EXPECT_TRUE(stamp_then(lines[1], "shot_upsert exit after ")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("ms ok=true")) << lines[1];
  EXPECT_TRUE(stamp_then(lines[2], "shot_upsert enter")) << lines[2];
  EXPECT_TRUE(lines[3].ends_with("ms ok=false")) << lines[3];
}

TEST_F(ShotUpsert, TheLogIsNeverWrittenThroughASymbolicLink) {
  const fs::path target = root_ / "elsewhere.txt";
  // The link points to a file that does not exist. Writing through it would create that file, so
  // its absence afterwards proves the link was not followed.
  fs::create_symlink(target, root_ / "tmp" / kIpcLogName);
  value("shot_upsert", {{"shot", shot_json("a.png")}});
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace vellicor
