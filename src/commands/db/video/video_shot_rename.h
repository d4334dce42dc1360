// Undoing the file renames of video_rename_shots (video_record_commands.h).
#pragma once

#include <string>
#include <vector>

namespace vellicor {

// One file moved to a new name.
struct FileRename {
  std::string from;
  std::string to;
};

// Moves every done rename back (to -> from), last first, and answers message;
// when some moves back fail, message followed by
// "\n回滚部分文件也失败，磁盘文件停在中间状态：" and one line
// "\n  回滚失败: TO (ERROR)" per failed move, TO being where the file still is.
std::string rename_rollback_report(std::string message, std::vector<FileRename> done);

}  // namespace vellicor
