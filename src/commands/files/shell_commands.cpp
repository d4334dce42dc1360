/*
 * Checks and tidies what the user wants opened or trashed, then passes it to the Launcher or Trash
 * the caller supplies and turns a failure text into an application error. The two path openers
 * share the tidying and the NUL check, and open_file also asks launch_refusal before anything is
 * started. Links are tested by their scheme, and trashing works out an absolute path first.
 */
#include "commands/files/shell_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "app/app_error.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

std::string tidy_open_path(std::string_view path) {
  std::string_view t = path;
  while (!t.empty() && (t.back() == '/' || t.back() == '\\')) t.remove_suffix(1);
  // Trimming may go too far: "/" becomes empty and "C:\" becomes "C:", so in both cases the
  // untrimmed input is returned.
  if (t.empty() || t.back() == ':') return std::string(path);
  // The size test guards t[2]; in "/C:/x" that byte is the colon.
  if ((t.front() == '\\' || t.front() == '/') && t.size() >= 3 && t[2] == ':') return std::string(t.substr(1));
  return std::string(t);
}

std::optional<std::string> launch_refusal(const fs::path& path) {
  struct stat st {};
  // stat follows links, so a link to a program is judged by its target.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string refusal = "拒绝打开可执行文件: " + path.string();
  if (ascii_lower(path.filename().string()).ends_with(".desktop")) return refusal;
  // 16 bytes hold the longest signature tested below, "[Desktop Entry]" with 15. A shorter file
  // gives a shorter view through gcount.
  char head[16] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
  bool executable_bit = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  // The literal is split because in "\x7fELF" the E would be read as another hex digit of the
  // escape.
  if (bytes.starts_with("\x7f"
                        "ELF") ||
      bytes.starts_with("MZ") || bytes.starts_with("[Desktop Entry]") || (executable_bit && bytes.starts_with("#!")))
    return refusal;
  return std::nullopt;
}

namespace {

Status opened(Result<void, std::string> started, std::string_view key, const std::string& value) {
  if (started.ok()) return {};
  return app_error_with_params("SYS.OPEN_FAILED", started.error(), json{{std::string(key), value}});
}

}  // namespace

Status open_in_folder(Launcher& launcher, const std::string& path) {
  std::string tidied = tidy_open_path(path);
  if (has_nul_byte(tidied)) return nul_path_error("SYS.OPEN_FAILED", "path", tidied);
  std::error_code ec;
  // With ec given, a path that cannot be examined yields false instead of throwing, and so goes to
  // reveal.
  if (fs::is_directory(tidied, ec)) return opened(launcher.open_path(tidied), "path", tidied);
  return opened(launcher.reveal(tidied), "path", tidied);
}

Status open_file(Launcher& launcher, const std::string& path) {
  std::string tidied = tidy_open_path(path);
  if (has_nul_byte(tidied)) return nul_path_error("SYS.OPEN_FAILED", "path", tidied);
  if (auto refusal = launch_refusal(tidied)) return app_error_with_path("SYS.OPEN_FAILED", *refusal, tidied);
  return opened(launcher.open_path(tidied), "path", tidied);
}

Status open_url(Launcher& launcher, const std::string& url) {
  auto bad = [&](const char* detail) { return app_error_with_params("INPUT.BAD_URL", detail, json{{"url", url}}); };
  if (url.find('"') != std::string::npos || has_nul_byte(url)) return bad("链接含非法字符");
  // The lower-case copy serves the scheme test alone; the launcher gets the link as written.
  std::string lower = ascii_lower(url);
  if (!lower.starts_with("http://") && !lower.starts_with("https://") && !lower.starts_with("mailto:"))
    return bad("仅支持 http/https/mailto 链接");
  return opened(launcher.open_uri(url), "url", url);
}

Status trash_file(Trash& trash, const std::string& path) {
  auto failed = [&](const std::string& why) {
    return app_error_with_path("FILE.TRASH_FAILED", "Error during a `trash` operation: " + why, path);
  };
  if (path.empty()) return failed(os_error_text(ENOENT));
  if (has_nul_byte(path)) return failed(std::string(kNulPathText));
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return failed(os_error_text(errno_of(ec)));
  // Canonicalising the parent alone leaves the last component unresolved, so trashing a symbolic
  // link names the link and not its target.
  fs::path parent = fs::canonical(absolute.parent_path(), ec);
  if (ec) return failed(os_error_text(errno_of(ec)));
  auto moved = trash.move_to_trash(parent / absolute.filename());
  if (!moved.ok()) return failed(moved.error());
  return {};
}

}  // namespace vellicor
