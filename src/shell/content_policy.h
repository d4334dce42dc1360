// The content security policy that every app:// response carries.
//
//   default-src 'self'; script-src 'self' HASHES; worker-src 'self' blob:;
//   style-src 'self' 'unsafe-inline'; img-src 'self' asset: MEDIA data: blob:;
//   media-src 'self' asset: MEDIA data: blob:; font-src 'self' data:;
//   connect-src 'self' MEDIA SUPPORT; object-src 'none'; base-uri 'self'
//
// MEDIA is the loopback media server's origin ("http://127.0.0.1:PORT"),
// known only once it runs; SUPPORT the origin of the support service's
// address when one is configured. An empty origin is left out. Scripts come
// only from the app itself and from inline scripts whose SHA-256 is listed;
// script attributes (onclick=...), eval and plugins are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

struct PolicyOrigins {
  std::string media;    // "http://127.0.0.1:PORT" or empty
  std::string support;  // "https://host[:port]" or empty
};

// The policy text for a page with these inline-script hashes (each already
// in the form 'sha256-BASE64').
std::string content_security_policy(const PolicyOrigins& origins, const std::vector<std::string>& script_hashes);

// 'sha256-BASE64' of every inline script of an HTML text, in document order:
// the exact text between a <script ...> tag without a src attribute and the
// next </script> (tags matched without regard to ASCII case). Scripts with a
// src attribute, and an unterminated last script, give nothing.
std::vector<std::string> inline_script_hashes(std::string_view html);

// "scheme://host[:port]" of an absolute http or https address (lower-cased
// scheme and host, path, query and user info dropped); empty for anything
// else, and for a host that holds characters a policy source cannot carry.
std::string web_origin(std::string_view url);

}  // namespace vellicor
