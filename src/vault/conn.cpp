/*
 * Converts between the stored connection record, the token endpoint's answer and their structs.
 * Reading is strict: a missing or wrongly typed required member voids the whole text.
 * conn_from_tokens turns a relative lifetime into an absolute expiry, which freshest_conn and
 * needs_renewal then compare. No state is kept, and the current time comes from the caller.
 */
#include "conn.hpp"

#include <algorithm>
#include <limits>

#include "core/json.hpp"

namespace vudi::vault {
namespace {

std::optional<Json> parse_object(std::string_view text) {
  // With exceptions switched off, bad JSON comes back as a discarded value, so it ends as an empty
  // result.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// The pointer leads into the object, so it is good only while that object lives unchanged.
const std::string* text_member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

// Whole non-negative numbers only: fractions and negatives are refused.
std::optional<std::uint64_t> unsigned_member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<std::uint64_t>();
}

}  // namespace

std::optional<Conn> read_conn(std::string_view text) {
  auto object = parse_object(text);
  if (!object) return std::nullopt;
  auto client_id = text_member(*object, "client_id");
  auto access = text_member(*object, "access");
  auto exp = unsigned_member(*object, "access_exp");
  auto refresh = text_member(*object, "refresh");
  auto scope = text_member(*object, "scope");
  if (!client_id || !access || !exp || !refresh || !scope) return std::nullopt;
  return Conn{*client_id, *access, *exp, *refresh, *scope};
}

std::optional<Conn> freshest_conn(const std::vector<std::string>& texts) {
  std::optional<Conn> freshest;
  for (const auto& text : texts) {
    auto conn = read_conn(text);
    // Strictly later wins, so of two records with the same expiry the first in the list stays.
    if (conn && (!freshest || conn->access_exp > freshest->access_exp)) freshest = std::move(conn);
  }
  return freshest;
}

std::string write_conn(const Conn& conn) {
  // The ordered type keeps insertion order, so the order of these assignments is the order of the
  // stored keys.
  OrderedJson record;
  record["client_id"] = conn.client_id;
  record["access"] = conn.access;
  record["access_exp"] = conn.access_exp;
  record["refresh"] = conn.refresh;
  record["scope"] = conn.scope;
  return record.dump();
}

std::optional<TokenSet> read_token_set(std::string_view text) {
  auto object = parse_object(text);
  if (!object) return std::nullopt;
  auto access = text_member(*object, "access_token");
  auto expires_in = unsigned_member(*object, "expires_in");
  auto refresh = text_member(*object, "refresh_token");
  if (!access || !expires_in || !refresh) return std::nullopt;
  std::string scope;
  // An absent or null scope reads as empty, but a scope of another type voids the whole answer.
  if (object->contains("scope") && !(*object)["scope"].is_null()) {
    auto given = text_member(*object, "scope");
    if (!given) return std::nullopt;
    scope = *given;
  }
  return TokenSet{*access, *expires_in, *refresh, scope};
}

// Raises short lifetimes to the minimum and caps the sum at the top of the range instead of
// wrapping. At now = 1000, an expires_in of 10 gives an expiry of 1060.
Conn conn_from_tokens(std::string client_id, const TokenSet& tokens, std::uint64_t now) {
  const std::uint64_t lifetime = std::max(tokens.expires_in, kMinimumLifetime);
  const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - now;
  return Conn{std::move(client_id), tokens.access_token, now + std::min(lifetime, room), tokens.refresh_token,
              tokens.scope};
}

// The margin is inclusive: at now = 1000 an expiry of 1120 is due for renewal and 1121 is not.
bool needs_renewal(const Conn& conn, std::uint64_t now) {
  // Written as a subtraction so a clock near the top of the range cannot wrap.
  return conn.access_exp <= now || conn.access_exp - now <= kRenewalMargin;
}

}  // namespace vudi::vault
