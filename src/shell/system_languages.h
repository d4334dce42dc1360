// The desktop's languages as the web view wants them: GLib's language names
// (g_get_language_names(), read from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// whether or not the locale is generated) turned into language tags.
#pragma once

#include <string>
#include <vector>

namespace vellicor {

// "zh_CN.UTF-8" -> "zh-CN", "sr_RS@latin" -> "sr-RS", "de" -> "de": the
// codeset and modifier dropped, '_' turned into '-'. "C", "POSIX", empty
// names and repeats are left out; the order is kept. names ends with null.
std::vector<std::string> language_tags(const char* const* names);

}  // namespace vellicor
