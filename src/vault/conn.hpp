#pragma once
// The connection record kept in the keychain, and the token endpoint's answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// Compact JSON in the fixed key order. Throws when a text is not valid UTF-8.
std::string write_conn(const Conn& conn);
std::optional<TokenSet> read_token_set(std::string_view text);
Conn conn_from_tokens(std::string client_id, const TokenSet& tokens, std::uint64_t now);
bool needs_renewal(const Conn& conn, std::uint64_t now);

}  // namespace vudi::vault
