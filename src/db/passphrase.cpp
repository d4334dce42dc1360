/*
 * Finds the case database passphrase by reading the settings file afresh on each call. Absence at
 * any level gives the default, while a file or member that is present but unusable gives an error.
 */
#include "db/passphrase.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/app_error.h"

namespace vellicor {
namespace fs = std::filesystem;

Result<std::string, std::string> load_case_db_passphrase(const std::optional<fs::path>& app_data) {
  if (!app_data) return std::string(kDefaultCaseDbPassphrase);
  fs::path file = *app_data / kSettingsFileName;
  std::error_code ec;
  // exists() also answers false when the check itself fails. Testing ec sends that case on to the
  // open below instead of to the default.
  if (!fs::exists(file, ec) && !ec) return std::string(kDefaultCaseDbPassphrase);
  std::ifstream in(file, std::ios::binary);
  if (!in) return err("读取设置文件失败: " + file.string() + ": " + std::strerror(errno));
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return err("读取设置文件失败: " + file.string());
  // Without exceptions, malformed text, an empty file included, yields a discarded value.
  json settings = json::parse(content.str(), nullptr, /*allow_exceptions=*/false);
  if (settings.is_discarded() || !settings.is_object()) return err("设置文件不是 JSON 对象: " + file.string());
  auto it = settings.find(kPassphraseSetting);
  if (it == settings.end()) return std::string(kDefaultCaseDbPassphrase);
  if (!it->is_string()) return err(std::string("设置 ") + kPassphraseSetting + " 必须是文本");
  std::string passphrase = it->get<std::string>();
  if (passphrase.empty() || passphrase.find('\0') != std::string::npos)
    return err(std::string("设置 ") + kPassphraseSetting + " 不能为空或含 NUL 字符");
  return passphrase;
}

}  // namespace vellicor
