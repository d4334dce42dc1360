/*
 * Supplies the texts the database command frame answers with and turns repository failure texts
 * into AppErrors.
 */
#include "commands/db/db_frame.h"

namespace vellicor {

const FrameTexts& db_frame_texts() {
  static const FrameTexts texts{"DB.TIMEOUT", kDbTimeoutDetail, "DB.TASK_PANIC", "数据库任务异常"};
  return texts;
}

AppError map_repo_error(const std::string& text) {
  // Only the first bar splits: "TAG.X|a|b" gives code "TAG.X" and detail "a|b".
  std::size_t bar = text.find('|');
  if (bar != std::string::npos && bar >= 4 && text.compare(0, 4, "TAG.") == 0)
    return app_error_new(text.substr(0, bar), text.substr(bar + 1));
  return app_error_new("DB.SAVE_FAILED", text);
}

}  // namespace vellicor
