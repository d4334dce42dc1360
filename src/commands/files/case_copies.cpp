/*
 * Copies one video or a whole folder tree, reporting failures as text inside the tree helpers and
 * as coded errors at the outer functions. copy_dir_recursive goes through copy_dir_preflight,
 * which compares resolved source and target paths before copy_dir_tree writes anything. The tree
 * copy calls itself for each subfolder and adds the returned counters to its own. Nothing is
 * rolled back when it fails partway.
 */
#include "commands/files/case_copies.h"

#include <sys/stat.h>

#include "app/app_error.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

// The top folder is depth 0, so depth 64 is still copied and 65 is refused.
constexpr int kDeepestCopy = 64;

std::string error_text(const std::error_code& ec) { return os_error_text(errno_of(ec)); }

}  // namespace

Result<CopyCounters, std::string> copy_dir_preflight(const std::string& src, const std::string& dst) {
  // Must precede the stat call, since c_str() would end the path at the first NUL.
  if (has_nul_byte(src) || has_nul_byte(dst)) return err(std::string(kNulPathText));
  struct stat st {};
  if (::stat(src.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return err("源不是目录: " + src);
  std::error_code ec;
  fs::path source = fs::canonical(src, ec);
  if (ec) return err("解析源目录失败: " + error_text(ec));
  // canonical fails for a target that does not exist yet; this is the normal case for a new copy,
  // so ec only skips the comparison.
  fs::path target = fs::canonical(dst, ec);
  if (!ec && target == source) return err("目标目录不能与源目录相同: " + dst);
  fs::path parent = fs::path(dst).parent_path();
  // Catches a missing target whose parent does exist, such as a new folder directly below the
  // source. A bare relative name has an empty parent and is left to the next check.
  if (!parent.empty()) {
    fs::path canonical_parent = fs::canonical(parent, ec);
    if (!ec && path_starts_with(canonical_parent.string(), source.string()))
      return err("目标目录不能位于源目录内: " + dst);
  }
  if (auto resolved = resolve_existing_prefix(dst)) {
    if (*resolved != source && path_starts_with(resolved->string(), source.string()))
      return err("目标目录不能位于源目录内: " + dst);
  }
  return copy_dir_tree(src, dst, 0);
}

Result<CopyCounters, std::string> copy_dir_tree(const fs::path& src, const fs::path& dst, int depth) {
  // Tested before create_dirs, so the folder that is too deep is not created.
  if (depth > kDeepestCopy) return err("目录嵌套过深，中止复制: " + path_text(src));
  if (auto made = create_dirs(dst); !made.ok()) return err("创建目标目录失败: " + os_error_text(made.error()));
  std::error_code ec;
  fs::directory_iterator it(src, ec), end;
  if (ec) return err("读取目录失败: " + error_text(ec));
  CopyCounters total;
  for (; it != end; it.increment(ec)) {
    fs::path name = it->path().filename();
    fs::file_status status = it->symlink_status(ec);
    if (ec) return err("读取条目类型失败: " + error_text(ec));
    // symlink_status looks at the link itself, so links are skipped before the stat below could
    // follow them, and a link to a parent folder cannot cause endless recursion.
    if (fs::is_symlink(status) || name == "案件.db-shm") continue;
    if (fs::is_directory(status)) {
      auto sub = copy_dir_tree(src / name, dst / name, depth + 1);
      // The failure goes up unchanged through all levels, and the counters gathered so far are
      // dropped.
      if (!sub.ok()) return sub;
      total.files += sub->files;
      total.bytes += sub->bytes;
      continue;
    }
    // The size is read before the copy, so bytes adds up source sizes and not bytes written.
    struct stat st {};
    if (::stat((src / name).c_str(), &st) != 0) return err("读取文件信息失败: " + os_error_text(errno));
    if (auto copied = copy_file_keeping_times(src / name, dst / name); !copied.ok())
      return err("复制失败: " + os_error_text(copied.error()));
    ++total.files;
    total.bytes += static_cast<std::uint64_t>(st.st_size);
  }
  // A failed increment turns the iterator into the end iterator, which leaves the loop as a
  // finished listing would. Only ec tells the two apart.
  if (ec) return err("读取目录项失败：" + error_text(ec));
  return total;
}

Result<std::string> copy_video_into_case(const std::string& src, const std::string& case_dir) {
  if (has_nul_byte(src)) return nul_path_error("FILE.NOT_FOUND", "path", src);
  if (has_nul_byte(case_dir)) return nul_path_error("DIR.CREATE_FAILED", "path", case_dir);
  struct stat st {};
  // stat follows links, so a link to a regular file is accepted as the source.
  if (::stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return app_error_with_path("FILE.NOT_FOUND", "源文件不存在: " + src, src);
  fs::path source(src);
  std::string name = source.has_filename() ? path_text(source.filename()) : "视频.bin";
  fs::path folder = fs::path(case_dir) / "videos";
  // The folder has to exist before the copy, and it stays behind if the copy then fails.
  if (auto made = create_dirs(folder); !made.ok())
    return os_failure("DIR.CREATE_FAILED", made.error(), "path", folder.string());
  fs::path target = folder / unique_file_name(folder, name);
  if (auto copied = copy_file_keeping_times(source, target); !copied.ok())
    return os_failure("FILE.COPY_FAILED", copied.error(), "path", target.string());
  return target.string();
}

Result<json> copy_dir_recursive(const std::string& src, const std::string& dst) {
  auto copied = copy_dir_preflight(src, dst);
  // Wraps the helper's message in the one error code this command uses.
  if (!copied.ok()) return app_error_new("FILE.COPY_FAILED", copied.error());
  return json{{"files", copied->files}, {"bytes", copied->bytes}};
}

}  // namespace vellicor
