/*
 * Searches a complete event-stream body line by line for the answer to one request. Each data line
 * is read as a JSON message of its own, and lines that do not fit are passed over until one does.
 */
#include "event_stream.hpp"

namespace vudi::vault {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

bool answers_request(const Json& message, std::uint64_t id) {
  if (!message.is_object()) return false;
  auto it = message.find("id");
  if (it == message.end()) return false;
  // Text ids and fractions are other requests' messages.
  if (it->is_number_unsigned()) {
    if (it->get<std::uint64_t>() != id) return false;
  } else {
    return false;
  }
  // A message with the right id but neither member, such as a request or notice, is no answer.
  return message.contains("result") || message.contains("error");
}

}  // namespace

std::optional<Json> find_event_answer(std::string_view body, std::uint64_t id) {
  constexpr std::string_view prefix = "data:";
  while (!body.empty()) {
    auto end = body.find('\n');
    // Without a newline the end is npos, so the last line is taken whole.
    std::string_view line = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, prefix.size()) != prefix) continue;
    // Trimming makes the blank after the colon optional.
    Json message = Json::parse(trim(line.substr(prefix.size())), nullptr, false);
    // One unreadable line does not end the search.
    if (message.is_discarded()) continue;
    if (answers_request(message, id)) return message;
  }
  return std::nullopt;
}

}  // namespace vudi::vault
