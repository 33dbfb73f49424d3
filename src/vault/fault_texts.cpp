/*
 * Maps an error text to its fault word, with "failed" for a text that has none.
 */
#include "fault_texts.hpp"

#include <algorithm>

namespace vudi::vault {

std::string_view fault_word_of(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return "failed";
  auto head = text.substr(0, colon);
  while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
  while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  auto it = std::find(kFaultWords.begin(), kFaultWords.end(), head);
  // Returns the table's own entry, so the result outlives the text passed in.
  return it == kFaultWords.end() ? std::string_view("failed") : *it;
}

}  // namespace vudi::vault
