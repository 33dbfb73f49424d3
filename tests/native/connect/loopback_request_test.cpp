/*
 * Feeds plain strings to the loopback parsers, with no socket involved, working from the raw text
 * inwards. It starts with cutting out the request line, repairing bad UTF-8 and decoding the query
 * into ordered pairs. Next come the method, path, state and issuer checks, and last the two
 * readers that turn an accepted line into a connect or add-store outcome. An empty optional means
 * the request was refused, while a declined or failed outcome is still a valid return.
 */
#include "vault/loopback_request.hpp"

#include <gtest/gtest.h>

#include "vault/add_store_return.hpp"
#include "vault/connect_return.hpp"

namespace {

using namespace std::string_literals;
// The cases lean on its shape: the leading 0 can also be written as %30, and the rest can stand in
// a query without escapes.
constexpr std::string_view kReturnState = "0123456789abcdefghijABCDEFGHIJ-_";  // 32 characters
constexpr std::string_view kReturnIssuer = "https://pellax.test:8443";

TEST(RequestLine, TakesTheFirstLineWithoutItsEnding) {
  const struct {
    std::string head, line;
  } cases[] = {
      {"GET /a HTTP/1.1\r\nhost: x\r\n\r\n", "GET /a HTTP/1.1"},
      {"GET /a HTTP/1.1\nhost: x\n\n", "GET /a HTTP/1.1"},
      {"GET /a HTTP/1.1\r\r\n", "GET /a HTTP/1.1\r"},  // only one carriage return goes
      {"GET /a", "GET /a"},                             // the peer closed mid-line
      {"", ""},
      {"\r\n", ""},
      {"GET /\xff\xfe HTTP/1.1\r\n", "GET /\xEF\xBF\xBD\xEF\xBF\xBD HTTP/1.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(vudi::vault::loopback_request_line(c.head), c.line) << c.head;
}

// EF BF BD is U+FFFD, the replacement character. How many appear depends on where decoding gives
// up: E2 82 is a proper start of a longer sequence, so both bytes become one replacement. C0 can
// start nothing, and A0 may not follow ED, so in those cases each byte is replaced by itself.
TEST(Utf8Lossy, KeepsValidTextAndReplacesEachBrokenSequence) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x9B\x92", "caf\xC3\xA9 \xF0\x9F\x9B\x92"},
      {"\xE2\x82", "\xEF\xBF\xBD"},                  // a cut sequence is one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"a\x80z", "a\xEF\xBF\xBDz"},
  };
  for (const auto& c : cases) EXPECT_EQ(vudi::vault::utf8_lossy(c.in), c.out);
}

// Pairs split at the first =, so e== has the value "=", and c without one has an empty value. The
// empty piece in && is dropped. A plus becomes a space and %41%2b becomes A+, but the malformed
// %zz and %4 stay as written.
TEST(QueryPairs, DecodesAFormInOrderAndLooksUpTheFirstPair) {
  const auto pairs = vudi::vault::QueryPairs::decode("a=1&b=x+y&a=2&c&&d=%41%2b%zz%4&e==");
  const std::vector<std::pair<std::string, std::string>> want{
      {"a", "1"}, {"b", "x y"}, {"a", "2"}, {"c", ""}, {"d", "A+%zz%4"}, {"e", "="}};
  EXPECT_EQ(pairs.pairs(), want);
  EXPECT_EQ(pairs.first("a"), "1");
  EXPECT_EQ(pairs.first("c"), "");
  EXPECT_FALSE(pairs.first("z").has_value());
  // Escapes are decoded before the UTF-8 repair: %FF first becomes a lone byte FF, then the
  // replacement character.
  EXPECT_EQ(vudi::vault::QueryPairs::decode("s=%FF").first("s"), "\xEF\xBF\xBD");
}

std::string line_for(std::string_view target) { return "GET " + std::string(target) + " HTTP/1.1"; }

// The method and path are compared as sent, so lower-case get, a trailing slash and %63 for c are
// refused, although the same kind of escape is accepted in the state value. The state must be
// there and match in full; 31 of its 32 characters are not enough. The issuer may be absent, but
// once given, even empty, its first value must match, port included.
TEST(ReturnCheck, SharedChecksOfEveryFlow) {
  const vudi::vault::ReturnExpectation expected{"/callback", std::string(kReturnState), std::string(kReturnIssuer)};
  const std::string state = "state=" + std::string(kReturnState);
  const struct {
    std::string line;
    bool valid;
  } cases[] = {
      {line_for("/callback?" + state), true},
      {"GET   /callback?" + state, true},  // runs of blanks, no version
      {"get /callback?" + state + " HTTP/1.1", false},
      {"HEAD /callback?" + state + " HTTP/1.1", false},
      {"POST /callback?" + state + " HTTP/1.1", false},
      {"GET", false},
      {"", false},
      {line_for("/callback/?" + state), false},
      {line_for("/Callback?" + state), false},
      {line_for("/%63allback?" + state), false},
      {line_for("http://127.0.0.1/callback?" + state), false},
      {line_for("/callback"), false},
      {line_for("/callback?"), false},
      {line_for("/callback?state=wrong&" + state), false},  // only the first state counts
      {line_for("/callback?" + state + "&state=wrong"), true},
      {line_for("/callback?state=" + std::string(kReturnState.substr(0, 31))), false},
      {line_for("/callback?state=%30" + std::string(kReturnState.substr(1))), true},  // escapes decode
      {line_for("/callback?" + state + "&iss=https%3A%2F%2Fpellax.test%3A8443"), true},
      {line_for("/callback?" + state + "&iss=https://pellax.test:8443"), true},
      {line_for("/callback?" + state + "&iss=https://pellax.test"), false},
      {line_for("/callback?" + state + "&iss="), false},
      {line_for("/callback?" + state + "&iss=https://pellax.test:8443&iss=x"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(vudi::vault::check_loopback_return(c.line, expected).has_value(), c.valid) << c.line;
}

// An error key decides before any code is looked at, even when its value is empty. Only
// access_denied is split further by pellax_reason; with another error the reason is ignored and
// the error word becomes the value. A code may have 1 to 512 bytes, counted after decoding: 511 x
// plus %C3%A9 makes 513 bytes and is refused.
TEST(ConnectReturn, TheFlowKeysDecideTheOutcome) {
  using Kind = vudi::vault::ConnectReturn::Kind;
  const std::string base = "/callback?state=" + std::string(kReturnState);
  const struct {
    std::string query;
    std::optional<Kind> kind;
    std::string value;
  } cases[] = {
      {"&code=abc", Kind::code, "abc"},
      {"&code=" + std::string(512, 'c'), Kind::code, std::string(512, 'c')},
      {"&code=" + std::string(513, 'c'), std::nullopt, ""},
      {"&code=" + std::string(170, 'x') + "%C3%A9", Kind::code, std::string(170, 'x') + "\xC3\xA9"},
      {"&code=" + std::string(511, 'x') + "%C3%A9", std::nullopt, ""},  // 513 bytes, 512 characters
      {"&code=", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"&code=a+b", Kind::code, "a b"},
      {"&code=first&code=second", Kind::code, "first"},
      {"&error=access_denied", Kind::declined, ""},
      {"&error=access_denied&pellax_reason=not_available", Kind::not_open, ""},
      {"&error=access_denied&pellax_reason=other", Kind::declined, ""},
      {"&error=access_denied&code=abc", Kind::declined, ""},  // the error wins over a code
      {"&error=server_error", Kind::failed, "server_error"},
      {"&error=", Kind::failed, ""},
      {"&error=temporarily_unavailable&pellax_reason=not_available", Kind::failed, "temporarily_unavailable"},
  };
  for (const auto& c : cases) {
    const auto back = vudi::vault::read_connect_return(line_for(base + c.query), kReturnState, kReturnIssuer);
    // Stops here on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(back.has_value(), c.kind.has_value()) << c.query;
    if (!back) continue;
    EXPECT_EQ(back->kind, *c.kind) << c.query;
    EXPECT_EQ(back->value, c.value) << c.query;
  }
  // A good state and code do not help on the other flow's path.
  EXPECT_FALSE(vudi::vault::read_connect_return(line_for("/added?state=" + std::string(kReturnState) + "&code=a"), kReturnState, kReturnIssuer));
}

// Only a missing result refuses the return. An unknown word, an empty one or one in another letter
// case is reported as "error". A bad store name (empty, upper case, a space, 101 characters) is
// dropped while the result stands, so callers can get "added" without a store.
TEST(AddStoreReturn, ResultWordAndStore) {
  const std::string base = "/added?state=" + std::string(kReturnState);
  const struct {
    std::string query;
    bool valid;
    std::string result;
    std::optional<std::string> store;
  } cases[] = {
      {"&result=added&store=my-shop-2", true, "added", "my-shop-2"},
      {"&result=already&store=x", true, "already", "x"},
      {"&result=home", true, "home", std::nullopt},
      {"&result=declined", true, "declined", std::nullopt},
      {"&result=not_available", true, "not_available", std::nullopt},
      {"&result=Added", true, "error", std::nullopt},
      {"&result=exploded&store=a", true, "error", "a"},
      {"&result=", true, "error", std::nullopt},
      {"&result=added&store=My-Shop", true, "added", std::nullopt},
      {"&result=added&store=my+shop", true, "added", std::nullopt},
      {"&result=added&store=", true, "added", std::nullopt},
      {"&result=added&store=" + std::string(101, 'a'), true, "added", std::nullopt},
      {"&result=added&store=a&store=B", true, "added", "a"},
      {"&store=a", false, "", std::nullopt},
      {"", false, "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto back = vudi::vault::read_add_store_return(line_for(base + c.query), kReturnState, kReturnIssuer);
    ASSERT_EQ(back.has_value(), c.valid) << c.query;
    if (!back) continue;
    EXPECT_EQ(back->result, c.result) << c.query;
    EXPECT_EQ(back->store, c.store) << c.query;
  }
}


}  // namespace
