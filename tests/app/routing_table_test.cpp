/*
 * Holds the command routing table to fixed totals, a strict name order and rules that each row
 * must meet, then compares chosen rows in detail and checks lookup by name. Two small helpers turn
 * a row's arguments into one comparable string or find one by key. A command added, removed or
 * given another kind shows up in the totals, so those numbers change together with the table.
 */
#include "app/routing_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace vellicor {
namespace {

// Keys keep the row's order, so comparing the result checks names, count and order at once; "x"
// and "y" give "x,y", and a row without arguments gives an empty string.
std::string joined_keys(const CommandSpec& spec) {
  std::string out;
  for (const ArgSpec& arg : spec.args) {
    if (!out.empty()) out += ',';
    out.append(arg.key);
  }
  return out;
}

// The pointer refers into the spec's own arguments, so nothing is copied; nullptr means the key is
// absent.
const ArgSpec* find_arg(const CommandSpec& spec, std::string_view key) {
  for (const ArgSpec& arg : spec.args)
    if (arg.key == key) return &arg;
  return nullptr;
}

}  // namespace

TEST(RoutingTable, NamesAreSortedDistinctAndComplete) {
  auto table = routing_table();
  ASSERT_EQ(table.size(), 163u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < table.size(); ++i) {
    names.insert(table[i].name);
    if (i > 0) {
      // Strictly less, so two equal neighbours fail too; a sorted table with no equal neighbours
      // has no duplicates at all.
      EXPECT_LT(table[i - 1].name, table[i].name) << "out of order at " << table[i].name;
    }
  }
  EXPECT_EQ(names.size(), 163u);
}

TEST(RoutingTable, KindTotals) {
  int call = 0, task = 0, inline_ = 0;
  for (const auto& spec : routing_table()) {
    switch (spec.kind) {
      case CommandKind::Call:
        ++call;
        break;
      case CommandKind::Task:
        ++task;
        break;
      case CommandKind::Inline:
        ++inline_;
        break;
    }
  }
  // 50 + 101 + 12 = 163, the row count required above. Changing a command's kind moves two totals;
  // adding a command moves one total and the row count.
  EXPECT_EQ(call, 50);
  EXPECT_EQ(task, 101);
  EXPECT_EQ(inline_, 12);
}

// Properties every entry must have, whatever the command.
TEST(RoutingTable, EntryInvariants) {
  for (const auto& spec : routing_table()) {
    SCOPED_TRACE(std::string(spec.name));
    // The misses in FindCommandIsExact rely on these bounds: its 4-character name falls below them
    // and its 34-character one above.
    EXPECT_GE(spec.name.size(), 7u);
    EXPECT_LE(spec.name.size(), 32u);
    EXPECT_GE(spec.subsystem, 1);
    EXPECT_LE(spec.subsystem, 8);
    // The dispatcher's own bodies all belong to the file-system subsystem.
    if (spec.kind == CommandKind::Inline) {
      // One way only: log_timing is in subsystem 7 as well but is a Call.
      EXPECT_EQ(spec.subsystem, 7);
    }
    std::set<std::string_view> keys;
    for (const ArgSpec& arg : spec.args) {
      EXPECT_TRUE(keys.insert(arg.key).second) << "repeated key " << arg.key;
      // The managed state is never read from the payload.
      EXPECT_NE(arg.key, "state");
      // Keys are snake_case: a camelCase key would never match what the page sends.
      for (char ch : arg.key) {
        EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') << arg.key;
      }
    }
  }
}

TEST(RoutingTable, SpotChecks) {
  // type and presence describe the probed key alone; with an empty probe they are not compared.
  struct Case {
    std::string_view name;
    int subsystem;
    CommandKind kind;
    ManagedState state;
    const char* keys;        // in reading order, comma-separated
    std::string_view probe;  // one key to check more closely; empty when the command reads none
    ArgType type;
    ArgPresence presence;
  };
  using K = CommandKind;
  using S = ManagedState;
  using T = ArgType;
  constexpr auto R = ArgPresence::Required;
  constexpr auto O = ArgPresence::Optional;
  const Case cases[] = {
      {"app_ready", 1, K::Call, S::AppReadyFlag, "", "", T::Json, R},
      {"diag_report", 1, K::Call, S::None, "code,detail", "detail", T::String, O},
      {"archive_case_with_videos", 3, K::Task, S::None, "src_case_dir,dest_case_dir,remove_source", "remove_source",
       T::Bool, R},
      {"doc_draft_save", 3, K::Task, S::CaseDb, "project_id,model,expected_revision", "expected_revision", T::I64, O},
      {"video_file_relocate", 4, K::Task, S::CaseDb,
       "video_id,seq_index,new_path,new_hash,new_size_bytes,new_created_ms,new_modified_ms", "new_modified_ms", T::I64,
       O},
      {"video_set_position", 4, K::Task, S::CaseDb, "video_id,position", "position", T::F64, R},
      {"video_reorder", 4, K::Task, S::CaseDb, "project_id,video_ids", "video_ids", T::StringList, R},
      {"prepare_video_playback", 5, K::Task, S::None, "video_path,ffmpeg_path,cache_dir,resource,webview_hevc",
       "webview_hevc", T::Bool, O},
      {"video_frame", 5, K::Call, S::None, "video_path,time_secs,out_path,ffmpeg_path", "time_secs", T::F64, R},
      {"shot_tags_set", 6, K::Task, S::CaseDb, "shot_id,tag_ids,primary_tag_id", "tag_ids", T::I64List, R},
      {"shot_set_watermarks", 6, K::Task, S::CaseDb, "rel_path,wm_fixed,wm_applied", "wm_fixed", T::Json, O},
      {"shot_annotation_save", 6, K::Task, S::CaseDb, "shot_id,items", "items", T::Json, R},
      {"tag_update", 6, K::Task, S::CaseDb, "id,name,name_long,color,shortcut,sort_order", "name", T::String, O},
      {"open_viewer_window", 6, K::Task, S::None, "project_id,shot_id,title", "shot_id", T::I64, R},
      {"viewer_target", 6, K::Task, S::None, "", "", T::Json, R},
      {"shot_write_target", 7, K::Inline, S::CaseDb, "dir,name", "name", T::String, R},
      {"save_screenshot", 7, K::Inline, S::None, "dir,name,src_path", "src_path", T::Path, R},
      {"file_times", 7, K::Inline, S::None, "paths", "paths", T::PathList, R},
      {"log_timing", 7, K::Call, S::None, "label,ms", "ms", T::F64, R},
      {"compress_docx", 8, K::Task, S::None, "path,out_path,format,quality,resolution_pct", "quality", T::U8, R},
      {"rebuild_docx", 8, K::Task, S::None, "path,out_path,start_page", "start_page", T::U32, R},
      {"capture_region", 8, K::Call, S::None, "x,y,width,height", "y", T::I32, R},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const CommandSpec* spec = find_command(c.name);
    // ASSERT leaves the whole test at the first missing name, since the checks below dereference
    // the pointer.
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->subsystem, c.subsystem);
    EXPECT_EQ(spec->kind, c.kind);
    EXPECT_EQ(spec->state, c.state);
    EXPECT_EQ(joined_keys(*spec), c.keys);
    if (c.probe.empty()) continue;
    const ArgSpec* arg = find_arg(*spec, c.probe);
    ASSERT_NE(arg, nullptr);
    EXPECT_EQ(arg->type, c.type);
    EXPECT_EQ(arg->presence, c.presence);
  }
}

TEST(RoutingTable, FindCommandReturnsTheTableEntryForEveryName) {
  for (const auto& spec : routing_table()) {
    // A copy, so that a match cannot rest on pointer identity of the literal.
    const std::string name(spec.name);
    // Addresses are compared: the lookup must return the table's own row, and routing_table() must
    // give the same rows on each call.
    EXPECT_EQ(find_command(name), &spec) << name;
  }
}

TEST(RoutingTable, FindCommandIsExact) {
  using namespace std::string_view_literals;
  // The sv suffix matters for "tag_list\0", which has nine characters: without it the view would
  // stop at the NUL and name a real command. The two seven-letter names at the end have the
  // shortest permitted length, so length alone cannot rule them out.
  const std::string_view misses[] = {
      "",
      "Tag_list",
      "TAG_LIST",
      "tag_List",
      "tag_list ",
      " tag_list",
      "tag_lis",
      "tag_lists",
      "tagList",
      "tag_list\0"sv,
      "shot",                                // shorter than any name
      "project_save_watermark_templates_x",  // longer than any name
      "project_save_watermark_templatez",    // longest length, last byte differs
      "zzzzzzz",                             // sorts after every name
      "aaaaaaa",                             // sorts before every name
  };
  for (std::string_view name : misses) EXPECT_EQ(find_command(name), nullptr) << '"' << name << '"';
  // Shows that the near misses above differ from a name that really exists.
  ASSERT_NE(find_command("tag_list"), nullptr);
  EXPECT_EQ(find_command("tag_list")->name, "tag_list");
}

}  // namespace vellicor
