/*
 * Binds the command names the page calls to the functions that do the work. Each handler reads its
 * arguments from the CommandCall, adds folders, limits or the case database from the application
 * context where needed, and wraps the outcome in a Reply. Functions that can fail go through
 * Reply::from, while plain values go through Reply::ok. The copies into a case, the recursive
 * folder copy and the listing of generated files run through run_framed on the blocking runtime;
 * the other handlers do their work directly.
 */
#include "commands/files/files_commands.h"

#include "app/stderr_line.h"
#include "app/task_frame.h"
#include "commands/files/case_copies.h"
#include "commands/files/case_stats.h"
#include "commands/files/case_writes.h"
#include "commands/files/dir_listings.h"
#include "commands/files/docx_stream.h"
#include "commands/files/file_commands.h"
#include "commands/files/generated_files.h"
#include "commands/files/history_files.h"
#include "commands/files/output_dir.h"
#include "commands/files/shell_commands.h"
#include "platform/paths.h"

namespace vellicor {

namespace {

const FrameTexts kCopyVideoTexts{"FILE.TIMEOUT", "复制视频超时", "FILE.TASK_PANIC", "复制任务异常"};
const FrameTexts kCopyDirTexts{"FILE.TIMEOUT", "复制目录超时", "FILE.TASK_PANIC", "复制任务异常"};
const FrameTexts kListTexts{"FILE.TIMEOUT", "", "FILE.TASK_PANIC", "列表生成文件任务异常"};

// One row ties a history tool to the names of its load and save commands. register_histories walks
// the table, so a new row is enough to register both. The names are string literals, so the
// pointers stay valid for the whole run.
struct HistoryCommands {
  HistoryTool tool;
  const char* get;
  const char* save;
};

constexpr HistoryCommands kHistories[] = {
    {HistoryTool::Rebuild, "get_rebuild_history", "save_rebuild_history"},
    {HistoryTool::Merge, "get_merge_history", "save_merge_history"},
    {HistoryTool::Compress, "get_compress_history", "save_compress_history"},
    {HistoryTool::GenDocx, "get_gen_docx_history", "save_gen_docx_history"},
    {HistoryTool::Extract, "get_extract_history", "save_extract_history"},
};

// A document is built over several calls that share no state here: the page sends docx_path back
// each time, and each step is given the same temp folder to work with.
void register_docx_stream(CommandRegistry& r) {
  r.add("docx_temp_path", [](CommandCall& c) { return Reply::from(docx_temp_path(c.ctx().paths.temp)); });
  r.add("docx_append", [](CommandCall& c) {
    return Reply::from(docx_append(c.ctx().paths.temp, c.str("docx_path"), c.str("data_b64")));
  });
  r.add("docx_finish", [](CommandCall& c) {
    return Reply::from(docx_finish(c.ctx().paths.temp, c.str("docx_path"), c.str("out_path")));
  });
  r.add("docx_abort", [](CommandCall& c) { return Reply::from(docx_abort(c.ctx().paths.temp, c.str("docx_path"))); });
}

// These handlers differ in what they take from the context: the target lookup gets the case
// database, the screenshot save the temp folder and the statistics the application data folder,
// while copy_file_to_dir works from its arguments alone.
void register_case_writes(CommandRegistry& r) {
  r.add("shot_write_target",
        [](CommandCall& c) { return Reply::from(shot_write_target(c.ctx().case_db, c.str("dir"), c.str("name"))); });
  r.add("save_screenshot", [](CommandCall& c) {
    return Reply::from(save_screenshot(c.ctx().paths.temp, c.str("dir"), c.str("name"), c.str("src_path")));
  });
  r.add("copy_file_to_dir", [](CommandCall& c) { return Reply::from(copy_file_to_dir(c.str("src"), c.str("dir"))); });
  r.add("case_stats", [](CommandCall& c) { return Reply::ok(case_stats(c.str("case_dir"), c.ctx().paths.app_data)); });
}

void register_copies(CommandRegistry& r) {
  r.add("copy_video_into_case", [](CommandCall& c) {
    AppContext& ctx = c.ctx();
    // The arguments are read into the closure's own captures before the task starts, so the copy
    // itself needs neither the CommandCall nor the context.
    return Reply::from(run_framed<std::string>(
        [src = c.str("src"), case_dir = c.str("case_dir")] { return copy_video_into_case(src, case_dir); },
        ctx.limits.copy_into_case, kCopyVideoTexts, ctx.runtime->blocking()));
  });
  r.add("copy_dir_recursive", [](CommandCall& c) {
    AppContext& ctx = c.ctx();
    // Uses the same time limit as the video copy, but its own texts, so a timeout names the folder
    // copy.
    return Reply::from(
        run_framed<json>([src = c.str("src"), dst = c.str("dst")] { return copy_dir_recursive(src, dst); },
                         ctx.limits.copy_into_case, kCopyDirTexts, ctx.runtime->blocking()));
  });
  r.add("list_generated_files", [](CommandCall& c) {
    // std::nullopt stands where the two copies pass their time limit: the listing is given none.
    return Reply::from(run_framed<json>([dir = c.str("dir")] { return list_generated_files(dir); }, std::nullopt,
                                        kListTexts, c.ctx().runtime->blocking()));
  });
}

// The handlers outlive this call, so they capture s by value. That copies only two pointers: the
// launcher and the trash must be set, and must live as long as these commands can be called.
void register_shell(CommandRegistry& r, FileServices s) {
  r.add("open_in_folder", [s](CommandCall& c) { return Reply::from(open_in_folder(*s.launcher, c.str("path"))); });
  r.add("open_file", [s](CommandCall& c) { return Reply::from(open_file(*s.launcher, c.str("path"))); });
  r.add("open_url", [s](CommandCall& c) { return Reply::from(open_url(*s.launcher, c.str("url"))); });
  r.add("trash_file", [s](CommandCall& c) { return Reply::from(trash_file(*s.trash, c.str("path"))); });
  r.add("open_devtools", [](CommandCall&) { return Reply::ok(); });
}

// is_file, file_exists and file_times have no failure to report and reply with their value
// directly. The rest return a Status or a Result, whose error Reply::from passes on.
void register_file_ops(CommandRegistry& r) {
  r.add("remove_file", [](CommandCall& c) { return Reply::from(remove_file(c.str("path"))); });
  r.add("remove_dir", [](CommandCall& c) { return Reply::from(remove_dir(c.str("path"))); });
  r.add("move_file", [](CommandCall& c) { return Reply::from(move_file(c.str("src"), c.str("dst"))); });
  r.add("create_dir", [](CommandCall& c) { return Reply::from(create_dir(c.str("path"))); });
  r.add("is_file", [](CommandCall& c) { return Reply::ok(is_file(c.str("path"))); });
  r.add("file_exists", [](CommandCall& c) { return Reply::ok(file_exists(c.str("path"))); });
  r.add("file_times", [](CommandCall& c) { return Reply::ok(file_times(c.str_list("paths"))); });
  r.add("temp_file_path",
        [](CommandCall& c) { return Reply::from(temp_file_path(c.ctx().paths.temp, c.str("name"))); });
  r.add("save_bytes", [](CommandCall& c) { return Reply::from(save_bytes(c.str("path"), c.str("data_b64"))); });
  r.add("read_image", [](CommandCall& c) { return Reply::from(read_image(c.str("path"))); });
  r.add("check_dir_writable", [](CommandCall& c) { return Reply::from(check_dir_writable(c.str("path"))); });
  r.add("dev_log", [](CommandCall&) { return Reply::ok(); });
  r.add("log_timing", [](CommandCall& c) {
    // timing_line only builds the text; the output happens here.
    write_stderr_line(timing_line(c.str("label"), c.f64("ms")));
    return Reply::ok();
  });
  r.add("list_screenshot_dirs", [](CommandCall& c) { return Reply::from(list_screenshot_dirs(c.str("root"))); });
  r.add("list_images", [](CommandCall& c) { return Reply::from(list_images(c.str("dir"))); });
}

void register_output_dir(CommandRegistry& r) {
  r.add("default_output_dir", [](CommandCall& c) {
    // The documents folder is looked up on each call, while the other two folders come from the
    // context.
    return Reply::from(default_output_dir(c.ctx().paths.app_data, documents_dir(), c.ctx().paths.home));
  });
  r.add("set_last_output_dir",
        [](CommandCall& c) { return Reply::from(set_last_output_dir(c.ctx().paths.app_data, c.str("path"))); });
}

void register_histories(CommandRegistry& r) {
  for (const HistoryCommands& h : kHistories) {
    // The tool is copied out of the row so that both handlers capture a plain value instead of the
    // loop's reference.
    HistoryTool tool = h.tool;
    r.add(h.get, [tool](CommandCall& c) { return Reply::from(load_history(tool, c.ctx().paths.app_data)); });
    r.add(h.save, [tool](CommandCall& c) {
      // The records are checked before anything is saved. If they do not parse, the reply rejects
      // the "records" argument and save_history is not called, so a bad request cannot replace the
      // stored history.
      auto records = read_history_records(tool, c.value("records"));
      if (!records.ok()) return c.reject_arg("records", records.error());
      return Reply::from(save_history(tool, c.ctx().paths.app_data, records.value()));
    });
  }
}

}  // namespace

// FileServices holds addresses only and owns neither service.
FileServices system_file_services() { return FileServices{&system_launcher(), &system_trash()}; }

// Only the shell group needs the desktop services. No command name appears in two groups, so a new
// command must keep its name distinct from those in the other groups too.
void register_files_commands(CommandRegistry& registry, FileServices services) {
  register_docx_stream(registry);
  register_case_writes(registry);
  register_copies(registry);
  register_shell(registry, services);
  register_file_ops(registry);
  register_output_dir(registry);
  register_histories(registry);
}

}  // namespace vellicor
