// Regular expressions over document XML, compiled once with PCRE2 (byte
// mode: the patterns are ASCII and UTF-8 bytes above 0x7F never match an
// ASCII class). Matching is leftmost, with greedy and lazy quantifiers as
// written; `\d` is an ASCII digit.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// One match: the whole matched text and its capture groups (an empty view
// for a group that did not take part), as views into the searched text.
struct PatternMatch {
  std::string_view whole;
  std::vector<std::string_view> groups;  // group 1 is groups[0]
  std::size_t start = 0;                 // offset of `whole` in the text
  std::size_t end() const { return start + whole.size(); }
  std::string_view group(std::size_t n) const { return groups[n - 1]; }
};

class XmlPattern {
 public:
  // Compiles the pattern; an invalid pattern is a programming error and
  // aborts with PCRE2's message.
  explicit XmlPattern(std::string_view pattern);
  ~XmlPattern();
  XmlPattern(const XmlPattern&) = delete;
  XmlPattern& operator=(const XmlPattern&) = delete;

  // The leftmost match starting at or after `from`, or nothing.
  std::optional<PatternMatch> find(std::string_view text, std::size_t from = 0) const;
  // Every match from left to right without overlap (an empty match moves
  // the search on by one byte).
  std::vector<PatternMatch> find_all(std::string_view text) const;
  // The text with every match replaced by what `replace` answers for it.
  template <class F>
  std::string replace_all(std::string_view text, F&& replace) const {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (const PatternMatch& m : find_all(text)) {
      out.append(text.substr(copied, m.start - copied));
      out.append(replace(m));
      copied = m.end();
    }
    out.append(text.substr(copied));
    return out;
  }

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace vellicor
