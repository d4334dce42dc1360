// Read-only bookmarks: bytes that let a later run regain read access to a
// folder or file the user picked. A bookmark records the item's canonical
// path with its device and inode numbers:
//   "vellicor-bookmark 1\n<device> <inode>\n<canonical path>"
// Resolving checks that the path still names the same item (same device and
// inode) and that this process may read it; there is nothing to start or
// stop beyond that, as Linux grants access by permission bits alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

namespace vellicor {

using BookmarkBytes = std::vector<std::uint8_t>;

// A bookmark for an existing path; the failure is the system error text.
Result<BookmarkBytes, std::string> create_bookmark(std::string_view path);

// The canonical path the bookmark names, or the failure text: the system
// error text when it is gone or unreadable, "书签已失效: {path}" when another
// item now stands at the path, "书签数据无效" for bytes that are no bookmark.
Result<std::string, std::string> resolve_bookmark(const BookmarkBytes& bytes);

}  // namespace vellicor
