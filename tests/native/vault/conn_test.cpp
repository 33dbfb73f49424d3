/*
 * Pins down the rules of the connection record and its helpers by calling them directly with small
 * literal values. A token answer is read into a TokenSet, conn_from_tokens turns it into a Conn
 * with an absolute end time, write_conn and read_conn carry that through JSON text, and
 * needs_renewal judges it against a given time. The time is passed in as a number, so the edge
 * cases are exact; only the random bytes and the clock test depend on the machine.
 */
#include <gtest/gtest.h>

#include "vault/clock_and_entropy.hpp"
#include "vault/conn.hpp"

using namespace vudi::vault;

TEST(Conn, WritesCompactJsonInFixedOrderAndReadsItBack) {
  Conn conn{"https://p.example/clients/pellax-vodu.json", "acc", 1700000000, "ref", "mcp:read"};
  const std::string text = write_conn(conn);
  // Compared as text, not as parsed JSON, so a changed member order or an added space fails here.
  EXPECT_EQ(text,
            R"({"client_id":"https://p.example/clients/pellax-vodu.json","access":"acc","access_exp":1700000000,)"
            R"("refresh":"ref","scope":"mcp:read"})");
  EXPECT_EQ(read_conn(text), conn);
}

TEST(Conn, RefusesRecordsThatAreNotWhole) {
  // The first three are not JSON objects at all; each later one spoils a single member. The empty
  // scope is not what gets a record refused: the next test reads records that have one.
  const char* cases[] = {
      "",
      "not json",
      "[]",
      R"({"client_id":"c","access":"a","access_exp":1,"refresh":"r"})",                  // no scope
      R"({"access":"a","access_exp":1,"refresh":"r","scope":""})",                       // no client_id
      R"({"client_id":"c","access":"a","access_exp":"1","refresh":"r","scope":""})",     // exp as text
      R"({"client_id":"c","access":"a","access_exp":-1,"refresh":"r","scope":""})",      // negative
      R"({"client_id":"c","access":"a","access_exp":1.5,"refresh":"r","scope":""})",     // fraction
      R"({"client_id":"c","access":7,"access_exp":1,"refresh":"r","scope":""})",         // access not text
      R"({"client_id":"c","access":"a","access_exp":1,"refresh":null,"scope":""})",      // refresh null
  };
  for (const char* text : cases) EXPECT_FALSE(read_conn(text)) << text;
}

TEST(Conn, OfSeveralRecordsTheOneIssuedLastIsTaken) {
  // A Conn has no time of issue, so the larger access_exp, 2000 against 1000, decides. Both orders
  // are tried below so that position in the list cannot.
  const Conn older{"c", "a1", 1000, "r1", ""}, newer{"c", "a2", 2000, "r2", ""};
  const struct {
    const char* name;
    std::vector<std::string> texts;
    std::optional<Conn> expected;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"one", {write_conn(older)}, older},
      {"older first", {write_conn(older), write_conn(newer)}, newer},
      {"newer first", {write_conn(newer), write_conn(older)}, newer},
      {"an unreadable one beside", {"not a record", write_conn(older)}, older},
      {"only unreadable ones", {"", "{}"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(freshest_conn(c.texts), c.expected) << c.name;
}

TEST(Conn, WritingTextThatIsNotUtf8Throws) {
  // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so this text cannot become a JSON
  // string.
  Conn conn{"c", std::string("\xff\xfe"), 1, "r", ""};
  EXPECT_ANY_THROW(write_conn(conn));
}

TEST(TokenSet, ReadsRequiredAndOptionalMembers) {
  auto full = read_token_set(R"({"access_token":"a","expires_in":3600,"refresh_token":"r","scope":"s","token_type":"Bearer"})");
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (TokenSet{"a", 3600, "r", "s"}));
  // A lifetime of 0 is accepted at this stage; conn_from_tokens raises it later. A missing scope
  // becomes empty text, while read_conn insists that the member is there.
  auto no_scope = read_token_set(R"({"access_token":"a","expires_in":0,"refresh_token":"r"})");
  ASSERT_TRUE(no_scope);
  EXPECT_EQ(no_scope->scope, "");
  EXPECT_TRUE(read_token_set(R"({"access_token":"a","expires_in":1,"refresh_token":"r","scope":null})"));
  for (const char* bad : {R"({"access_token":"a","expires_in":1})", R"({"access_token":"a","expires_in":-5,"refresh_token":"r"})",
                          R"({"access_token":"a","expires_in":1.5,"refresh_token":"r"})",
                          R"({"access_token":"a","expires_in":1,"refresh_token":"r","scope":3})", "<html>"})
    EXPECT_FALSE(read_token_set(bad)) << bad;
}

TEST(TokenSet, LifetimeIsNeverShorterThanSixtySeconds) {
  const std::uint64_t now = 1'000'000;
  struct Case {
    // The end is now plus the larger of expires_in and 60: 30 gives 1,000,060 and 61 gives
    // 1,000,061.
    std::uint64_t expires_in, access_exp;
  } cases[] = {{0, now + 60}, {30, now + 60}, {60, now + 60}, {61, now + 61}, {3600, now + 3600}};
  for (auto c : cases) {
    auto conn = conn_from_tokens("cid", TokenSet{"a", c.expires_in, "r", "s"}, now);
    EXPECT_EQ(conn.access_exp, c.access_exp) << c.expires_in;
    EXPECT_EQ(conn.client_id, "cid");
    EXPECT_EQ(conn.access, "a");
    EXPECT_EQ(conn.refresh, "r");
    EXPECT_EQ(conn.scope, "s");
  }
  // Plain unsigned addition would wrap round to 999,999, an end already past, so the sum has to
  // stop at the largest value.
  auto huge = conn_from_tokens("cid", TokenSet{"a", UINT64_MAX, "r", ""}, now);
  EXPECT_EQ(huge.access_exp, UINT64_MAX);
}

TEST(Renewal, BoundaryIsOneHundredTwentySeconds) {
  const std::uint64_t now = 5'000'000;
  // With 120 seconds left the record is due for renewal, with 121 it is not.
  Conn conn{"c", "a", now + 120, "r", ""};
  EXPECT_TRUE(needs_renewal(conn, now));
  conn.access_exp = now + 121;
  EXPECT_FALSE(needs_renewal(conn, now));
  // An end before now must count as due; an unsigned access_exp - now would wrap to a huge
  // remaining time.
  conn.access_exp = 0;
  EXPECT_TRUE(needs_renewal(conn, now));
  // A lifetime of 120 s or less renews on every following request.
  EXPECT_TRUE(needs_renewal(conn_from_tokens("c", TokenSet{"a", 120, "r", ""}, now), now));
  EXPECT_FALSE(needs_renewal(conn_from_tokens("c", TokenSet{"a", 121, "r", ""}, now), now));
}

TEST(RandomBytes, GivesBase64UrlWithoutPadding) {
  // Without padding, n bytes take 4n/3 characters rounded up: 32 bytes give 42.67, so 43, where
  // padded text would have 44.
  for (auto [n, length] : {std::pair{24, 32}, {32, 43}, {0, 0}, {1, 2}, {600, 800}}) {
    auto text = random_bytes(n);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), static_cast<std::size_t>(length)) << n;
    EXPECT_EQ(text->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
  }
  EXPECT_NE(*random_bytes(32), *random_bytes(32));
}

TEST(RandomBytes, Base64UrlMatchesKnownVectors) {
  EXPECT_EQ(base64url(""), "");
  EXPECT_EQ(base64url("f"), "Zg");
  EXPECT_EQ(base64url("fo"), "Zm8");
  EXPECT_EQ(base64url("foo"), "Zm9v");
  // The bits split into 62, 63 and 60, which are "-", "_" and "8"; the standard alphabet would
  // give "+/8=".
  EXPECT_EQ(base64url("\xfb\xff"), "-_8");
}

TEST(Clock, NowIsUnixSeconds) {
  EXPECT_GT(now_secs(), 1'700'000'000u);
}
