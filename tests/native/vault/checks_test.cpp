#include <gtest/gtest.h>

#include <string>

#include "vault/arg_checks.hpp"
#include "vault/fault_texts.hpp"
#include "vault/link_guard.hpp"
#include "vault/service_config.hpp"

using namespace vudi::vault;

TEST(ArgChecks, StoreHandles) {
  EXPECT_TRUE(is_store_handle("-"));
  EXPECT_TRUE(is_store_handle("brenvoll-demo-2"));
  EXPECT_TRUE(is_store_handle(std::string(100, 'a')));
  for (std::string bad : {std::string(), std::string(101, 'a'), std::string("Shop"), std::string("a.b"), std::string("a_b"),
                          std::string("a b"), std::string("caf\xc3\xa9")})
    EXPECT_FALSE(is_store_handle(bad)) << bad;
}

TEST(ArgChecks, VisitorIds) {
  EXPECT_TRUE(is_visitor_id("gid://shopify/Customer/1?x=~!"));
  EXPECT_TRUE(is_visitor_id(std::string(128, 'v')));
  for (std::string bad : {std::string(), std::string(129, 'v'), std::string("a b"), std::string("a\tb"), std::string("\xc3\xa9")})
    EXPECT_FALSE(is_visitor_id(bad)) << bad;
}

TEST(ArgChecks, PurchaseItemsKeysAndAmounts) {
  EXPECT_TRUE(is_purchase_item("acc.hat:red_1-b"));
  EXPECT_TRUE(is_purchase_item(std::string(80, 'x')));
  EXPECT_FALSE(is_purchase_item(std::string(81, 'x')));
  EXPECT_FALSE(is_purchase_item("red hat"));
  EXPECT_FALSE(is_purchase_item(""));
  EXPECT_TRUE(is_purchase_key("abcdEF-_"));
  EXPECT_TRUE(is_purchase_key(std::string(64, 'k')));
  EXPECT_FALSE(is_purchase_key("abcdEF-"));  // 7
  EXPECT_FALSE(is_purchase_key(std::string(65, 'k')));
  EXPECT_FALSE(is_purchase_key("abcd.efgh"));
  EXPECT_FALSE(is_purchase_amount(0));
  EXPECT_TRUE(is_purchase_amount(1));
  EXPECT_TRUE(is_purchase_amount(1000));
  EXPECT_FALSE(is_purchase_amount(1001));
  EXPECT_FALSE(is_purchase_amount(-5));
}

TEST(ArgChecks, PurchaseLabels) {
  std::string eighty;
  for (int i = 0; i < 40; ++i) eighty += "\xc3\xa9" "a";  // "éa" x40: 80 characters, 120 bytes
  EXPECT_TRUE(is_purchase_label(eighty));
  EXPECT_FALSE(is_purchase_label(eighty + "b"));
  EXPECT_TRUE(is_purchase_label("  Red hat  "));
  EXPECT_TRUE(is_purchase_label("\xf0\x9f\x8e\xa9 hat"));  // beyond the basic plane
  struct Bad {
    const char* why;
    std::string text;
  } bad[] = {{"empty", ""},
             {"blanks only", "   "},
             {"ideographic space only", "\xe3\x80\x80"},
             {"tab", "red\thats"},
             {"line feed", "red\nhat"},
             {"delete", "red\x7fhat"},
             {"C1 control", "red\xc2\x85hat"},
             {"not UTF-8", "red\xffhat"},
             {"81 ASCII", std::string(81, 'a')}};
  for (const auto& b : bad) EXPECT_FALSE(is_purchase_label(b.text)) << b.why;
}

TEST(ArgChecks, Since) {
  EXPECT_TRUE(is_since(""));
  EXPECT_TRUE(is_since("2026-12-17T05:00:00.123+01:00"));
  EXPECT_TRUE(is_since(std::string(40, '1')));
  EXPECT_FALSE(is_since(std::string(41, '1')));
  EXPECT_FALSE(is_since("2026-12-17 05:00"));
  EXPECT_FALSE(is_since("2026/12/17"));
}

TEST(LinkGuard, AcceptsOnlyTheServicesOwnLinkPage) {
  const std::string origin = "https://pellax.example";
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://pellax.example/link?t=abc", true},
      {"https://pellax.example:443/link?t=abc", true},
      {"https://pellax.example/link?x=1&t=abc", true},
      {"https://pellax.example/link?t=a%20b", true},
      {"https://pellax.example/link/?t=abc", false},
      {"https://pellax.example/links?t=abc", false},
      {"https://pellax.example/Link?t=abc", false},
      {"https://pellax.example/link", false},
      {"https://pellax.example/link?t=", false},
      {"https://pellax.example/link?t", false},
      {"https://pellax.example/link?tt=abc", false},
      {"https://pellax.example/link?t=abc#frag", false},
      {"https://pellax.example/link?t=abc#", false},
      {"http://pellax.example/link?t=abc", false},
      {"https://pellax.example:8443/link?t=abc", false},
      {"https://user@pellax.example/link?t=abc", false},
      {"https://user:pw@pellax.example/link?t=abc", false},
      {"https://evil.example/link?t=abc", false},
      {"https://pellax.example.evil.example/link?t=abc", false},
      {"javascript:alert(1)", false},
      {"not an address", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(guard_open_link(origin, c.address), c.allowed) << c.address;
  EXPECT_TRUE(guard_open_link("https://127.0.0.1:8443", "https://127.0.0.1:8443/link?t=1"));
  EXPECT_FALSE(guard_open_link("https://127.0.0.1:8443", "https://127.0.0.1/link?t=1"));
}

TEST(ServiceOrigin, TakesOnlyPlainHttpsBaseAddresses) {
  struct Case {
    const char* base;
    const char* origin;  // nullptr: refused
  } cases[] = {
      {"https://pellax.example", "https://pellax.example"},
      {"https://pellax.example/", "https://pellax.example"},
      {"https://Pellax.Example", "https://pellax.example"},
      {"https://pellax.example:443", "https://pellax.example"},
      {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
      {"http://pellax.example", nullptr},
      {"https://user@pellax.example", nullptr},
      {"https://user:pw@pellax.example", nullptr},
      {"https://pellax.example/api", nullptr},
      {"https://pellax.example/?q=1", nullptr},
      {"https://pellax.example/#f", nullptr},
      {"https://", nullptr},
      {"pellax.example", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto origin = origin_of(c.base);
    if (c.origin) {
      ASSERT_TRUE(origin) << c.base;
      EXPECT_EQ(*origin, c.origin);
    } else {
      ASSERT_FALSE(origin) << c.base;
      EXPECT_EQ(origin.error(), kNotHttps);
    }
  }
}

TEST(FaultWords, ReadThePartBeforeTheFirstColon) {
  struct Case {
    const char* text;
    const char* word;
  } cases[] = {{"busy: slow down", "busy"},      {"busy   : slow down", "busy"}, {"Busy: slow down", "failed"},
               {"offline", "failed"},            {"not-allowed: no", "not-allowed"},
               {"Command x not found", "failed"}, {"", "failed"},                {"waiting: a: b", "waiting"}};
  for (const auto& c : cases) EXPECT_EQ(fault_word_of(c.text), c.word) << c.text;
}
