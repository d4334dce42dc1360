// A path holding a NUL byte would act on the text before the NUL: "keep\0.bak"
// on "keep". Every command that takes a path refuses it with its own failure
// (or answers as for a path that names nothing), and the files around it
// stay exactly as they were.
#include <set>

#include "app/routing_table.h"
#include "bad_input/bad_input_fixture.h"
#include "commands/docx/docx_fixture.h"

namespace vellicor::testing {
namespace {

using namespace std::string_literals;

// One call and the reply it must get. The key in expected picks the comparison in check(): "value"
// and "text" fix the whole reply, while "code" looks only at the error code and leaves detail and
// params open.
struct Row {
  std::string command;
  json args;
  json expected;  // {"code": C} for an AppError, {"text": T} for a plain failure, {"value": V} for an answer
};

// Lays out files whose names are the parts before the NUL, so a command that cut the path there
// would find something to delete, overwrite or read, and the reply or the snapshot would show it.
// GoogleTest builds a new fixture for each test, so no test sees another's changes.
class NulPaths : public BadInputTest {
 protected:
  NulPaths() {
    write(area() / "keep", "keep");
    write(area() / "img.png", tiny_png());
    write(area() / "d1" / "inner.docx", "inner");
    // A real document with two captioned pictures, unlike inner.docx above, which holds plain
    // text.
    write_zip(area() / "doc.docx", picture_docx(numbered_pngs(2), PictureDocOptions{.captions = true}));
  }
  std::string at(const std::string& name) const { return (area() / name).string(); }
  // An existing file and folder, each followed by a NUL and more text.
  std::string file_nul() const { return at("keep") + "\0.bak"s; }
  // The s suffix keeps what follows the NUL: "\0/other"s adds 7 bytes, while the same literal
  // without it would be taken as a C string and add none.
  std::string dir_nul() const { return at("d1") + "\0/other"s; }
  // The part before the NUL is a readable picture, so a failed read cannot be put down to bad
  // image data.
  std::string png_nul() const { return at("img.png") + "\0.x"s; }
  // Nothing named fresh exists, which suits destinations: a command that cut the path would create
  // it, and the snapshot would gain an entry.
  std::string fresh_nul() const { return at("fresh") + "\0x"s; }
  // A readable picture-table document, so that a command that acted on the
  // text before the NUL would succeed.
  std::string docx_nul() const { return at("doc.docx") + "\0.bak"s; }

  // The table of hostile calls. case_dir is the open case; docx_temp a name
  // docx_temp_path gave; no_ffmpeg_override what probe_ffmpeg answers
  // without an override.
  std::vector<Row> rows(const std::string& case_dir, const std::string& docx_temp,
                        const json& no_ffmpeg_override) const;

  // Sends the row and checks its answer, and that nothing below area changed.
  void check(const Row& row, const std::map<std::string, std::string>& before) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the strict default would
    // throw while the trace text is built.
    SCOPED_TRACE(row.command + " " + row.args.dump(-1, ' ', false, json::error_handler_t::replace));
    const json reply = call(row.command, row.args);
    if (row.expected.contains("value")) {
      EXPECT_EQ(reply, json({{"ok", true}, {"value", row.expected["value"]}}));
    } else if (row.expected.contains("text")) {
      EXPECT_EQ(reply, json({{"ok", false}, {"error", row.expected["text"]}}));
    } else {
      EXPECT_EQ(reply["ok"], false) << reply.dump();
      // The error may be a plain string, on which value() would throw. Such a reply becomes null
      // instead, differs from the expected code and fails with the reply printed.
      EXPECT_EQ(reply["error"].is_object() ? reply["error"].value("code", json()) : json(), row.expected["code"])
          << reply.dump();
    }
    // Compares names and contents, so a created, deleted or altered file all count. The rows share
    // one earlier snapshot: once a command changes something, the rows after it fail too, and the
    // first failure is the one to look at.
    EXPECT_EQ(snapshot(area()), before);
  }
};

// Opening a case runs before any case is open.
Row case_open_row(const std::string& case_dir) {
  // In the test that sends this row, case_dir does not exist yet, so a case created from the part
  // before the NUL would appear in the snapshot.
  return {"case_open", {{"path", case_dir + "\0x"s}}, {{"code", "DB.OPEN_FAILED"}}};
}

// Only builds data and sends nothing, so it can also be called just to read the command names.
// Commands such as move_file have one row for each path they take, with the other path left
// usable, so that the failure points at the path with the NUL. A new command that takes a path
// needs its row here.
std::vector<Row> NulPaths::rows(const std::string& case_dir, const std::string& docx_temp,
                                const json& no_ffmpeg_override) const {
  const std::string ffmpeg = "/usr/bin/ffmpeg";
  auto code = [](const char* c) { return json{{"code", c}}; };
  auto text = [](const std::string& t) { return json{{"text", t}}; };
  // answer(nullptr) still makes a "value" key, holding null, so check() compares the whole reply
  // and does not fall through to the code branch.
  auto answer = [](json v) { return json{{"value", std::move(v)}}; };
  const json compress = {{"format", "jpeg"}, {"quality", 80}, {"resolution_pct", 50}};
  // args is a copy, so the shared options stay as they are for the next row. On equal keys
  // update() would let the options win, but path and out_path are not among them.
  auto with = [](json args, const json& more) {
    args.update(more);
    return args;
  };
  // Rows are sent in this order against one open case. The docx rows share docx_temp: append and
  // abort get it with a NUL added, finish gets it whole and has the NUL in out_path instead. The
  // two messages that give a position count bytes from 0, so the NUL is at case_dir.size(): after
  // a folder path of 20 bytes, 0 to 19, it is at 20.
  return {
      {"remove_file", {{"path", file_nul()}}, code("FILE.REMOVE_FAILED")},
      {"remove_dir", {{"path", dir_nul()}}, code("DIR.REMOVE_FAILED")},
      {"move_file", {{"src", file_nul()}, {"dst", at("moved")}}, code("FILE.MOVE_FAILED")},
      {"move_file", {{"src", at("keep")}, {"dst", fresh_nul()}}, code("FILE.MOVE_FAILED")},
      {"create_dir", {{"path", fresh_nul()}}, code("DIR.CREATE_FAILED")},
      {"check_dir_writable", {{"path", fresh_nul()}}, code("DIR.CREATE_FAILED")},
      {"save_bytes", {{"path", file_nul()}, {"data_b64", "eA=="}}, code("FILE.WRITE_FAILED")},
      {"read_image", {{"path", png_nul()}}, code("FILE.READ_FAILED")},
      {"is_file", {{"path", file_nul()}}, answer(false)},
      {"file_exists", {{"path", file_nul()}}, answer(false)},
      {"file_times", {{"paths", {file_nul()}}}, answer(json::object())},
      {"save_screenshot",
       {{"dir", fresh_nul()}, {"name", "a.png"}, {"src_path", at("img.png")}},
       code("DIR.CREATE_FAILED")},
      {"save_screenshot",
       {{"dir", at("d1")}, {"name", "keep\0.png"s}, {"src_path", at("img.png")}},
       code("FILE.BAD_NAME")},
      {"save_screenshot", {{"dir", at("d1")}, {"name", "a.png"}, {"src_path", png_nul()}}, code("FILE.WRITE_FAILED")},
      {"copy_file_to_dir", {{"src", png_nul()}, {"dir", at("d1")}}, code("FILE.NOT_FOUND")},
      {"copy_file_to_dir", {{"src", at("img.png")}, {"dir", fresh_nul()}}, code("DIR.CREATE_FAILED")},
      {"copy_video_into_case", {{"src", file_nul()}, {"case_dir", case_dir}}, code("FILE.NOT_FOUND")},
      {"copy_video_into_case", {{"src", at("keep")}, {"case_dir", fresh_nul()}}, code("DIR.CREATE_FAILED")},
      {"copy_dir_recursive", {{"src", dir_nul()}, {"dst", at("copy")}}, code("FILE.COPY_FAILED")},
      {"copy_dir_recursive", {{"src", at("d1")}, {"dst", fresh_nul()}}, code("FILE.COPY_FAILED")},
      {"case_stats", {{"case_dir", dir_nul()}}, answer({{"videos", 0}, {"shots", 0}, {"tags", 0}, {"exports", 0}})},
      {"shot_write_target", {{"dir", case_dir + "/raw\0x"s}, {"name", "a.png"}}, code("DIR.CREATE_FAILED")},
      {"shot_write_target", {{"dir", case_dir}, {"name", "a\0.png"s}}, code("FILE.BAD_NAME")},
      {"docx_append", {{"docx_path", docx_temp + "\0x"s}, {"data_b64", "eA=="}}, code("FILE.BAD_PATH")},
      {"docx_finish", {{"docx_path", docx_temp}, {"out_path", file_nul()}}, code("FILE.MOVE_FAILED")},
      {"docx_abort", {{"docx_path", docx_temp + "\0x"s}}, code("FILE.BAD_PATH")},
      {"list_images", {{"dir", dir_nul()}}, answer(json::array())},
      {"list_screenshot_dirs", {{"root", dir_nul()}}, answer(json::array())},
      {"list_generated_files", {{"dir", dir_nul()}}, answer(json::array())},
      {"open_file", {{"path", file_nul()}}, code("SYS.OPEN_FAILED")},
      {"open_in_folder", {{"path", file_nul()}}, code("SYS.OPEN_FAILED")},
      {"open_url", {{"url", "https://example.com/\0x"s}}, code("INPUT.BAD_URL")},
      {"trash_file", {{"path", file_nul()}}, code("FILE.TRASH_FAILED")},
      {"set_last_output_dir", {{"path", dir_nul()}}, code("FILE.WRITE_FAILED")},
      {"grant_readonly_bookmark", {{"path", file_nul()}}, text("file name contained an unexpected NUL byte")},
      {"archive_case_with_videos",
       {{"src_case_dir", dir_nul()}, {"dest_case_dir", at("archive")}, {"remove_source", true}},
       code("CASE.ARCHIVE_FAILED")},
      {"archive_case_with_videos",
       {{"src_case_dir", case_dir}, {"dest_case_dir", fresh_nul()}, {"remove_source", true}},
       code("CASE.ARCHIVE_FAILED")},
      {"case_scan", {{"root", dir_nul()}}, answer(json::array())},
      {"hash_video", {{"path", file_nul()}}, code("VIDEO.HASH_FAILED")},
      {"video_meta", {{"path", file_nul()}, {"ffmpeg_path", ffmpeg}}, code("VIDEO.NOT_FOUND")},
      {"video_frame",
       {{"video_path", file_nul()}, {"out_path", at("frame.png")}, {"ffmpeg_path", ffmpeg}, {"time_secs", 0}},
       code("VIDEO.FRAME_FAILED")},
      {"video_frame",
       {{"video_path", at("keep")}, {"out_path", file_nul()}, {"ffmpeg_path", ffmpeg}, {"time_secs", 0}},
       code("VIDEO.FRAME_FAILED")},
      {"video_frame_path",
       {{"video_path", file_nul()}, {"ffmpeg_path", ffmpeg}, {"time_secs", 0}},
       code("VIDEO.FRAME_FAILED")},
      {"prepare_video_playback", {{"video_path", file_nul()}, {"ffmpeg_path", ffmpeg}}, code("VIDEO.NOT_FOUND")},
      {"prepare_video_playback",
       {{"video_path", at("keep")}, {"ffmpeg_path", ffmpeg}, {"cache_dir", dir_nul()}},
       code("VIDEO.CACHE_DIR_FAILED")},
      {"find_transcode_cache", {{"cache_dir", dir_nul()}, {"video_path", at("keep")}}, answer(nullptr)},
      {"remove_transcode_caches", {{"cache_dir", dir_nul()}, {"video_path", at("keep")}}, answer(0)},
      {"compress_image",
       {{"path", png_nul()}, {"format", "jpeg"}, {"quality", 80}, {"max_width", 0}, {"out_dir", at("d1")}},
       code("COMPRESS.READ_FAILED")},
      {"compress_image",
       {{"path", at("img.png")}, {"format", "jpeg"}, {"quality", 80}, {"max_width", 0}, {"out_dir", dir_nul()}},
       code("DIR.CREATE_FAILED")},
      {"analyze_dir", {{"dir", dir_nul()}}, code("DEDUP.READ_FAILED")},
      {"dedup_check_new", {{"dir", dir_nul()}, {"new_path", at("img.png")}}, code("DEDUP.READ_FAILED")},
      {"inspect_docx", {{"path", file_nul()}}, code("DOCX.OPEN_FAILED")},
      {"rebuild_docx",
       {{"path", file_nul()}, {"out_path", at("out.docx")}, {"start_page", 1}},
       code("DOCX.OPEN_FAILED")},
      {"video_file_relocate",
       {{"video_id", "v"}, {"seq_index", 0}, {"new_path", file_nul()}, {"new_hash", "h"}, {"new_size_bytes", 4}},
       code("DB.SAVE_FAILED")},
      {"video_file_set_transcoded",
       {{"video_id", "v"}, {"seq_index", 0}, {"transcoded_path", file_nul()}},
       code("DB.SAVE_FAILED")},
      {"shot_set_thumb", {{"rel_path", "a.png"}, {"thumb_rel_path", "t\0.png"s}}, code("DB.SAVE_FAILED")},
      {"shot_set_voice", {{"rel_path", "a.png"}, {"voice_rel_path", "v\0.m4a"s}}, code("DB.SAVE_FAILED")},
      {"case_validate", {{"case_dir", case_dir + "\0x"s}}, code("DB.NOT_A_CASE_DB")},
      {"case_copy_setting", {{"case_dir", case_dir + "\0x"s}}, code("DB.READ_FAILED")},
      {"case_fix_video_paths",
       {{"case_dir", case_dir + "\0x"s}, {"force", true}},
       text("打开案件库失败: nul byte found in provided data at position: " + std::to_string(case_dir.size()))},
      {"list_case_videos",
       {{"case_dir", case_dir + "\0x"s}},
       text("打开案件库失败: nul byte found in provided data at position: " + std::to_string(case_dir.size()))},
      {"merge_docx",
       {{"paths", {file_nul(), file_nul()}},
        {"out_path", at("merged.docx")},
        {"use_first_header", true},
        {"restart_page_num", false}},
       code("UNKNOWN")},
      {"probe_playback", {{"video_path", file_nul()}, {"ffmpeg_path", ffmpeg}}, answer({{"kind", "transcode"}})},
      {"video_file_id_by_path", {{"path", file_nul()}}, answer(nullptr)},
      {"forget_readonly_bookmark", {{"path", file_nul()}}, answer(nullptr)},
      {"compare_images", {{"a", png_nul()}, {"b", at("img.png")}}, code("DEDUP.DECODE_FAILED")},
      {"compare_images", {{"a", at("img.png")}, {"b", png_nul()}}, code("DEDUP.DECODE_FAILED")},
      {"compress_docx", with({{"path", docx_nul()}, {"out_path", at("small.docx")}}, compress),
       code("DOCX.OPEN_FAILED")},
      {"compress_docx", with({{"path", at("doc.docx")}, {"out_path", at("doc.docx") + "\0x"s}}, compress),
       code("DOCX.WRITE_FAILED")},
      {"extract_docx_images", {{"path", docx_nul()}}, code("DOCX.OPEN_FAILED")},
      {"extract_docx_images_named", {{"path", docx_nul()}}, code("DOCX.OPEN_FAILED")},
      {"extract_docx_images_to", {{"path", docx_nul()}, {"out_dir", at("pictures")}}, code("DOCX.OPEN_FAILED")},
      {"extract_docx_images_to", {{"path", at("doc.docx")}, {"out_dir", dir_nul()}}, code("DIR.CREATE_FAILED")},
      {"video_frame_b64",
       {{"video_path", file_nul()}, {"ffmpeg_path", ffmpeg}, {"time_secs", 0}},
       code("VIDEO.FRAME_FAILED")},
      {"probe_ffmpeg", {{"override_path", ffmpeg + "\0x"s}}, answer(no_ffmpeg_override)},
      {"shot_remove", {{"rel_path", "a\0.png"s}}, answer(nullptr)},
      {"shot_remove_image_set", {{"rel_path", "a\0.png"s}}, answer(false)},
      {"shot_set_watermarks", {{"rel_path", "a\0.png"s}, {"wm_fixed", true}}, code("DB.SAVE_FAILED")},
  };
}

// The order matters: the refused case_open goes first against its own snapshot, then the case is
// really opened, then the names and answers that the rows need are fetched, and only then is the
// snapshot taken that the table is held to.
TEST_F(NulPaths, EveryPathTakingCommandRefusesItAndTouchesNothing) {
  const std::string case_dir = at("case");
  check(case_open_row(case_dir), snapshot(area()));
  // ASSERT, because the table's expected answers assume an open case.
  ASSERT_EQ(call("case_open", {{"path", case_dir}})["ok"], true);
  // A name the program itself gave, so in the docx_finish row only out_path is at fault.
  const std::string docx_temp = value("docx_temp_path", json::object()).get<std::string>();
  // Depends on what is installed on the machine, so it is recorded here and not written into the
  // table. An override with a NUL must give the same answer as no override.
  const json no_override = value("probe_ffmpeg", {{"override_path", nullptr}});
  // Taken after the opening, which adds the case's own files below area.
  const auto before = snapshot(area());

  for (const Row& row : rows(case_dir, docx_temp, no_override)) check(row, before);
  // Both services record a call and report success, so empty lists show that the refusal came
  // before the desktop was asked to open or trash anything.
  EXPECT_TRUE(launcher_.calls.empty());
  EXPECT_TRUE(trash_.trashed.empty());
}

// The table above grows with the commands: one whose arguments name a file or
// folder (a Path in its routing-table row) must have a row.
TEST_F(NulPaths, EveryCommandThatTakesAPathHasARow) {
  // Nothing is sent here; only the command names are read, so the arguments can be anything.
  std::set<std::string> covered = {case_open_row("c").command};
  for (const Row& row : rows("c", "t", nullptr)) covered.insert(row.command);
  for (const CommandSpec& spec : routing_table()) {
    // Checked in one direction: a row for a command that takes_path() does not pick is allowed.
    // The name is copied into a std::string because the set holds strings and has no lookup by
    // string_view.
    if (takes_path(spec)) EXPECT_TRUE(covered.count(std::string(spec.name))) << spec.name << " has no hostile-path row";
  }
}

// The refusal names the path as sent and says why.
TEST_F(NulPaths, TheRefusalCarriesThePathAndTheReason) {
  // The whole reply is compared, so params must return the path with its NUL and the text after
  // it; a path cut to "keep" would not be equal.
  EXPECT_EQ(call("remove_file", {{"path", file_nul()}}),
            json({{"ok", false},
                  {"error",
                   {{"code", "FILE.REMOVE_FAILED"},
                    {"detail", "file name contained an unexpected NUL byte"},
                    {"params", {{"path", file_nul()}}}}}}));
  // read() gives an empty string for a missing file, so this fails if the file was removed as well
  // as if it was changed.
  EXPECT_EQ(read(area() / "keep"), "keep");
}

}  // namespace
}  // namespace vellicor::testing
