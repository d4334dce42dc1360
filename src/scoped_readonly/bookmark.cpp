/*
 * Turns a path into a text record of its canonical form and identity, and later checks such a
 * record against the file system. Writer and reader share the header constant and the field order,
 * so the format must change in both together. No state or descriptor is kept between the two
 * calls.
 */
#include "scoped_readonly/bookmark.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/file_io.h"

namespace vellicor {
namespace {

constexpr std::string_view kHeader = "vellicor-bookmark 1\n";

}  // namespace

Result<BookmarkBytes, std::string> create_bookmark(std::string_view path) {
  std::string text(path);
  char resolved[PATH_MAX];
  if (!::realpath(text.c_str(), resolved)) return err(os_error_text(errno));
  struct stat st {};
  if (::stat(resolved, &st) != 0) return err(os_error_text(errno));
  std::string bytes =
      std::string(kHeader) + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n" + resolved;
  return BookmarkBytes(bytes.begin(), bytes.end());
}

Result<std::string, std::string> resolve_bookmark(const BookmarkBytes& bytes) {
  std::string text(bytes.begin(), bytes.end());
  if (!text.starts_with(kHeader)) return err(std::string("书签数据无效"));
  // Only the first line end after the header splits ids from path, so a path that itself holds
  // line feeds comes back whole.
  std::size_t line_end = text.find('\n', kHeader.size());
  if (line_end == std::string::npos) return err(std::string("书签数据无效"));
  std::istringstream ids(text.substr(kHeader.size(), line_end - kHeader.size()));
  unsigned long long device = 0, inode = 0;
  if (!(ids >> device >> inode)) return err(std::string("书签数据无效"));
  std::string path = text.substr(line_end + 1);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return err(os_error_text(errno));
  // A new file renamed over the old one has another inode, so it is refused although the path
  // still exists.
  if (st.st_dev != device || st.st_ino != inode) return err("书签已失效: " + path);
  if (::access(path.c_str(), R_OK) != 0) return err(os_error_text(errno));
  return path;
}

}  // namespace vellicor
