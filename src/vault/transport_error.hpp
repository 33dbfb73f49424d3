#pragma once
// How a failure of the HTTP client is classed and worded. Descriptions never carry a
// request address, a token or credentials from a proxy address.
#include <string>
#include <string_view>
#include <vector>

namespace vudi::vault {

enum class TransportClass { timeout, connect, request, answer, other };

struct TransportError {
  TransportClass kind = TransportClass::other;
  std::string description;          // the client's own one-line description
  std::vector<std::string> causes;  // the cause chain, outermost first
};

std::string_view class_word(TransportClass kind);

// "{class}" or "{class} ({causes joined by ': '})", whitespace folded, causes cut to 300 characters.
std::string transport_error_text(const TransportError& error);

// Logs "pellax request failed: {}" and answers the caller's text: offline for time-outs,
// connections not made and requests not sent; "unavailable: {description}" otherwise.
std::string request_failure_text(const TransportError& error);

// Removes the user-info part ("user:password@") of every address inside a text.
std::string scrub_credentials(std::string_view text);

}  // namespace vudi::vault
