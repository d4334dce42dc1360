// Handing items to the desktop: open with the default application, reveal
// in the file manager, open a link, move to the Trash.
//
//   open_in_folder {path} -> null: a folder is opened, anything else
//     revealed; SYS.OPEN_FAILED {"path": tidied} when nothing could be
//     started (a missing path is no failure of ours).
//   open_file {path} -> null: opened with its default application; programs
//     (ELF, PE, or a "#!" script with an execute bit) and desktop entries
//     (".desktop", "[Desktop Entry]") are refused with SYS.OPEN_FAILED
//     "拒绝打开可执行文件: {path}", since opening them would run them.
//   open_url {url} -> null: INPUT.BAD_URL {"url"} "链接含非法字符" for a
//     double quotation mark, "仅支持 http/https/mailto 链接" for any other
//     scheme (case-insensitive); SYS.OPEN_FAILED {"url"}.
//   trash_file {path} -> null: made absolute, its parent canonicalised, then
//     moved to the Trash and waited for; FILE.TRASH_FAILED {"path": as given}
//     "Error during a `trash` operation: " and the failure.
// None of them waits for the program it starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/result.h"
#include "platform/desktop/launcher.h"
#include "platform/desktop/trash.h"

namespace vellicor {

// Trailing "/" and "\" removed ("C:" and "/" kept as they are); a leading
// separator before a drive letter dropped ("/C:/x" gives "C:/x").
std::string tidy_open_path(std::string_view path);

// Why opening the regular file at path would run it, or nullopt (folders
// and missing paths are never refused).
std::optional<std::string> launch_refusal(const std::filesystem::path& path);

Status open_in_folder(Launcher& launcher, const std::string& path);
Status open_file(Launcher& launcher, const std::string& path);
Status open_url(Launcher& launcher, const std::string& url);
Status trash_file(Trash& trash, const std::string& path);

}  // namespace vellicor
