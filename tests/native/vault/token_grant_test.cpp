// The authorization-code grant against the fake: what the first connection sends.
#include <curl/curl.h>

#include <future>

#include <boost/url/parse.hpp>
#include <openssl/sha.h>

#include "link_fixture.hpp"
#include "vault/clock_and_entropy.hpp"
#include "vault/http_client.hpp"
#include "vault/service_commands.hpp"
#include "vault/vault.hpp"

namespace vudi::testing {
namespace {

using namespace vault;

std::string challenge_of(const std::string& verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
  return base64url(std::string(reinterpret_cast<char*>(digest), sizeof digest));
}

// Follows nothing: answers the "location" the authorization page sends the browser to.
std::string authorization_redirect(const std::string& address, const std::string& ca_file) {
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
  EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
  char* location = nullptr;
  curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
  std::string answer = location ? location : "";
  curl_easy_cleanup(curl);
  return answer;
}

std::string query_value(const std::string& address, const std::string& name) {
  auto url = boost::urls::parse_uri(address);
  if (!url) return {};
  for (const auto& p : url->params())
    if (p.key == name) return std::string(p.value);
  return {};
}

TEST_F(LinkTest, AuthorizationCodeGrantChecksTheVerifier) {
  const std::string verifier = *random_bytes(32);
  const std::string state = *random_bytes(24);
  const std::string redirect = "http://127.0.0.1:4711/callback";
  const std::string authorize =
      origin + "/authorize?" +
      form_encode({{"response_type", "code"}, {"client_id", client_id_for(origin)}, {"redirect_uri", redirect},
                   {"code_challenge", challenge_of(verifier)}, {"code_challenge_method", "S256"}, {"state", state},
                   {"resource", origin + "/mcp"}});
  auto exchange = [&](const std::string& code, const std::string& proof) {
    return request_tokens(origin, {{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", proof},
                                   {"redirect_uri", redirect}, {"client_id", client_id_for(origin)}, {"resource", origin + "/mcp"}});
  };

  const std::string back = authorization_redirect(authorize, fake->ca_file());
  ASSERT_EQ(back.rfind(redirect + "?", 0), 0u) << back;
  EXPECT_EQ(query_value(back, "state"), state);
  EXPECT_EQ(query_value(back, "iss"), origin);
  const std::string code = query_value(back, "code");
  ASSERT_FALSE(code.empty());
  auto tokens = exchange(code, verifier);
  ASSERT_EQ(tokens.kind, TokenOutcome::Kind::tokens) << tokens.error;
  EXPECT_FALSE(tokens.tokens.access_token.empty());
  EXPECT_EQ(tokens.tokens.scope, "mcp:read mcp:spend");
  // A code works once, and only with its own verifier.
  EXPECT_EQ(exchange(code, verifier).kind, TokenOutcome::Kind::refused);
  const std::string second = query_value(authorization_redirect(authorize, fake->ca_file()), "code");
  EXPECT_EQ(exchange(second, *random_bytes(32)).kind, TokenOutcome::Kind::refused);

  fake->settings({{"authorizeMode", "not_available"}});
  const std::string refused = authorization_redirect(authorize, fake->ca_file());
  EXPECT_EQ(query_value(refused, "error"), "access_denied");
  EXPECT_EQ(query_value(refused, "pellax_reason"), "not_available");
}

// Slow answers: a purchase may take 45 s, every other request gives up after 25 s.
TEST_F(LinkTest, SlowAnswersAllowLongerForAPurchase) {
  plant(now + 3600);
  fake->fault({{"path", "/mcp/spend"}, {"delay_ms", 27000}, {"pass", true}});
  fake->fault({{"path", "/mcp/spends"}, {"delay_ms", 27000}, {"pass", true}});
  auto spend = std::async(std::launch::async, [] {
    return run(vault::pellax_spend,
               {{"store", "brenvoll-demo"}, {"item", "hat"}, {"label", "Hat"}, {"amount", 1}, {"key", "slow-key-1"}});
  });
  auto spends = run(vault::pellax_spends, {{"store", "brenvoll-demo"}, {"since", nullptr}});
  EXPECT_EQ(spends.error(), "offline: Pellax could not be reached");
  auto bought = spend.get();
  ASSERT_TRUE(bought.ok()) << bought.error();
  EXPECT_EQ(bought.value()["status"], 200);
  EXPECT_NE(log_text().find("pellax request failed: timeout"), std::string::npos) << log_text();
}

}  // namespace
}  // namespace vudi::testing
