// Runs PCRE2 behind XmlPattern: the constructor compiles once, find does a single match, and
// find_all repeats find from the end of the previous match. The width macro has to come before
// pcre2.h, which uses it to choose the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "commands/docx/xml_pattern.h"
#include "app/stderr_line.h"

#include <pcre2.h>

#include <cstdlib>

namespace vellicor {

struct XmlPattern::Compiled {
  pcre2_code* code = nullptr;
};

XmlPattern::XmlPattern(std::string_view pattern) : compiled_(std::make_unique<Compiled>()) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  compiled_->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &offset, nullptr);
  if (!compiled_->code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    write_stderr_line("pattern " + std::string(pattern) + ": " + reinterpret_cast<const char*>(message));
    std::abort();
  }
  // JIT is an optimisation only: without it the interpreter gives the same matches.
  pcre2_jit_compile(compiled_->code, PCRE2_JIT_COMPLETE);
}

// Defined here because unique_ptr needs the complete Compiled type to delete it.
XmlPattern::~XmlPattern() { pcre2_code_free(compiled_->code); }

std::optional<PatternMatch> XmlPattern::find(std::string_view text, std::size_t from) const {
  if (from > text.size()) return std::nullopt;
  // Match data is created for each call, so a const find changes nothing in the pattern object.
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
  // The full text goes in with a start offset instead of a cut view, so offsets count from the
  // text's beginning and lookbehind can see earlier bytes.
  int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0, data, nullptr);
  std::optional<PatternMatch> out;
  // A negative rc means no match or a matching error; both answer nothing.
  if (rc > 0) {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    uint32_t pairs = pcre2_get_ovector_count(data);
    PatternMatch m;
    m.start = ov[0];
    m.whole = text.substr(ov[0], ov[1] - ov[0]);
    for (uint32_t i = 1; i < pairs; ++i) {
      // rc is one more than the highest group that was set. For (a)(b)? on "a", rc is 2 and pairs
      // is 3, so group 2 becomes an empty view and group(2) stays a valid index.
      if (ov[2 * i] == PCRE2_UNSET || i >= static_cast<uint32_t>(rc)) m.groups.emplace_back();
      else m.groups.push_back(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]));
    }
    out = std::move(m);
  }
  pcre2_match_data_free(data);
  return out;
}

std::vector<PatternMatch> XmlPattern::find_all(std::string_view text) const {
  std::vector<PatternMatch> out;
  std::size_t from = 0;
  while (auto m = find(text, from)) {
    // An empty match at the very end sets from to size + 1, which find refuses, and so the loop
    // ends.
    from = m->whole.empty() ? m->end() + 1 : m->end();
    out.push_back(std::move(*m));
  }
  return out;
}

}  // namespace vellicor
