/*
 * Builds the answers the loopback listener sends to the browser. connect_answer() and
 * add_store_answer() choose a title and a closing text from the flow's result, and page() wraps
 * them into a full HTML document with its style and icon inside. The head is made separately, once
 * the body's length is known, and its content policy has to fit what the document embeds.
 */
#include "loopback_pages.hpp"

#include <fmt/format.h>

#include "app_icon.hpp"

namespace vudi::vault {
namespace {

constexpr std::string_view kBackText = "You can close this tab and go back to Pellax Vudi.";
constexpr std::string_view kNextText = "You can close this tab. Pellax Vudi shows what to do next.";

// Six colour tokens, light by default and dark when the system prefers it.
constexpr std::string_view kStyle =
    ":root{color-scheme:light dark;--bg:#f4f6f8;--card:#fff;--line:#dde3ea;--fg:#13202c;--muted:#5b6b7b;"
    "--link:#0d6b63}"
    "@media (prefers-color-scheme:dark){:root{--bg:#101418;--card:#171c22;--line:#28313b;--fg:#e6edf4;"
    "--muted:#9aa8b6;--link:#5fd3c3}}"
    "*,*::before,*::after{box-sizing:border-box}"
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;padding:32px 16px;"
    "font:15px/1.5 system-ui,-apple-system,\"Segoe UI\",Roboto,sans-serif;background:var(--bg);color:var(--fg)}"
    "main{width:100%;max-width:500px}"
    ".card{display:flex;flex-direction:column;gap:16px;padding:28px 32px;border:1px solid var(--line);"
    "border-radius:14px;background:var(--card)}"
    ".brand{display:flex;justify-content:center}"
    ".brand img{display:block;width:64px;height:64px}"
    "h1{margin:0;font-size:19px;font-weight:600;text-align:center;text-wrap:balance}"
    "p{margin:0;text-align:center;color:var(--muted)}"
    "a{color:var(--link);font-weight:600;text-underline-offset:2px}"
    ":focus{outline:2px solid var(--link);outline-offset:2px}"
    "@media (max-width:419.98px){.card{padding:22px 18px}}";

// Each input character is looked at once, so the ampersands that replacements bring in are not
// escaped again. UTF-8 bytes of other characters match no case and pass through unchanged.
std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// A "Not connected" or "Not added" page goes out with kStatusOk too; the outcome is told in the
// text, not in the status.
LoopbackAnswer page(std::string_view title, std::string_view text) {
  return {std::string(kStatusOk), loopback_page_html(title, text)};
}

}  // namespace

// body_length counts bytes, not characters, and must match the body that follows. The policy
// allows just data: images and inline styles, so a script or an outside resource added to the page
// would be blocked until this line changes as well.
std::string loopback_answer_head(std::string_view status, std::size_t body_length) {
  return fmt::format(
      "HTTP/1.1 {}\r\n"
      "content-type: text/html; charset=utf-8\r\n"
      "content-length: {}\r\n"
      "cache-control: no-store\r\n"
      "referrer-policy: no-referrer\r\n"
      "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n"
      "x-content-type-options: nosniff\r\n"
      "connection: close\r\n"
      "\r\n",
      status, body_length);
}

// Title and text are escaped here, so callers pass plain text. kStyle goes in as an argument,
// which keeps its braces from being read as format fields.
std::string loopback_page_html(std::string_view title, std::string_view text) {
  return fmt::format(
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<meta name=\"color-scheme\" content=\"light dark\"><title>Pellax Vudi</title><style>{}</style></head>"
      "<body><main><div class=\"card\"><div class=\"brand\"><img src=\"data:image/png;base64,{}\" alt=\"Pellax\">"
      "</div><h1>{}</h1><p>{}</p><p><a href=\"viderirodo://open\">Open Pellax Vudi</a></p></div></main></body>"
      "</html>",
      kStyle, app_icon_base64(), escape_html(title), escape_html(text));
}

LoopbackAnswer not_found_answer() { return {std::string(kStatusNotFound), {}}; }

LoopbackAnswer connect_answer(bool code_came_back) {
  return code_came_back ? page("Your store is connected", kBackText) : page("Not connected", kNextText);
}

// Without a store name the title falls back to a general one: "added" gives "Your store is added",
// and "home" gives "That store is already connected". A result not listed here, an empty one
// included, ends as "Not added".
LoopbackAnswer add_store_answer(std::string_view result, const std::optional<std::string>& store) {
  if (result == "added") return page(fmt::format("{} is added", store.value_or("Your store")), kBackText);
  if (result == "already" || result == "home")
    return page(fmt::format("{} is already connected", store.value_or("That store")), kBackText);
  return page("Not added", kNextText);
}

}  // namespace vudi::vault
