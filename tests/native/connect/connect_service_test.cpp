// The whole first connection against the fake Pellax and the real Secret Service: the
// test follows the authorization address like a browser would.
#include <future>

#include "service_flow_fixture.hpp"
#include "tcp_client.hpp"
#include "vault/conn.hpp"
#include "vault/connect_commands.hpp"
#include "vault/vault_commands.hpp"
#include "vault/connect_flow.hpp"
#include "vault/loopback_request.hpp"
#include "vault/pending_login.hpp"
#include "vault/service_commands.hpp"

namespace {

using namespace std::chrono_literals;
using vudi::Json;
using vudi::testing::recording_app;
using vudi::testing::ServiceFlowTest;
using Flow = std::future<vudi::Result<Json>>;

// Uses the flow's default limit and its own thread, because the test has to act as the browser
// while the flow waits.
Flow start_connect() {
  return std::async(std::launch::async, [] { return vudi::vault::run_connect(); });
}

// Takes the result, so call it once per flow. A flow that does not end within a minute becomes an
// ordinary failure with a readable text.
vudi::Result<Json> finish(Flow& flow) {
  if (flow.wait_for(60s) != std::future_status::ready) return vudi::fail("(still running)");
  return flow.get();
}

// False also covers a status call that failed, so a false answer alone does not prove that no
// connection is stored.
bool status_connected() {
  const auto status = vudi::vault::pellax_status({});
  return status.ok() && status.value().value("connected", false);
}

// The fixture supplies the fake service and the Secret Service. A test starts a flow, takes the
// address it opened, browses it through the fake's approval back to the listener, and then waits
// for the flow's result.
struct ConnectServiceTest : ServiceFlowTest {
  std::string approval_address() { return browser->next().value_or("(the browser was never opened)"); }
};

TEST_F(ConnectServiceTest, ApprovalStoresTheConnectionAndDescribesIt) {
  auto flow = start_connect();
  // Browsing follows the fake's redirect to the listener, so the answer checked is the flow's own
  // page.
  const auto answer = browse(approval_address());
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer.substr(0, 200);
  EXPECT_NE(answer.find("<h1>Your store is connected</h1>"), std::string::npos);
  const auto result = finish(flow);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ((*result)["scope"], "mcp:read mcp:spend");
  // The description comes from a call to the service made with the new connection, so it also
  // shows that the access token works.
  EXPECT_EQ((*result)["connection"]["structuredContent"]["stores"][0]["store"], "brenvoll-demo");

  const auto secret = stored_secret();
  ASSERT_TRUE(secret);
  // Parsing the stored text back checks that what was saved can be read again later.
  const auto conn = vudi::vault::read_conn(*secret);
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->client_id, fake->origin() + "/clients/pellax-vodu.json");
  EXPECT_EQ(conn->access.rfind("acc_", 0), 0u);
  EXPECT_EQ(conn->scope, "mcp:read mcp:spend");
  EXPECT_TRUE(status_connected());

  // The page heard of the return before the exchange; the main window came forward first.
  const auto calls = recording_app().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].what, "focus_main");
  EXPECT_EQ(calls[1].event, "pellax-returned");

  // The code went to the token endpoint with the verifier, in the form's order.
  std::string token_body;
  const Json log = fake->log();  // kept: the loop reads into it
  for (const auto& request : log["requests"])
    if (request["path"] == "/token") token_body = request["body"].get<std::string>();
  const auto form = vudi::vault::QueryPairs::decode(token_body);
  const char* names[] = {"grant_type", "code", "code_verifier", "redirect_uri", "client_id", "resource"};
  ASSERT_EQ(form.pairs().size(), 6u) << token_body;
  // The position is checked as well as the name, so reordering the form fails here.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(form.pairs()[i].first, names[i]);
  EXPECT_EQ(form.first("grant_type"), "authorization_code");
  // 43 characters is the shortest verifier PKCE allows.
  EXPECT_EQ(form.first("code_verifier")->size(), 43u);

  // A stored connection now refuses a second first connection.
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), vudi::vault::kAlreadyConnected);
}

TEST_F(ConnectServiceTest, TheServicesRefusalsEndTheFlowWithTheirFaults) {
  const struct {
    const char* mode;
    std::string error;
  } cases[] = {
      {"deny", "declined: the merchant cancelled in Pellax"},
      {"not_available", "not-open: Pellax MCP is not available for that store yet"},
      {"error", "failed: Pellax answered server_error"},
  };
  for (const auto& c : cases) {
    recording_app().clear();
    // The mode has to be set before the browser visits the authorization address, since it decides
    // how the fake redirects.
    fake->settings({{"authorizeMode", c.mode}});
    auto flow = start_connect();
    const auto answer = browse(approval_address());
    EXPECT_NE(answer.find("<h1>Not connected</h1>"), std::string::npos) << c.mode;
    const auto result = finish(flow);
    ASSERT_FALSE(result.ok()) << c.mode;
    EXPECT_EQ(result.error(), c.error);
    // A refusal brings no code, so no exchange may be attempted.
    EXPECT_EQ(fake->count("/token"), 0) << c.mode;
    EXPECT_FALSE(stored_secret()) << c.mode;
    // Even a refusal is a return: the window comes forward and the page is told once.
    EXPECT_EQ(recording_app().calls().size(), 2u) << c.mode;
  }
}

TEST_F(ConnectServiceTest, ATooLongCodeIsNoReturnAndARefusedCodeEndsTheFlow) {
  auto flow = start_connect();
  const auto address = approval_address();
  const auto pairs = vudi::vault::QueryPairs::decode(address.substr(address.find('?') + 1));
  // Built by hand without an issuer, which is accepted here; an issuer that is present has to
  // match.
  const std::string back = std::string(*pairs.first("redirect_uri")) + "?state=" + std::string(*pairs.first("state"));
  EXPECT_EQ(vudi::testing::visit_loopback(back + "&code=" + std::string(513, 'c')).rfind("HTTP/1.1 404", 0), 0u);
  // The refused request must leave the flow waiting, or the next visit would find no listener.
  EXPECT_EQ(flow.wait_for(0ms), std::future_status::timeout);
  // 512 bytes is a return; the fake never issued that code, so the exchange is refused.
  EXPECT_EQ(vudi::testing::visit_loopback(back + "&code=" + std::string(512, 'c')).rfind("HTTP/1.1 200 OK", 0), 0u);
  const auto result = finish(flow);
  ASSERT_FALSE(result.ok());
  // The service's refusal of the code has its own error, unlike the offline one given when it
  // cannot be reached.
  EXPECT_EQ(result.error(), vudi::vault::kApprovalRefused);
  EXPECT_FALSE(stored_secret());
  EXPECT_FALSE(status_connected());
}

// A disconnect while the first connection waits for the browser: the flow ends as
// cancelled, its listener closed and its waiting state cleared before the disconnect
// answers, and the browser's return finds nothing.
TEST_F(ConnectServiceTest, ADisconnectEndsAWaitingFirstConnection) {
  (void)vudi::vault::vault_commands();  // as at start-up: how a disconnect ends the browser flows
  auto flow = start_connect();
  const auto address = approval_address();
  const auto pairs = vudi::vault::QueryPairs::decode(address.substr(address.find('?') + 1));
  const auto port = vudi::testing::loopback_port(std::string(*pairs.first("redirect_uri")));
  // Without this check, the refusal after the disconnect could come from a port that was never
  // open.
  ASSERT_FALSE(vudi::testing::port_refuses(port));

  const auto disconnected = vudi::vault::pellax_disconnect({});
  ASSERT_TRUE(disconnected.ok()) << disconnected.error();
  EXPECT_TRUE(vudi::testing::port_refuses(port)) << "still listening after the disconnect answered";
  // The waiting state is read before the flow's result is collected, so it must have been cleared
  // by the disconnect and not merely some time later.
  EXPECT_EQ(vudi::vault::pending_address(), std::nullopt) << "still waiting after the disconnect answered";
  EXPECT_EQ(vudi::vault::pellax_connect_reopen({}).error(), vudi::vault::kNothingToReopen);
  const auto result = finish(flow);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), vudi::vault::kConnectCancelled);
  EXPECT_EQ(browse(address), "(refused)");
  EXPECT_FALSE(stored_secret());
  EXPECT_TRUE(recording_app().calls().empty()) << "no return reached the page";
}

TEST_F(ConnectServiceTest, CancelDuringTheExchangeDoesNotStopIt) {
  // Holds the token request for 1.5 seconds and then lets it through, which leaves room to cancel
  // in the middle of the exchange.
  fake->fault({{"path", "/token"}, {"delay_ms", 1500}, {"pass", true}});
  auto flow = start_connect();
  const auto address = approval_address();
  auto browsing = std::async(std::launch::async, [&] { return browse(address); });
  // The event is sent after the return and before the exchange, so it marks the moment from which
  // a cancel comes too late.
  ASSERT_TRUE(recording_app().wait_for_event("pellax-returned", 20s));
  EXPECT_TRUE(vudi::vault::pellax_connect_cancel({}).ok());
  EXPECT_EQ(browsing.get().rfind("HTTP/1.1 200 OK", 0), 0u);
  const auto result = finish(flow);
  ASSERT_TRUE(result.ok()) << result.error();
  // A cancel ends only the wait for the browser. Once the code has arrived the exchange runs to
  // its end and the connection is kept.
  EXPECT_TRUE(stored_secret().has_value());
}

TEST_F(ConnectServiceTest, AFailedDescriptionStillConnects) {
  // Only the description uses /mcp, so the approval, the exchange and the save still work.
  fake->fault({{"path", "/mcp"}, {"status", 503}});
  auto flow = start_connect();
  browse(approval_address());
  const auto result = finish(flow);
  ASSERT_TRUE(result.ok()) << result.error();
  // The missing description is given as null beside the scope, so callers must be ready for a null
  // connection in a successful result.
  EXPECT_TRUE((*result)["connection"].is_null());
  EXPECT_EQ((*result)["scope"], "mcp:read mcp:spend");
  EXPECT_TRUE(status_connected());
}

TEST_F(ConnectServiceTest, AFailedSaveKeepsNothing) {
  configure(fake->origin(), fake->ca_file(), keychain);  // the memory keychain, refusing writes
  // Only writes fail. Reads still work, so the flow gets past its check for a stored connection
  // and reaches the save.
  keychain->fail_writes = true;
  auto flow = start_connect();
  browse(approval_address());
  const auto result = finish(flow);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "failed: keychain: the test keychain refused the item");
  // Tokens that could not be saved must not be kept in memory either, or the status would say
  // connected until the next start.
  EXPECT_FALSE(status_connected());
  // The description is requested only after a successful save, so the service sees no tool call
  // here.
  EXPECT_EQ(fake->count("/mcp"), 0);
}

}  // namespace
