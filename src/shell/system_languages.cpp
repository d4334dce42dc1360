/*
 * Reduces each locale name to a language tag in a single pass over the null-terminated array.
 */
#include "shell/system_languages.h"

#include <algorithm>
#include <string_view>

namespace vellicor {

std::vector<std::string> language_tags(const char* const* names) {
  std::vector<std::string> tags;
  for (; names && *names; ++names) {
    std::string_view name = *names;
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") continue;
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    // Compared after conversion, so "de_DE.UTF-8" and "de_DE" give one "de-DE", at the first
    // position.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace vellicor
