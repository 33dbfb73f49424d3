#pragma once
// The connection record kept in the keychain, and the token endpoint's answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vudi::vault {

struct Conn {
  std::string client_id;
  std::string access;
  std::uint64_t access_exp = 0;  // Unix seconds
  std::string refresh;
  std::string scope;
  bool operator==(const Conn&) const = default;
};

struct TokenSet {
  std::string access_token;
  std::uint64_t expires_in = 0;
  std::string refresh_token;
  std::string scope;  // empty when the answer had none
  bool operator==(const TokenSet&) const = default;
};

// Shortest lifetime a new access is given, so a token is never born expired.
inline constexpr std::uint64_t kMinimumLifetime = 60;
// An access that ends within this margin is renewed before use.
inline constexpr std::uint64_t kRenewalMargin = 120;

// All five keys with their types are required; anything else reads as nothing.
std::optional<Conn> read_conn(std::string_view text);
// Of the records found under the keychain item's attributes (another program may have
// left one under another schema), the one issued last: the latest `access_exp`, since a
// renewal always moves it ahead and leaves older refresh tokens dead. Texts that do not
// read as a record are passed over; nothing when none reads.
std::optional<Conn> freshest_conn(const std::vector<std::string>& texts);
// Compact JSON in the fixed key order. Throws when a text is not valid UTF-8.
std::string write_conn(const Conn& conn);
std::optional<TokenSet> read_token_set(std::string_view text);
Conn conn_from_tokens(std::string client_id, const TokenSet& tokens, std::uint64_t now);
bool needs_renewal(const Conn& conn, std::uint64_t now);

}  // namespace vudi::vault
