/*
 * Parses version strings and ranks them, so that is_newer_version can tell whether one outranks
 * another. Parsing is all or nothing: one bad part makes the whole text no version.
 * compare_identifiers relies on that strictness, as it compares numeric identifiers without
 * converting them. No state is kept between calls.
 */
#include "semver.hpp"

#include <algorithm>
#include <charconv>

namespace vudi::updates {
namespace {

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool identifier_chars(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Refuses an empty text, a sign, a space and a leading zero ("0" passes, "01" does not), and also
// a value too big for 64 bits, which from_chars reports as an error.
std::optional<std::uint64_t> number(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so "1..2" gives three and the callers' checks can refuse the middle one.
// The views point into the caller's text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

int compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_num = all_digits(a), b_num = all_digits(b);
  if (a_num && b_num) {
    // Without leading zeros the longer number is the larger: "9" ranks below "10", where a plain
    // text comparison would say the opposite.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;  // no leading zeros
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  if (a_num != b_num) return a_num ? -1 : 1;  // numeric identifiers rank lower
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  // Build metadata comes off first because it may hold hyphens: in "1.0.0+a-b" the '-' starts no
  // pre-release.
  const auto plus = text.find('+');
  if (plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.'))
      if (!identifier_chars(part)) return std::nullopt;
    text = text.substr(0, plus);
  }
  std::string_view pre;
  // The first hyphen splits; later ones belong to the pre-release, as in "1.0.0-x-y".
  const auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    if (pre.empty()) return std::nullopt;
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  SemVer v;
  auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  if (dash != std::string_view::npos) {
    for (auto part : split(pre, '.')) {
      if (!identifier_chars(part)) return std::nullopt;
      if (all_digits(part) && !number(part)) return std::nullopt;  // leading zero
      v.prerelease.emplace_back(part);
    }
  }
  return v;
}

int compare_precedence(const SemVer& a, const SemVer& b) {
  for (auto [x, y] : {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}})
    if (x != y) return x < y ? -1 : 1;
  if (a.prerelease.empty() || b.prerelease.empty()) {
    if (a.prerelease.empty() && b.prerelease.empty()) return 0;
    return a.prerelease.empty() ? 1 : -1;  // a release outranks its pre-releases
  }
  const auto n = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < n; ++i)
    if (int c = compare_identifiers(a.prerelease[i], b.prerelease[i])) return c;
  if (a.prerelease.size() == b.prerelease.size()) return 0;
  // When all shared identifiers are equal the longer list ranks higher: "rc.1" is above "rc".
  return a.prerelease.size() < b.prerelease.size() ? -1 : 1;
}

std::optional<bool> is_newer_version(std::string_view candidate, std::string_view running) {
  auto c = parse_semver(candidate), r = parse_semver(running);
  if (!c || !r) return std::nullopt;
  return compare_precedence(*c, *r) > 0;
}

}  // namespace vudi::updates
