// The stored connection and its renewal, against the fake service and the real keyring.
#include <algorithm>
#include <fmt/format.h>
#include <thread>

#include "core/lifecycle_log.hpp"
#include "link_fixture.hpp"
#include "vault/fault_texts.hpp"
#include "vault/service_commands.hpp"
#include "vault/vault.hpp"

namespace vudi::testing {
namespace {

using namespace vault;

TEST_F(LinkTest, StatusReadsTheKeychainWithoutTraffic) {
  auto empty = run(pellax_status);
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty.value(), Json({{"connected", false}}));

  vault::forget_vault_for_tests();
  auto conn = plant(now + 3600);
  auto connected = run(pellax_status);
  ASSERT_TRUE(connected.ok()) << connected.error();
  EXPECT_EQ(connected.value(), Json({{"connected", true}, {"scope", conn.scope}}));
  EXPECT_EQ(total_requests(), 0);
}

TEST_F(LinkTest, KeychainIsReadOncePerProcess) {
  plant(now + 3600);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(run(pellax_call, kGetConnection).ok());
  EXPECT_EQ(keychain->reads.load(), 1);
}

TEST_F(LinkTest, AccessEndingWithinTheMarginIsRenewedFirst) {
  const Conn planted = plant(now + 120);
  auto answer = run(pellax_call, kGetConnection);
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(fake->count("/token"), 1);
  auto renewed = stored_record();
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed->access, planted.access);
  EXPECT_NE(renewed->refresh, planted.refresh);  // the fake rotates refresh tokens
  EXPECT_EQ(renewed->access_exp, now + 3600);
  EXPECT_EQ(renewed->client_id, planted.client_id);
  // The request went out with the renewed token.
  EXPECT_EQ(fake->log()["requests"].back()["headers"]["authorization"], "Bearer " + renewed->access);
}

TEST_F(LinkTest, AccessEndingOneSecondAfterTheMarginIsUsedAsItIs) {
  const Conn planted = plant(now + 121);
  ASSERT_TRUE(run(pellax_call, kGetConnection).ok());
  EXPECT_EQ(fake->count("/token"), 0);
  EXPECT_EQ(stored_record(), planted);
}

TEST_F(LinkTest, ShortLifetimesGiveSixtySeconds) {
  for (int lifetime : {0, 30}) {
    fake->settings({{"accessLifetime", lifetime}});
    plant(now);
    ASSERT_TRUE(run(pellax_recheck).ok());
    auto renewed = stored_record();
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->access_exp, now + 60) << lifetime;
  }
}

TEST_F(LinkTest, RequestsStartedTogetherRenewOnce) {
  for (int together : {2, 50}) {
    fake->admin("clear-log");
    plant(now + 10);
    std::vector<Result<Json>> answers(together, fail("not run"));
    std::vector<std::thread> threads;
    for (int i = 0; i < together; ++i) threads.emplace_back([&, i] { answers[i] = run(pellax_call, kGetConnection); });
    for (auto& t : threads) t.join();
    for (const auto& a : answers) EXPECT_TRUE(a.ok()) << a.error();
    EXPECT_EQ(fake->count("/token"), 1) << together;
    EXPECT_EQ(fake->count("/mcp"), together);
  }
}

TEST_F(LinkTest, RefusedTokenThatIsNotStoredAnswersTheStoredOne) {
  const Conn planted = plant(now);  // even an ending token is not renewed here
  auto access = usable_access(origin, std::string("an-older-token"));
  ASSERT_TRUE(access) << access.error();
  EXPECT_EQ(*access, planted.access);
  EXPECT_EQ(total_requests(), 0);
}

TEST_F(LinkTest, ItemThatIsNotARecordReadsAsNotConnectedAndStays) {
  for (std::string text : {std::string("not a record"),
                           std::string(R"({"client_id":"x","access":"a","access_exp":1,"refresh":"r"})")}) {
    ASSERT_TRUE(keychain->real().write(account(), text));
    vault::forget_vault_for_tests();
    for (int i = 0; i < 2; ++i) {
      auto answer = run(pellax_call, kGetConnection);
      EXPECT_FALSE(answer.ok());
      EXPECT_EQ(answer.error(), kNotConnected);
    }
    EXPECT_EQ(stored_text(), text);
  }
  EXPECT_EQ(total_requests(), 0);
}

TEST_F(LinkTest, RecordOfAnotherOriginsClientIsRevokedAndDeleted) {
  const Conn planted = plant(now + 3600, "https://other.example/clients/pellax-vodu.json");
  auto answer = run(pellax_call, kGetConnection);
  EXPECT_EQ(answer.error(), kNotConnected);
  EXPECT_FALSE(stored_text());
  Json requests = fake->log()["requests"];
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/revoke");
  EXPECT_EQ(requests[0]["body"], "token=" + planted.refresh +
                                     "&token_type_hint=refresh_token&client_id=https%3A%2F%2Fother.example%2Fclients%2Fpellax-vodu.json");
  EXPECT_EQ(run(pellax_call, kGetConnection).error(), kNotConnected);
  EXPECT_EQ(total_requests(), 1);
}

TEST_F(LinkTest, KeychainReadErrorFailsAndTheNextRequestReadsAgain) {
  plant(now + 3600);
  keychain->failing_reads = 1;
  auto first = run(pellax_call, kGetConnection);
  EXPECT_FALSE(first.ok());
  EXPECT_EQ(first.error(), "failed: keychain: the keyring is locked");
  auto second = run(pellax_call, kGetConnection);
  EXPECT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(keychain->reads.load(), 2);
}

struct TokenStatusCase {
  int status;
  std::string body;
  std::string text;
  bool deletes;
};

TEST_F(LinkTest, TokenEndpointStatusRules) {
  const TokenStatusCase cases[] = {
      {400, R"({"error":"invalid_grant"})", std::string(kDisconnected), true},
      {401, R"({"error":"invalid_client"})", std::string(kDisconnected), true},
      {400, R"({"error":"invalid_client"})", std::string(kDisconnected), true},
      {401, R"({"error":"invalid_grant"})", std::string(kDisconnected), true},
      {401, R"({"error":"invalid_token"})", "failed: Pellax refused the request (401 invalid_token)", false},
      {401, "", "failed: Pellax refused the request (401 )", false},
      {400, R"({"error":"invalid_request"})", "failed: Pellax refused the request (400 invalid_request)", false},
      {403, R"({"error":"invalid_grant"})", "failed: Pellax refused the request (403 invalid_grant)", false},
      {403, R"({"error":7})", "failed: Pellax refused the request (403 )", false},
      {429, R"({"error":"slow_down"})", std::string(kBusy), false},
      {500, "<html>down</html>", std::string(kServiceDown), false},
      {503, R"({"error":"invalid_grant"})", std::string(kServiceDown), false},
      {200, R"({"access_token":"a"})", std::string(kTokensUnreadable), false},
      {200, "<html>", std::string(kTokensUnreadable), false},
  };
  for (const auto& c : cases) {
    const Conn planted = plant(now + 3600);
    fake->fault({{"path", "/token"}, {"status", c.status}, {"body", c.body}});
    auto answer = run(pellax_recheck);
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), c.text) << c.status << " " << c.body;
    if (c.deletes) {
      EXPECT_FALSE(stored_text()) << c.body;
      EXPECT_EQ(run(pellax_status).value(), Json({{"connected", false}}));
      EXPECT_EQ(run(pellax_call, kGetConnection).error(), kNotConnected);
    } else {
      EXPECT_EQ(stored_record(), planted) << c.status << " " << c.body;
      EXPECT_EQ(run(pellax_status).value()["connected"], true);
    }
  }
}

TEST_F(LinkTest, ThreeRefusedConnectionsAreLoggedThenOffline) {
  configure(fmt::format("https://127.0.0.1:{}", closed_port()));
  Conn conn{client_id_for(origin), "acc_x", now + 3600, "ref_x", ""};
  ASSERT_TRUE(keychain->real().write(account(), write_conn(conn)));
  auto answer = run(pellax_call, kGetConnection);
  EXPECT_EQ(answer.error(), kOffline);
  const std::string log = log_text();
  const std::string retry = "pellax connection not made, trying a new one: connect";
  const std::string failed = "pellax request failed: connect";
  auto first = log.find(retry);
  ASSERT_NE(first, std::string::npos) << log;
  auto second = log.find(retry, first + 1);
  ASSERT_NE(second, std::string::npos) << log;
  EXPECT_EQ(log.find(retry, second + 1), std::string::npos) << log;
  auto last = log.find(failed);
  ASSERT_NE(last, std::string::npos) << log;
  EXPECT_GT(last, second);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  // The same at the token endpoint, and the record stays.
  std::remove((*lifecycle_log_folder() / "lifecycle.log").c_str());
  EXPECT_EQ(run(pellax_recheck).error(), kOffline);
  const std::string token_log = log_text();
  EXPECT_EQ(std::count(token_log.begin(), token_log.end(), '\n'), 3) << token_log;
  EXPECT_EQ(stored_record(), conn);
}

TEST_F(LinkTest, RenewalWhoseSaveFailsStillAnswersAndKeepsTheNewRecordInMemory) {
  const Conn planted = plant(now);
  keychain->failing_writes = true;
  ::testing::internal::CaptureStderr();
  auto first = run(pellax_call, kGetConnection);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(err, "pellax: the renewed access could not be kept in the keychain: failed: keychain: the keyring refused the item\n");
  ASSERT_TRUE(run(pellax_call, kGetConnection).ok());
  EXPECT_EQ(fake->count("/token"), 1);  // the cache holds the renewed access
  vault::forget_vault_for_tests();        // a restart
  EXPECT_EQ(stored_record(), planted);
}

TEST_F(LinkTest, RecheckRenewsOnEveryCall) {
  EXPECT_EQ(run(pellax_recheck).error(), kNotConnected);
  plant(now + 3600);
  for (int i = 1; i <= 2; ++i) {
    auto answer = run(pellax_recheck);
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), Json());
    EXPECT_EQ(fake->count("/token"), i);
  }
}

TEST_F(LinkTest, RefusedRefreshTokenDisconnects) {
  plant(now);
  fake->settings({{"refuseRefresh", true}});
  EXPECT_EQ(run(pellax_call, kGetConnection).error(), kDisconnected);
  EXPECT_FALSE(stored_text());
  EXPECT_EQ(run(pellax_call, kGetConnection).error(), kNotConnected);
}

TEST_F(LinkTest, DisconnectRevokesDeletesAndForgets) {
  const Conn planted = plant(now + 3600);
  auto answer = run(pellax_disconnect);
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value(), Json());
  EXPECT_FALSE(stored_text());
  Json requests = fake->log()["requests"];
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/revoke");
  EXPECT_NE(requests[0]["body"].get<std::string>().find("token=" + planted.refresh), std::string::npos);
  EXPECT_EQ(run(pellax_status).value(), Json({{"connected", false}}));
  EXPECT_EQ(run(pellax_call, kGetConnection).error(), kNotConnected);
  // Nothing stored: still null, and nothing is sent.
  fake->admin("clear-log");
  EXPECT_TRUE(run(pellax_disconnect).ok());
  EXPECT_EQ(total_requests(), 0);
}

}  // namespace
}  // namespace vudi::testing
