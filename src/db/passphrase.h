// The passphrase that keys every case database: the setting
// "case_db_passphrase" of settings.json in the application-data directory.
// Existing cases open only under the passphrase they were created with.
// The passphrase is a secret: it is never logged or shown.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/result.h"

namespace vellicor {

inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr const char* kPassphraseSetting = "case_db_passphrase";
inline constexpr const char* kDefaultCaseDbPassphrase = "Quartz#Mill42";

// The configured passphrase. The default "Quartz#Mill42" when there is no
// application-data directory, no settings.json in it, or no
// "case_db_passphrase" member. Fails (with a text that never contains the
// passphrase) when settings.json exists but cannot be read, is not a JSON
// object, or its member is not a non-empty text without NUL characters:
// a broken setting must not silently key new cases with the default.
Result<std::string, std::string> load_case_db_passphrase(const std::optional<std::filesystem::path>& app_data);

}  // namespace vellicor
