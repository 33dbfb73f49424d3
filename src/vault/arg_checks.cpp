/*
 * Judges command arguments by form alone and answers yes or no, leaving the wording of a refusal
 * to the caller. The ASCII rules share one helper that counts bytes against a length range and an
 * alphabet, while the label rule decodes UTF-8 first and counts code points. Nothing is kept
 * between calls.
 */
#include "arg_checks.hpp"

#include <optional>
#include <vector>

namespace vudi::vault {
namespace {

// Compares ranges directly, so the locale has no say and bytes above 0x7F do not match.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <class Allowed>
bool all_of_length(std::string_view text, std::size_t least, std::size_t most, Allowed allowed) {
  if (text.size() < least || text.size() > most) return false;
  for (char c : text)
    if (!allowed(c)) return false;
  return true;
}

// Unicode scalar values of valid UTF-8; nothing when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> decode_utf8(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes. The bytes C0 80 decode to 0, below 0x80, and
    // are refused as an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, value = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      // A sequence cut off by the end of the text is refused before the read.
      if (i + k >= text.size()) return std::nullopt;
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    out.push_back(value);
    i += extra + 1;
  }
  return out;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_store_handle(std::string_view text) {
  return all_of_length(text, 1, 100, [](char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || c == '-'; });
}

bool is_visitor_id(std::string_view text) {
  return all_of_length(text, 1, 128, [](char c) { return c >= '!' && c <= '~'; });
}

bool is_purchase_item(std::string_view text) {
  return all_of_length(text, 1, 80,
                       [](char c) { return is_letter(c) || is_digit(c) || c == '-' || c == '.' || c == ':' || c == '_'; });
}

bool is_purchase_key(std::string_view text) {
  return all_of_length(text, 8, 64, [](char c) { return is_letter(c) || is_digit(c) || c == '-' || c == '_'; });
}

bool is_purchase_amount(std::int64_t amount) { return amount >= 1 && amount <= 1000; }

// Takes up to 80 code points, not bytes, without control characters and with at least one that is
// not white space. An empty text fails because has_content stays false.
bool is_purchase_label(std::string_view text) {
  auto chars = decode_utf8(text);
  if (!chars || chars->size() > 80) return false;
  bool has_content = false;
  for (char32_t c : *chars) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    if (!is_white_space(c)) has_content = true;
  }
  return has_content;
}

// The lower bound of 0 lets an empty text pass; the characters are checked, not whether they form
// a date.
bool is_since(std::string_view text) {
  return all_of_length(text, 0, 40,
                       [](char c) { return is_letter(c) || is_digit(c) || c == '+' || c == '-' || c == '.' || c == ':'; });
}

}  // namespace vudi::vault
