/*
 * Builds the content security policy text and two kinds of source that go into it: hashes of a
 * page's inline scripts and the origin of a web address. The hash scan is a small tag reader, not
 * a full HTML parser; it moves through the text from left to right and stops at the first
 * construct that never closes. The public functions keep no state and report unusable input as an
 * empty or shorter result.
 */
#include "shell/content_policy.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace vellicor {

namespace {

// The cast matters: tolower on a negative char is undefined, and bytes above 127 are negative
// where char is signed.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The position of needle (lower-case ASCII) in text from pos on, ignoring
// ASCII case; npos when absent.
std::size_t find_nocase(std::string_view text, std::string_view needle, std::size_t pos) {
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(pos, text.size())), text.end(),
                        needle.begin(), needle.end(), [](char a, char b) { return lower(a) == b; });
  return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

struct OpenTag {
  std::size_t end;  // just past '>'
  bool has_src;
};

// Reads the attributes of a tag whose name ends at pos, up to its '>'
// (quoted values may hold '>'); nullopt when the tag never closes.
std::optional<OpenTag> read_open_tag(std::string_view html, std::size_t pos) {
  bool has_src = false;
  while (pos < html.size()) {
    char c = html[pos];
    if (c == '>') return OpenTag{pos + 1, has_src};
    if (is_space(c) || c == '/') {
      ++pos;
      continue;
    }
    std::size_t name_start = pos;
    while (pos < html.size() && !is_space(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/') ++pos;
    std::string name;
    for (char n : html.substr(name_start, pos - name_start)) name += lower(n);
    // Only the exact name counts: data-src does not make a script external.
    if (name == "src") has_src = true;
    while (pos < html.size() && is_space(html[pos])) ++pos;
    // An attribute without a value, such as async, ends here; the main loop looks at the current
    // character again.
    if (pos >= html.size() || html[pos] != '=') continue;
    // A stray '=' gives an empty name and is consumed here, so the loop still advances.
    ++pos;
    while (pos < html.size() && is_space(html[pos])) ++pos;
    if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
      std::size_t close = html.find(html[pos], pos + 1);
      if (close == std::string_view::npos) return std::nullopt;
      pos = close + 1;
    } else {
      while (pos < html.size() && !is_space(html[pos]) && html[pos] != '>') ++pos;
    }
  }
  return std::nullopt;
}

// The digest is 32 bytes, so the base64 part is 44 characters and the whole source, quotes
// included, 53.
std::string sha256_source(std::string_view text) {
  std::array<guint8, 32> digest{};
  gsize length = digest.size();
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(text.data()), static_cast<gssize>(text.size()));
  g_checksum_get_digest(checksum, digest.data(), &length);
  g_checksum_free(checksum);
  gchar* encoded = g_base64_encode(digest.data(), length);
  std::string source = std::string("'sha256-") + encoded + "'";
  g_free(encoded);
  return source;
}

void append_sources(std::string& out, std::initializer_list<std::string_view> sources) {
  for (std::string_view s : sources) {
    if (s.empty()) continue;
    out += ' ';
    out += s;
  }
}

}  // namespace

std::string content_security_policy(const PolicyOrigins& origins, const std::vector<std::string>& script_hashes) {
  std::string policy = "default-src 'self'; script-src 'self'";
  for (const std::string& hash : script_hashes) append_sources(policy, {hash});
  policy += "; worker-src 'self' blob:; style-src 'self' 'unsafe-inline'; img-src 'self' asset:";
  append_sources(policy, {origins.media, "data:", "blob:"});
  policy += "; media-src 'self' asset:";
  append_sources(policy, {origins.media, "data:", "blob:"});
  policy += "; font-src 'self' data:; connect-src 'self'";
  append_sources(policy, {origins.media, origins.support});
  policy += "; object-src 'none'; base-uri 'self'";
  return policy;
}

// For a bare script tag at 0 with the one-letter body a, name_end is 7, open->end is 8 and close
// is 9, so the text from 8 to 9 is hashed and the scan goes on at 17.
std::vector<std::string> inline_script_hashes(std::string_view html) {
  std::vector<std::string> hashes;
  std::size_t pos = 0;
  for (;;) {
    std::size_t comment = html.find("<!--", pos);
    std::size_t tag = find_nocase(html, "<script", pos);
    if (tag == std::string_view::npos) break;
    // npos is the largest value, so without a comment the tag wins; a tag inside a comment is
    // skipped with it.
    if (comment < tag) {
      std::size_t comment_end = html.find("-->", comment + 4);
      if (comment_end == std::string_view::npos) break;
      pos = comment_end + 3;
      continue;
    }
    std::size_t name_end = tag + 7;
    if (name_end < html.size() && !is_space(html[name_end]) && html[name_end] != '>' && html[name_end] != '/') {
      pos = name_end;
      continue;
    }
    auto open = read_open_tag(html, name_end);
    if (!open) break;
    // The first closing tag ends the body, even one inside a string literal of the script.
    std::size_t close = find_nocase(html, "</script", open->end);
    if (close == std::string_view::npos) break;
    if (!open->has_src) hashes.push_back(sha256_source(html.substr(open->end, close - open->end)));
    pos = close + 8;
  }
  return hashes;
}

std::string web_origin(std::string_view url) {
  std::string scheme;
  std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return {};
  for (char c : url.substr(0, colon)) scheme += lower(c);
  if (scheme != "http" && scheme != "https") return {};
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // The last '@' ends the user info, so me@Host:81 leaves Host:81, which the loop below
  // lower-cases to host:81.
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return {};
  std::string host;
  for (char c : authority) {
    bool allowed =
        std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    // A blank or ';' would end the source or the directive inside the policy text, so a host
    // holding one gives nothing.
    if (!allowed) return {};
    host += lower(c);
  }
  // A port without a host, such as :81, is no origin.
  if (host.front() == ':') return {};
  return scheme + "://" + host;
}

}  // namespace vellicor
