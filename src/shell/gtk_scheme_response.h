// Answers to WebKit URI-scheme requests (app:// and asset://).
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

namespace vellicor {

// Answers a request from a stream (taking it over) of `length` bytes, or with
// an empty 404 when `stream` is null; a non-empty policy goes along as
// Content-Security-Policy.
void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, std::string_view mime,
                           const std::string& policy = {});

// Answers a request with the given text (copied) and content type, not to be
// cached; a non-empty `encoding` goes along as the reply encoding header
// (shell/reply_encoding.h).
void finish_scheme_request_with_text(WebKitURISchemeRequest* request, std::string text, std::string_view mime,
                                     std::string_view encoding = {});

// Answers a request with an empty body and the given refusal status.
void refuse_scheme_request(WebKitURISchemeRequest* request, guint status, const char* reason);

// Reads the request's body without blocking the main loop (the page's
// process feeds it through that loop) and hands it to `done` on the main
// loop: empty when the request has none or it cannot be read.
void read_scheme_request_body(WebKitURISchemeRequest* request, std::function<void(std::string)> done);

}  // namespace vellicor
