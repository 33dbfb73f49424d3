#pragma once
// Reading and checking what a browser sends back to the loopback listener. Pure text
// work, apart from any socket, so it can be tested and fuzzed on its own.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vudi::vault {

// At most this many bytes of a request head are read from one connection.
inline constexpr std::size_t kLoopbackHeadLimit = 8192;

// The first line of the bytes read, decoded as UTF-8 (invalid sequences become
// U+FFFD), without its line feed and one carriage return before it.
std::string loopback_request_line(std::string_view head_bytes);

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The pairs of an application/x-www-form-urlencoded text, in order: "+" is a blank,
// percent escapes are decoded (a malformed escape stays as written), names and values
// are then read as UTF-8 with invalid sequences replaced.
class QueryPairs {
 public:
  static QueryPairs decode(std::string_view query);
  // The value of the first pair with this name; later pairs of the name never count.
  std::optional<std::string_view> first(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// What the waiting flow expects of a return: its path, its state and the issuer
// (the service origin).
struct ReturnExpectation {
  std::string path;
  std::string state;
  std::string issuer;
};

// The checks every flow shares: exactly "GET", the exact path, the first "state" equal
// to the flow's, an "iss" (when present) equal to the issuer. Gives the query pairs for
// the flow's own keys, or nothing when the request is not a return of this flow.
std::optional<QueryPairs> check_loopback_return(std::string_view request_line, const ReturnExpectation& expected);

}  // namespace vudi::vault
