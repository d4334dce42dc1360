/*
 * Binds seven command names to the functions that do the document work. Three handlers, for
 * inspecting and for the two extractions that answer with picture data, call their function
 * directly. The other four read their arguments first, pack them into a closure and hand it to
 * run_task, which runs it through run_framed on the runtime's blocking pool.
 */
#include "commands/docx/docx_commands.h"

#include "app/task_frame.h"
#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_extract.h"
#include "commands/docx/docx_inspect.h"
#include "commands/docx/docx_merge.h"
#include "commands/docx/docx_rebuild.h"

namespace vellicor {

namespace {

// The document commands have no time limit; only the failure of the task
// itself is worded per command.
FrameTexts task_texts(const char* phrase) { return FrameTexts{"DOCX.TIMEOUT", "", "DOCX.TASK_PANIC", phrase}; }

Reply run_task(CommandCall& c, const char* phrase, std::function<Result<json>()> work) {
  return Reply::from(run_framed<json>(std::move(work), std::nullopt, task_texts(phrase), c.ctx().runtime->blocking()));
}

}  // namespace

void register_docx_commands(CommandRegistry& r) {
  r.add("inspect_docx", [](CommandCall& c) { return Reply::from(inspect_docx(c.str("path"))); });
  r.add("compress_docx", [](CommandCall& c) {
    // The last field, threads, is 0, so this command sets no worker limit of its own;
    // compress_docx clamps quality and resolution_pct.
    CompressRequest request{c.str("path"),
                            c.str("out_path"),
                            c.str("format"),
                            static_cast<std::uint32_t>(c.u64("quality")),
                            static_cast<std::uint32_t>(c.u64("resolution_pct")),
                            0};
    // The closure owns a copy of the request and does not touch c, so the work does not depend on
    // the call object while it runs on the pool.
    return run_task(c, "文档压缩任务异常", [request] { return compress_docx(request); });
  });
  r.add("extract_docx_images", [](CommandCall& c) { return Reply::from(extract_docx_images(c.str("path"))); });
  r.add("extract_docx_images_named",
        [](CommandCall& c) { return Reply::from(extract_docx_images_named(c.str("path"))); });
  r.add("extract_docx_images_to", [](CommandCall& c) {
    return run_task(c, "提取图片任务异常",
                    [path = c.str("path"), out = c.str("out_dir")] { return extract_docx_images_to(path, out); });
  });
  r.add("merge_docx", [](CommandCall& c) {
    MergeOptions options{c.flag("use_first_header"), c.flag("restart_page_num")};
    return run_task(c, "文档合并任务异常", [paths = c.str_list("paths"), out = c.str("out_path"), options] {
      return merge_docx(paths, out, options);
    });
  });
  r.add("rebuild_docx", [](CommandCall& c) {
    return run_task(c, "文档重排任务异常", [path = c.str("path"), out = c.str("out_path"), page = c.u64("start_page")] {
      return rebuild_docx(path, out, static_cast<std::uint32_t>(page));
    });
  });
}

}  // namespace vellicor
