/*
 * Builds the replies to WebKit's custom-scheme requests and collects the bodies of incoming ones.
 * Streams, texts and refusals all end in answer, which sets status and headers and finishes the
 * request. A body is copied asynchronously into a memory stream, whose completion handler calls
 * the caller's callback.
 */
#include "shell/gtk_scheme_response.h"

#include <libsoup/soup.h>

#include "shell/reply_encoding.h"

namespace vellicor {
namespace {

// Uses up the caller's reference to the stream; the response holds its own for as long as WebKit
// reads.
void answer(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, guint status, const char* reason,
            std::string_view mime, const std::string& policy, bool no_store, std::string_view encoding = {}) {
  std::string type(mime);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  if (status != 200) webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  if (!policy.empty()) soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  if (no_store) soup_message_headers_append(headers, "Cache-Control", "no-store");
  if (!encoding.empty()) soup_message_headers_append(headers, kReplyEncodingHeader, std::string(encoding).c_str());
  // The response takes ownership of the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, std::string_view mime,
                           const std::string& policy) {
  if (!stream) {
    refuse_scheme_request(request, 404, "Not Found");
    return;
  }
  answer(request, stream, length, 200, "OK", mime, policy, false);
}

void finish_scheme_request_with_text(WebKitURISchemeRequest* request, std::string text, std::string_view mime,
                                     std::string_view encoding) {
  // The bytes only borrow the string's buffer, which WebKit may read after this function has
  // returned. The string therefore lives on the heap until the last reference to the bytes goes
  // and the free function deletes it.
  auto* owned = new std::string(std::move(text));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  auto length = static_cast<gint64>(g_bytes_get_size(bytes));
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  // The stream keeps its own reference to the bytes.
  g_bytes_unref(bytes);
  answer(request, stream, length, 200, "OK", mime, {}, true, encoding);
}

void refuse_scheme_request(WebKitURISchemeRequest* request, guint status, const char* reason) {
  answer(request, g_memory_input_stream_new(), 0, status, reason, "text/plain", {}, true);
}

void read_scheme_request_body(WebKitURISchemeRequest* request, std::function<void(std::string)> done) {
  GInputStream* in = webkit_uri_scheme_request_get_http_body(request);
  if (!in) {
    // Without a body the callback runs before this function returns; otherwise it runs later from
    // the main loop. Callers must cope with both.
    done({});
    return;
  }
  GOutputStream* out = g_memory_output_stream_new_resizable();
  auto* pending = new std::function<void(std::string)>(std::move(done));
  g_output_stream_splice_async(
      out, in,
      static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* callback = static_cast<std::function<void(std::string)>*>(data);
        GOutputStream* target = G_OUTPUT_STREAM(source);
        std::string body;
        // A failed read drops what had already arrived and hands on an empty body.
        if (g_output_stream_splice_finish(target, result, nullptr) >= 0) {
          auto* bytes = static_cast<const char*>(g_memory_output_stream_get_data(G_MEMORY_OUTPUT_STREAM(target)));
          // The data pointer can be null when nothing was written, hence the empty literal with
          // size 0.
          body.assign(bytes ? bytes : "", g_memory_output_stream_get_data_size(G_MEMORY_OUTPUT_STREAM(target)));
        }
        g_object_unref(target);
        (*callback)(std::move(body));
        delete callback;
      },
      pending);
  // The running splice holds its own reference to the input.
  g_object_unref(in);
}

}  // namespace vellicor
