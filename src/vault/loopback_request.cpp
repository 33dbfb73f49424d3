/*
 * Turns the raw bytes of a browser request into checked query pairs, or into nothing. The first
 * line is cut out and made valid UTF-8; the check then splits it into method and target, compares
 * the path, decodes the query and compares state and issuer. No state is shared. Several helpers
 * return views into their input, so that input must outlive what they give back.
 */
#include "loopback_request.hpp"

#include <cstdint>

namespace vudi::vault {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not one.
std::size_t valid_sequence_length(std::string_view s) {
  // s must not be empty; the loop in utf8_lossy sees to that.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before s[1] is read: a lone 0xC3 at the end of the text gives 0 here.
  if (s.size() < len) return 0;
  const auto b1 = static_cast<unsigned char>(s[1]);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80 || b > 0xBF) return 0;
  }
  return len;
}

// How many bytes one invalid sequence covers: the longest prefix of a possible
// sequence, so that "\xE2\x82" is one replacement and not two (as WHATWG decoders do).
std::size_t invalid_sequence_length(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t want;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    want = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    want = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    want = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  // Starts at 1, so utf8_lossy moves on whatever the byte is. For E2 82 41 the count stops at 2
  // and 41 is kept as a letter. For E0 80 it stops at 1, as 80 is below A0, and the 80 gets a
  // replacement of its own.
  std::size_t n = 1;
  while (n < want && n < s.size()) {
    const auto b = static_cast<unsigned char>(s[n]);
    const bool ok = (n == 1) ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!ok) break;
    ++n;
  }
  return n;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// UTF-8 is read only after all escapes are decoded, since one character can span several: %C3%A9
// is a single letter. The output is not scanned again, so %2B gives a plus and not a blank.
std::string form_unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return utf8_lossy(out);
}

// A fixed ASCII set, independent of the locale; bytes above 0x7F are never blank.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The first two words of a line split at runs of white space.
std::pair<std::string_view, std::string_view> first_two_words(std::string_view line) {
  std::string_view words[2];
  std::size_t i = 0;
  for (auto& word : words) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    word = line.substr(start, i - start);
  }
  // A missing word stays empty, and anything after the second word, such as the HTTP version, is
  // ignored.
  return {words[0], words[1]};
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    if (const auto len = valid_sequence_length(bytes)) {
      out.append(bytes.substr(0, len));
      bytes.remove_prefix(len);
    } else {
      out.append(kReplacement);
      bytes.remove_prefix(invalid_sequence_length(bytes));
    }
  }
  return out;
}

std::string loopback_request_line(std::string_view head_bytes) {
  // Without a line feed, find gives npos and all the bytes count as the line.
  auto line = head_bytes.substr(0, head_bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return utf8_lossy(line);
}

QueryPairs QueryPairs::decode(std::string_view query) {
  QueryPairs result;
  while (!query.empty()) {
    const auto amp = query.find('&');
    // Pieces are split before they are unescaped, so b=x%26y stays one pair with the value x&y.
    const auto piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (piece.empty()) continue;
    const auto eq = piece.find('=');
    const auto name = piece.substr(0, eq);
    const auto value = eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1);
    result.pairs_.emplace_back(form_unescape(name), form_unescape(value));
  }
  return result;
}

// The view points into this object's strings, so the object must outlive it. A name sent without a
// value gives an empty text, not nothing.
std::optional<std::string_view> QueryPairs::first(std::string_view name) const {
  for (const auto& [n, v] : pairs_)
    if (n == name) return std::string_view(v);
  return std::nullopt;
}

std::optional<QueryPairs> check_loopback_return(std::string_view request_line, const ReturnExpectation& expected) {
  const auto [method, target] = first_two_words(request_line);
  if (method != "GET" || target.empty()) return std::nullopt;
  const auto question = target.find('?');
  // The path is compared as written, without decoding its escapes.
  const auto path = target.substr(0, question);
  if (path != expected.path) return std::nullopt;
  const auto query = question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
  auto pairs = QueryPairs::decode(query);
  const auto state = pairs.first("state");
  if (!state || *state != expected.state) return std::nullopt;
  if (const auto iss = pairs.first("iss"); iss && *iss != expected.issuer) return std::nullopt;
  return pairs;
}

}  // namespace vudi::vault
