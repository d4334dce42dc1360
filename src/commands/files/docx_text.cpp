#include "commands/files/docx_text.h"

#include "text/white_space.h"

namespace vellicor {
namespace {

bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Finds `needle` from positions that never move backwards, remembering the
// last hit, so that a whole left-to-right scan reads the text once.
class ForwardFind {
 public:
  ForwardFind(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}
  // The first hit at or after pos; pos must not be smaller than in the
  // call before. No hit stays no hit for every later pos.
  std::size_t from(std::size_t pos) {
    if (!searched_ || (hit_ != std::string_view::npos && hit_ < pos)) {
      hit_ = text_.find(needle_, pos);
      searched_ = true;
    }
    return hit_;
  }

 private:
  std::string_view text_;
  std::string_view needle_;
  std::size_t hit_ = std::string_view::npos;
  bool searched_ = false;
};

// The text runs of a fragment, left to right: "<w:t", no word character,
// anything up to the first '>', then the text up to the first "</w:t>",
// which must not hold a line feed. Each search only moves forward, so the
// scan is linear however many runs are left open.
class RunScanner {
 public:
  explicit RunScanner(std::string_view xml) : xml_(xml), gt_(xml, ">"), close_(xml, "</w:t>"), line_(xml, "\n") {}

  // True when a text run opens at pos: content receives its text and end
  // the position after its "</w:t>".
  bool run_at(std::size_t pos, std::string_view& content, std::size_t& end) {
    constexpr std::string_view kOpen = "<w:t";
    constexpr std::string_view kClose = "</w:t>";
    if (xml_.compare(pos, kOpen.size(), kOpen) != 0) return false;
    std::size_t after = pos + kOpen.size();
    if (after < xml_.size() && is_word_byte(xml_[after])) return false;
    std::size_t gt = gt_.from(after);
    if (gt == std::string_view::npos) return false;
    std::size_t close = close_.from(gt + 1);
    if (close == std::string_view::npos) return false;
    if (line_.from(gt + 1) < close) return false;
    content = xml_.substr(gt + 1, close - gt - 1);
    end = close + kClose.size();
    return true;
  }

 private:
  std::string_view xml_;
  ForwardFind gt_, close_, line_;
};

std::string decode_entities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool decoded = false;
    if (text[i] == '&') {
      for (const auto& [entity, ch] : kEntities) {
        if (text.compare(i, entity.size(), entity) == 0) {
          out.push_back(ch);
          i += entity.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

std::string docx_plain_text(std::string_view xml) {
  std::string joined;
  RunScanner runs(xml);
  std::size_t pos = 0;
  while ((pos = xml.find("<w:t", pos)) != std::string_view::npos) {
    std::string_view content;
    std::size_t end = 0;
    if (runs.run_at(pos, content, end)) {
      joined.append(content);
      pos = end;
    } else {
      ++pos;
    }
  }
  return std::string(trim_white_space(decode_entities(joined)));
}

}  // namespace vellicor
