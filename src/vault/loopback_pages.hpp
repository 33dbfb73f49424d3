#pragma once
// Every answer the browser can get from the loopback listener: the head, the small
// HTML pages with their light and dark style sheet, and the empty 404.
#include <optional>
#include <string>
#include <string_view>

namespace vudi::vault {

inline constexpr std::string_view kStatusOk = "200 OK";
inline constexpr std::string_view kStatusNotFound = "404 Not Found";

struct LoopbackAnswer {
  std::string status;
  std::string body;  // empty for 404
};

// The eight head lines and the blank line that ends the head.
std::string loopback_answer_head(std::string_view status, std::size_t body_length);

// One answer page: icon, title, text and the link back into the application. The
// title and text are escaped, though they are fixed texts or store handles.
std::string loopback_page_html(std::string_view title, std::string_view text);

LoopbackAnswer not_found_answer();
// First connection: a code came back, or an error did.
LoopbackAnswer connect_answer(bool code_came_back);
// Added store, by the result word and the store the return named.
LoopbackAnswer add_store_answer(std::string_view result, const std::optional<std::string>& store);

}  // namespace vudi::vault
