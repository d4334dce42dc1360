/*
 * Moves the screenshot folders of older projects to their new names and then makes the stored
 * paths follow. For each project row the entry function derives the old and new folder, checks
 * that both stay inside the case, moves the files, renames the sub-folders and updates the
 * database last. Because the disk goes first, a failed database update can be repeated: the next
 * run finds the old folder gone, moves nothing and writes the row again.
 */
#include "db/repo/screenshot_layout.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/repo/case_paths.h"
#include "db/repo/row_readers.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

const std::string kLegacyShots = "截图";
const std::string kLegacyRaw = "z原始";
const std::string kLegacyScaled = "a缩放";

// A failed lookup gives a bool, not an exception. Links are followed, so a dangling one counts as
// missing.
bool path_exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Collects the names before the caller renames anything, since changing a folder while iterating
// over it may skip or repeat entries. A missing folder gives an empty list, a read error the names
// found so far.
std::vector<std::string> entry_names(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

// A rename can replace an existing file, so callers test the target name first.
void rename_quietly(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
}

DbStatus move_shots_folder(const fs::path& old_dir, const fs::path& new_dir) {
  if (!path_exists(old_dir)) return {};
  if (!path_exists(new_dir)) {
    // The plain C call leaves its reason in errno for the message.
    if (::rename(old_dir.c_str(), new_dir.c_str()) != 0)
      return err("迁移截图目录失败 " + old_dir.string() + ": " + os_error_text(errno));
    return {};
  }
  for (const std::string& name : entry_names(old_dir))
    if (!path_exists(new_dir / name)) rename_quietly(old_dir / name, new_dir / name);
  std::error_code ec;
  // Removes only an empty folder: if 1.png exists in both, the old copy and its folder stay.
  fs::remove(old_dir, ec);
  return {};
}

void rename_legacy_subfolders(const fs::path& dir) {
  for (const std::string& name : entry_names(dir)) {
    std::string target;
    // The prefix is cut by its byte length, so "a缩放50" becomes "scaled-50".
    if (name == kLegacyRaw) target = "raw";
    else if (name.starts_with(kLegacyScaled)) target = "scaled-" + name.substr(kLegacyScaled.size());
    else continue;
    if (!path_exists(dir / target)) rename_quietly(dir / name, dir / target);
  }
}

// LIKE only picks candidate rows, while REPLACE changes exact text: with t "p1/截图" and n
// "p1/shots", "p1/截图/z原始/5.png" becomes "p1/shots/raw/5.png".
void rewrite_shot_paths(CaseConnection& conn, const std::string& t, const std::string& n) {
  for (const char* column : {"rel_path", "thumb_rel_path", "voice_rel_path"}) {
    const std::string col(column);
    (void)conn.execute("UPDATE shots SET " + col + "=REPLACE(" + col + ", ?1, ?2) WHERE " + col + " LIKE ?3",
                       {t + "/" + kLegacyRaw + "/", n + "/raw/", t + "/" + kLegacyRaw + "/%"});
  }
  (void)conn.execute("UPDATE shots SET rel_path=REPLACE(rel_path, ?1, ?2) WHERE rel_path LIKE ?3",
                     {t + "/" + kLegacyScaled, n + "/scaled-", t + "/" + kLegacyScaled + "%"});
}

}  // namespace

DbStatus migrate_screenshot_layout(CaseConnection& conn, const std::string& case_dir) {
  const std::vector<TextPair> projects =
      TRY(conn.query<TextPair>("SELECT id, screenshot_dir FROM projects", {}, text_pair_from_row));
  for (const auto& [id, screenshot_dir] : projects) {
    std::string t = screenshot_dir;
    while (!t.empty() && (t.back() == '/' || t.back() == '\\')) t.pop_back();
    const std::size_t cut = t.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? t : t.substr(cut + 1);
    // A project already moved ends in "shots" and is skipped here, which makes repeated runs
    // harmless.
    if (folder != kLegacyShots || may_leave_folder(t, PieceSeparators::slash_or_backslash)) continue;
    // The folder name was just checked, so cutting its byte length leaves the parent part with its
    // separator: "p1/截图" gives "p1/shots".
    const std::string n = t.substr(0, t.size() - kLegacyShots.size()) + "shots";
    const fs::path old_dir(join_case_path(case_dir, t));
    const fs::path new_dir(join_case_path(case_dir, n));
    // Either folder may run through a symbolic link out of the case: its
    // entries are then never moved.
    if (!folder_resolves_inside_case(case_dir, old_dir) || !folder_resolves_inside_case(case_dir, new_dir)) continue;
    TRY(move_shots_folder(old_dir, new_dir));
    rename_legacy_subfolders(new_dir);
    TRY(conn.execute("UPDATE projects SET screenshot_dir=?2 WHERE id=?1", {id, n}));
    rewrite_shot_paths(conn, t, n);
  }
  return {};
}

}  // namespace vellicor
