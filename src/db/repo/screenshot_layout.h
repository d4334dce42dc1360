// Brings the screenshot folders of an older case to their current names:
// a project's folder "截图" becomes "shots", its sub-folder "z原始" becomes
// "raw" and its sub-folders "a缩放..." become "scaled-...", on disk and in
// the stored paths.
#pragma once

#include <string>

#include "db/connection.h"

namespace vellicor {

// For every row of "SELECT id, screenshot_dir FROM projects" (a failed query
// or row answers its text), with T the stored folder without trailing "/"
// and "\":
//   - a project whose folder name (after the last "/" or "\") is not exactly
//     "截图" is left alone; so is one whose folder does not lie inside the
//     case (T absolute, or with a ".." component) or whose old or new folder,
//     resolved through symbolic links (folder_resolves_inside_case), lies
//     outside it: its files are never moved and its paths never rewritten;
//   - N is T with its final "截图" replaced by "shots"; Old and New are the
//     case directory joined with T and N;
//   - Old missing: nothing moves. Old present and New missing: Old is
//     renamed to New; a failure answers "迁移截图目录失败 {Old}: {error}".
//     Both present: every entry of Old whose name is free in New moves into
//     it, then Old is removed when empty (these failures are ignored);
//   - in New, an entry named exactly "z原始" moves to "raw" and one whose
//     name begins with "a缩放" to "scaled-" and the rest of its name, unless
//     the target name exists (failures ignored);
//   - screenshot_dir becomes N (a failure answers its text), and the shot
//     paths under T/z原始/ (image, thumbnail, voice) and T/a缩放 (image only)
//     are rewritten to N/raw/ and N/scaled- (failures ignored).
// Projects handled before a failure stay migrated.
DbStatus migrate_screenshot_layout(CaseConnection& conn, const std::string& case_dir);

}  // namespace vellicor
