// The bridge's replies on their way to the page: a large reply is sent
// deflated when the page asks for it. The web view hands a custom scheme's
// body to the page in small pieces, each a round trip between its processes,
// so a list of many megabytes of JSON took longer to arrive than to make;
// deflated, it is about a tenth of the pieces. The page inflates it back to
// the very same text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// The request header by which the page says it takes deflated replies, the
// one value it may have, and the response header that marks a deflated reply.
inline constexpr const char* kReplyAcceptHeader = "X-Bridge-Accept";
inline constexpr const char* kReplyEncodingHeader = "X-Bridge-Encoding";
inline constexpr std::string_view kDeflate = "deflate";

// Replies shorter than this are sent as they are: deflating them would save
// less time than it costs.
inline constexpr std::size_t kDeflateRepliesFrom = 256 * 1024;

// The text as a zlib stream (RFC 1950, what the page's
// DecompressionStream("deflate") reads) at zlib's fastest level; nothing
// when the text is shorter than kDeflateRepliesFrom or zlib fails.
std::optional<std::string> deflate_reply(std::string_view text);

}  // namespace vellicor
