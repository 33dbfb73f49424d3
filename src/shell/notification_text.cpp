/*
 * Escapes in a single pass, so the ampersands of the entities it writes are not escaped again.
 */
#include "shell/notification_text.hpp"

namespace vudi::shell {

std::string escape_markup_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace vudi::shell
