#include "commands/files/docx_text.h"

#include "text/white_space.h"

namespace vellicor {
namespace {

bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True when a text run opens at pos: content receives its text and end the
// position after its "</w:t>".
bool run_at(std::string_view xml, std::size_t pos, std::string_view& content, std::size_t& end) {
  constexpr std::string_view kOpen = "<w:t";
  constexpr std::string_view kClose = "</w:t>";
  if (xml.compare(pos, kOpen.size(), kOpen) != 0) return false;
  std::size_t after = pos + kOpen.size();
  if (after < xml.size() && is_word_byte(xml[after])) return false;
  std::size_t gt = xml.find('>', after);
  if (gt == std::string_view::npos) return false;
  std::size_t close = xml.find(kClose, gt + 1);
  if (close == std::string_view::npos) return false;
  content = xml.substr(gt + 1, close - gt - 1);
  if (content.find('\n') != std::string_view::npos) return false;
  end = close + kClose.size();
  return true;
}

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
  std::size_t pos = 0;
  while ((pos = xml.find("<w:t", pos)) != std::string_view::npos) {
    std::string_view content;
    std::size_t end = 0;
    if (run_at(xml, pos, content, end)) {
      joined.append(content);
      pos = end;
    } else {
      ++pos;
    }
  }
  return std::string(trim_white_space(decode_entities(joined)));
}

}  // namespace vellicor
