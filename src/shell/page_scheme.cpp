/*
 * Answers WebKit's requests for the page's scheme from the embedded files. A request's address is
 * first decoded to a path, the path is looked up in the PageServer, and the bytes go out with a
 * type and the policy header. HTML also gets the policy written into its markup. The PageServer is
 * handed over as a raw pointer at registration and read on each request.
 */
#include "shell/page_scheme.hpp"

#include "core/callback_failure.hpp"

#include <webkit2/webkit2.h>

namespace vudi::shell {
namespace {

// Answers 0 to 15, or -1 for a character that is not a hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes over the caller's reference to the body and releases it at the end, so each call needs a
// reference of its own.
void respond(WebKitURISchemeRequest* request, const PageServer& server, int status, const char* reason,
             const std::string& type, GBytes* body) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", server.policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  // The objects built on these hold their own references, so only the local ones are dropped here.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& server = *static_cast<const PageServer*>(data);
  try {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    auto path = page_path_of(uri ? uri : "");
    auto bytes = path ? server.files.find(*path) : std::nullopt;
    if (!bytes) {
      respond(request, server, 404, "Not Found", "text/plain; charset=utf-8", g_bytes_new_static("", 0));
      return;
    }
    const auto type = mime_type_for(*path);
    GBytes* body;
    if (type.starts_with("text/html")) {
      // The policy also as a meta element, in case a web view does not apply the header.
      std::string html =
          with_policy_meta(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), server.policy);
      // Copied, because the html string is gone before WebKit has to be done reading the body.
      body = g_bytes_new(html.data(), html.size());
    } else {
      // Not copied: the embedded bytes must stay valid for as long as WebKit may read them.
      body = g_bytes_new_static(bytes->data(), bytes->size());
    }
    respond(request, server, 200, "OK", std::string(type), body);
  } catch (...) {
    // An exception must not pass through WebKit's C frames, and the request still needs an answer,
    // so it is finished with an error.
    report_callback_failure("the page scheme's request handler");
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the file could not be served");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  }
}

}  // namespace

std::optional<std::string> page_path_of(std::string_view address) {
  if (!address.starts_with(kPageOrigin)) return std::nullopt;
  std::string_view raw = address.substr(kPageOrigin.size() - 1);
  // Cut before decoding, so an escaped "?" or "#" remains part of the path.
  raw = raw.substr(0, raw.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      path += raw[i];
      continue;
    }
    // Both digits must be there: in "/a%4" the escape is at 2 and the size is 4, so it is refused.
    if (i + 2 >= raw.size()) return std::nullopt;
    const int high = hex_value(raw[i + 1]), low = hex_value(raw[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter "A".
    const char c = static_cast<char>(high * 16 + low);
    if (c == '/' || c == '\0') return std::nullopt;
    path += c;
    // With the loop's own step this passes the whole escape. Decoded output is not read again, so
    // "%2541" ends as "%41".
    i += 2;
  }
  return path;
}

void register_page_scheme(WebKitWebContext* context, const PageServer* server) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
  // The cast only fits the C signature, as serve reads the server as const. No destroy function is
  // given, so ownership stays with the caller.
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve, const_cast<PageServer*>(server), nullptr);
}

}  // namespace vudi::shell
