/*
 * Turns a failed HTTP exchange into two texts: a detailed one for the log and a shorter one for
 * the caller. Text that came from the client is scrubbed of credentials and has its whitespace
 * folded before it goes into either. request_failure_text is where both meet: it logs first, then
 * picks the caller's wording by class.
 */
#include "transport_error.hpp"

#include <fmt/format.h>

#include "fault_texts.hpp"
#include "core/lifecycle_log.hpp"

namespace vudi::vault {
namespace {

constexpr std::size_t kCauseLimit = 300;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A space is written only once a further visible character follows, so " a \n b " becomes "a b"
// with nothing at either end.
std::string fold_whitespace(std::string_view text) {
  std::string out;
  bool in_space = false;
  for (char c : text) {
    if (is_space(c)) {
      in_space = true;
      continue;
    }
    if (in_space && !out.empty()) out += ' ';
    in_space = false;
    out += c;
  }
  return out;
}

// Cuts to a number of characters, never inside a UTF-8 sequence.
std::string cut_characters(std::string text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted. The cut
    // falls just before the first character over the limit.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == limit) {
      text.resize(i);
      break;
    }
    ++count;
  }
  return text;
}

bool is_scheme_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string_view class_word(TransportClass kind) {
  switch (kind) {
    case TransportClass::timeout: return "timeout";
    case TransportClass::connect: return "connect";
    case TransportClass::request: return "request";
    case TransportClass::answer: return "answer";
    case TransportClass::other: break;
  }
  return "other";
}

std::string scrub_credentials(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto mark = text.find("://", i);
    if (mark == std::string_view::npos) break;
    // Only a real scheme before "://" starts an address.
    std::size_t start = mark;
    while (start > i && is_scheme_char(text[start - 1])) --start;
    out.append(text.substr(i, mark + 3 - i));
    std::size_t authority = mark + 3;
    std::size_t end = authority;
    while (end < text.size() && !is_space(text[end]) && text[end] != '/' && text[end] != '?' && text[end] != '#') ++end;
    auto host_part = text.substr(authority, end - authority);
    auto at = host_part.rfind('@');
    if (start < mark && at != std::string_view::npos) host_part.remove_prefix(at + 1);
    out.append(host_part);
    i = end;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

std::string transport_error_text(const TransportError& error) {
  std::string text(class_word(error.kind));
  if (error.causes.empty()) return text;
  std::string joined;
  for (const auto& cause : error.causes) {
    if (!joined.empty()) joined += ": ";
    joined += cause;
  }
  // Scrubbing must come before the cut: a cut between a password and its '@' would leave the
  // password unrecognised and in the text.
  return fmt::format("{} ({})", text, cut_characters(fold_whitespace(scrub_credentials(joined)), kCauseLimit));
}

std::string request_failure_text(const TransportError& error) {
  // Logged before the switch because the offline text drops the cause.
  lifecycle_log_if_started(fmt::format("pellax request failed: {}", transport_error_text(error)));
  switch (error.kind) {
    case TransportClass::timeout:
    case TransportClass::connect:
    case TransportClass::request: return std::string(kOffline);
    default: break;
  }
  return fmt::format("unavailable: {}", fold_whitespace(scrub_credentials(error.description)));
}

}  // namespace vudi::vault
