// The first connection up to the browser's return: everything that happens before the
// code goes to the service's token endpoint. The service itself is not needed here; the
// origin points at a loopback port where nothing listens.
#include <future>
#include <thread>

#include "flow_fixture.hpp"
#include "tcp_client.hpp"
#include "test_browser.hpp"
#include "core/dispatch.hpp"
#include "vault/connect_commands.hpp"
#include "vault/vault_commands.hpp"
#include "vault/connect_flow.hpp"
#include "vault/conn.hpp"
#include "vault/keychain.hpp"
#include "vault/loopback_request.hpp"
#include "vault/pending_login.hpp"

namespace {
using namespace std::string_literals;

using namespace std::chrono_literals;
using vudi::testing::FlowTest;
using vudi::testing::recording_app;
using vudi::testing::visit_loopback;
using Flow = std::future<vudi::Result<vudi::Json>>;

// Must equal the origin the fixture configures, since the expected addresses and the keychain
// account are built from it. It is https because the flow refuses a plain http origin.
constexpr std::string_view kOrigin = "https://127.0.0.1:1";

// The flow blocks until a return, a cancel or the limit, so it runs on its own thread while the
// test plays the browser. The async policy is needed because a deferred task would not start until
// get(). The future's destructor waits for the flow, so a test that neither ends nor cancels it
// hangs until the limit.
Flow start_connect(std::chrono::milliseconds wait = 60s) {
  return std::async(std::launch::async, [wait] { return vudi::vault::run_connect({wait}); });
}

// Takes the result out of the future, so it can be called once per flow. The bracketed texts stand
// for outcomes that are not errors and make a failed comparison readable.
std::string flow_error(Flow& flow) {
  if (flow.wait_for(30s) != std::future_status::ready) return "(still running)";
  auto result = flow.get();
  return result ? "(connected)" : result.error();
}

// The parts of the authorization address a browser needs to come back, plus all pairs in their
// order for the tests that check the order.
struct Approval {
  std::string redirect_uri, state;
  vudi::vault::QueryPairs pairs;
};

// Decodes what follows the first question mark. A missing parameter becomes an empty string, so a
// malformed address shows up in the test's own checks.
Approval read_approval(const std::string& address) {
  const auto pairs = vudi::vault::QueryPairs::decode(address.substr(address.find('?') + 1));
  return {std::string(pairs.first("redirect_uri").value_or("")), std::string(pairs.first("state").value_or("")),
          pairs};
}

struct ConnectFlowTest : FlowTest {
  // Once the browser is asked to open the address, the listener is bound and the redirect address
  // can be visited. If nothing is opened, the check records a failure and the text "?" decodes to
  // an empty approval; a fatal assertion is not possible in a function that returns a value.
  Approval wait_for_browser() {
    const auto address = browser->next();
    EXPECT_TRUE(address.has_value()) << "the flow never opened the browser";
    return read_approval(address.value_or("?"));
  }
};

TEST_F(ConnectFlowTest, AuthorizationAddressCarriesTheListenersRealPort) {
  auto flow = start_connect();
  const auto address = browser->next();
  ASSERT_TRUE(address);
  // rfind with position 0 looks only at the start, so this is a prefix check.
  EXPECT_EQ(address->rfind(std::string(kOrigin) + "/authorize?", 0), 0u);
  const auto approval = read_approval(*address);
  const auto& pairs = approval.pairs.pairs();
  // Exactly seven parameters in a fixed order; the later checks rely on it by using the index.
  ASSERT_EQ(pairs.size(), 7u);
  const char* names[] = {"response_type", "client_id", "redirect_uri", "code_challenge", "code_challenge_method",
                         "state", "resource"};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(pairs[i].first, names[i]);
  EXPECT_EQ(pairs[1].second, std::string(kOrigin) + "/clients/pellax-vodu.json");
  // In PKCE the challenge is a SHA-256 digest in base64url without padding: 256 bits at 6 bits per
  // character need 43 characters.
  EXPECT_EQ(pairs[3].second.size(), 43u);
  EXPECT_EQ(pairs[5].second.size(), 32u);
  EXPECT_EQ(pairs[6].second, std::string(kOrigin) + "/mcp");
  const auto port = vudi::testing::loopback_port(approval.redirect_uri);
  ASSERT_GT(port, 0);
  EXPECT_EQ(approval.redirect_uri, "http://127.0.0.1:" + std::to_string(port) + "/callback");
  // Connects without sending a request. That shows the port is open, and the flow must still be
  // waiting afterwards for the cancel to end it.
  EXPECT_TRUE(vudi::testing::TcpClient(port).connected());
  EXPECT_EQ(vudi::vault::pellax_connect_cancel({}).ok(), true);
  EXPECT_EQ(flow_error(flow), vudi::vault::kConnectCancelled);
}

TEST_F(ConnectFlowTest, ErrorReturnsGetTheNotConnectedPageAndEndTheFlow) {
  // The error decides the outcome. pellax_reason counts only together with access_denied, so
  // server_error with the same reason stays a general failure. An error wins over a code in the
  // same query, and an issuer is accepted when it decodes to the configured origin.
  const struct {
    std::string query;
    std::string error;
  } cases[] = {
      {"&error=access_denied", "declined: the merchant cancelled in Pellax"},
      {"&error=access_denied&pellax_reason=not_available", "not-open: Pellax MCP is not available for that store yet"},
      {"&error=server_error&pellax_reason=not_available", "failed: Pellax answered server_error"},
      {"&error=access_denied&code=abc", "declined: the merchant cancelled in Pellax"},
      {"&iss=https%3A%2F%2F127.0.0.1%3A1&error=access_denied", "declined: the merchant cancelled in Pellax"},
  };
  for (const auto& c : cases) {
    recording_app().clear();
    auto flow = start_connect();
    const auto approval = wait_for_browser();
    const auto answer = visit_loopback(approval.redirect_uri + "?state=" + approval.state + c.query);
    // The status is 200 even though the merchant declined: the return itself was valid, and only
    // the page's text tells the outcome.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << c.query;
    EXPECT_NE(answer.find("<h1>Not connected</h1>"), std::string::npos) << c.query;
    // Waiting for the flow to end comes before reading the calls, so everything it sends has been
    // recorded.
    EXPECT_EQ(flow_error(flow), c.error);
    const auto calls = recording_app().calls();
    ASSERT_EQ(calls.size(), 2u) << c.query;
    EXPECT_EQ(calls[0].what, "focus_main");
    EXPECT_EQ(calls[1].what, "emit_all");
    EXPECT_EQ(calls[1].event, "pellax-returned");
    // The event says only that the browser came back. The outcome travels as the result of the
    // connect command.
    EXPECT_TRUE(calls[1].payload.is_null());
    // No bounded wait is needed, since the listener is closed before the flow's result is ready.
    EXPECT_TRUE(vudi::testing::port_refuses(vudi::testing::loopback_port(approval.redirect_uri))) << c.query;
  }
}

TEST_F(ConnectFlowTest, InvalidReturnsLeaveTheFlowWaitingWithoutAnEvent) {
  auto flow = start_connect();
  const auto approval = wait_for_browser();
  const std::string base = approval.redirect_uri + "?state=" + approval.state;
  // The state is right in all four, so each fails for its own reason: a foreign issuer, an empty
  // code, a code of 513 bytes where 512 is the limit, and neither code nor error.
  for (const std::string& query : {"&iss=https%3A%2F%2Fpellax.test&code=abc"s, "&code="s,
                                   "&code=" + std::string(513, 'c'), ""s}) {
    const auto answer = visit_loopback(base + query);
    EXPECT_EQ(answer.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << query;
  }
  // Here the code is fine and only the state differs, by one leading character.
  EXPECT_EQ(visit_loopback(approval.redirect_uri + "?state=x" + approval.state + "&code=abc")
                .rfind("HTTP/1.1 404 Not Found\r\n", 0),
            0u);
  // A wait of zero only polls: the flow must still be running after all the refused requests.
  EXPECT_EQ(flow.wait_for(0ms), std::future_status::timeout);
  EXPECT_TRUE(recording_app().calls().empty());
  vudi::vault::pellax_connect_cancel({});
  EXPECT_EQ(flow_error(flow), vudi::vault::kConnectCancelled);
  EXPECT_TRUE(recording_app().calls().empty());
}

TEST_F(ConnectFlowTest, ACodeOf512BytesIsTakenAndGoesToTheTokenEndpoint) {
  auto flow = start_connect();
  const auto approval = wait_for_browser();
  // The largest code that is accepted; one byte more gets the 404.
  const auto answer = visit_loopback(approval.redirect_uri + "?state=" + approval.state + "&code=" + std::string(512, 'c'));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  // The page is sent on the return, before the code is exchanged, so it can say connected while
  // the flow still ends in an error.
  EXPECT_NE(answer.find("<h1>Your store is connected</h1>"), std::string::npos);
  // Nothing listens at the origin here, so the exchange fails the way the link words it.
  EXPECT_EQ(flow_error(flow), "offline: Pellax could not be reached");
  EXPECT_EQ(events_named("pellax-returned").size(), 1u);
  // Without tokens from the exchange there is nothing to store.
  EXPECT_TRUE(keychain->items().empty());
}

TEST_F(ConnectFlowTest, CancelEndsTheWaitAndFreesTheSlot) {
  auto flow = start_connect();
  const auto approval = wait_for_browser();
  EXPECT_TRUE(vudi::vault::pellax_connect_cancel({}).value().is_null());
  // The flow's end is awaited first, because the cancel only signals it and the port is closed by
  // the flow itself.
  EXPECT_EQ(flow_error(flow), vudi::vault::kConnectCancelled);
  EXPECT_TRUE(vudi::testing::port_refuses(vudi::testing::loopback_port(approval.redirect_uri)));
  // A second cancel and a cancel with nothing running change nothing.
  EXPECT_TRUE(vudi::vault::pellax_connect_cancel({}).ok());
  EXPECT_EQ(vudi::vault::pellax_connect_reopen({}).error(), vudi::vault::kNothingToReopen);
  // The slot is empty: a new connection starts at once.
  auto again = start_connect();
  // A flow that found the slot taken would be refused without opening a page, so a second address
  // proves that the slot was freed.
  EXPECT_TRUE(browser->next().has_value());
  vudi::vault::pellax_connect_cancel({});
  EXPECT_EQ(flow_error(again), vudi::vault::kConnectCancelled);
  EXPECT_TRUE(recording_app().calls().empty());
}

TEST_F(ConnectFlowTest, NoApprovalWithinTheLimitTimesOut) {
  auto flow = start_connect(400ms);
  const auto approval = wait_for_browser();
  EXPECT_EQ(flow_error(flow), vudi::vault::kNoApproval);
  EXPECT_TRUE(vudi::testing::port_refuses(vudi::testing::loopback_port(approval.redirect_uri)));
  // A time-out has to free the slot just as a cancel does, so no old page can be reopened.
  EXPECT_EQ(vudi::vault::pellax_connect_reopen({}).error(), vudi::vault::kNothingToReopen);
  EXPECT_TRUE(recording_app().calls().empty());
}

TEST_F(ConnectFlowTest, ASecondConnectWhileOneWaitsIsRefusedAndReopenShowsTheSamePage) {
  auto flow = start_connect();
  const auto first_address = browser->next();
  ASSERT_TRUE(first_address);
  // Safe to call on the test's own thread because the refusal comes at once, without waiting for a
  // browser.
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), vudi::vault::kAlreadyWaiting);
  EXPECT_TRUE(vudi::vault::pellax_connect_reopen({}).ok());
  // The same address means the same state and port, so the reopened page still returns to the
  // listener that is waiting.
  EXPECT_EQ(browser->next(), first_address);
  EXPECT_EQ(flow.wait_for(0ms), std::future_status::timeout);
  vudi::vault::pellax_connect_cancel({});
  EXPECT_EQ(flow_error(flow), vudi::vault::kConnectCancelled);
}

TEST_F(ConnectFlowTest, AStoredConnectionEndsBeforeAnyPortOrBrowser) {
  const vudi::vault::Conn stored{std::string(kOrigin) + "/clients/pellax-vodu.json", "access", 4'000'000'000, "refresh",
                                 "read"};
  keychain->write(vudi::vault::keychain_account(kOrigin), vudi::vault::write_conn(stored));
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), vudi::vault::kAlreadyConnected);
  // The stored connection is found before the browser step, so the flow ends without asking for
  // approval.
  EXPECT_EQ(browser->count(), 0u);
  EXPECT_EQ(vudi::vault::pellax_connect_reopen({}).error(), vudi::vault::kNothingToReopen);
}

TEST_F(ConnectFlowTest, EarlyFailuresEndTheFlowWithTheirTextsAndFreeTheSlot) {
  // Each failure ends the flow before it waits, so the commands run on this thread. They also
  // check each other: a slot left taken by one case would make the next answer that a connection
  // is already waiting instead of its own text.
  keychain->fail_reads = true;
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), "failed: keychain: the test keychain is locked");
  keychain->fail_reads = false;

  browser->fail_with = "only https addresses are opened";
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), "only https addresses are opened");
  browser->fail_with.reset();

  configure("http://127.0.0.1:1");
  EXPECT_EQ(vudi::vault::pellax_connect({}).error(), "failed: Pellax's address must be https");
  EXPECT_EQ(vudi::vault::pellax_connect_reopen({}).error(), vudi::vault::kNothingToReopen);
}

TEST(PendingLogin, ReopenBeforeTheAddressIsBuiltHasNothingToOpen) {
  auto signal = vudi::vault::make_cancel_signal();
  ASSERT_TRUE(signal.ok());
  // The claim hands over the sending half of the signal and returns the token that later names
  // this flow when its address is set or its slot is cleared.
  const auto flow = vudi::vault::claim_pending_login(std::move(signal->sender));
  ASSERT_TRUE(flow);
  // Between the claim and the address there is a short time in which the slot is taken but there
  // is nothing to show.
  EXPECT_FALSE(vudi::vault::pending_address());
  auto reopened = vudi::vault::reopen_connect();
  ASSERT_FALSE(reopened);
  EXPECT_EQ(reopened.error(), vudi::vault::kNothingToReopen);
  auto other = vudi::vault::make_cancel_signal();
  // The slot holds one flow at a time, so a second claim gets nothing even with a signal of its
  // own.
  EXPECT_FALSE(vudi::vault::claim_pending_login(std::move(other->sender)));
  vudi::vault::set_pending_address(*flow, "https://pellax.test/authorize?x=1");
  EXPECT_EQ(vudi::vault::pending_address(), "https://pellax.test/authorize?x=1");
  vudi::vault::cancel_pending_login();
  // A cancel reaches the flow through the receiver it kept.
  EXPECT_TRUE(signal->receiver.fired());
  // The slot outlives this test, so leaving it claimed would block later connections in the same
  // process.
  vudi::vault::clear_pending_login(*flow);
  EXPECT_FALSE(vudi::vault::pending_address());
}

}  // namespace

namespace {

// The five bodies answer under their own names through the dispatcher.
TEST_F(ConnectFlowTest, CommandsAreRegisteredUnderTheirNames) {
  // The command table is shared by the process, so it is emptied before and after to keep other
  // tests' commands out of this one and these out of theirs.
  vudi::clear_commands();
  vudi::register_commands(vudi::vault::vault_commands());
  const vudi::vault::Conn stored{std::string(kOrigin) + "/clients/pellax-vodu.json", "access", 4'000'000'000, "refresh",
                                 "read"};
  // With a stored connection pellax_connect answers at once; without it the call would wait for a
  // browser.
  keychain->write(vudi::vault::keychain_account(kOrigin), vudi::vault::write_conn(stored));
  const struct {
    const char* name;
    vudi::Json args;
    std::string error;  // empty: answers null
  } cases[] = {
      {"pellax_connect", vudi::Json::object(), std::string(vudi::vault::kAlreadyConnected)},
      {"pellax_connect_reopen", vudi::Json::object(), std::string(vudi::vault::kNothingToReopen)},
      {"pellax_connect_cancel", vudi::Json::object(), ""},
      {"pellax_add_store", {{"store", "Not-A-Handle"}}, "failed: not a store handle"},
      {"pellax_add_cancel", vudi::Json::object(), ""},
  };
  for (const auto& c : cases) {
    // The reply may come from another thread, so it is collected through a promise, which can be
    // set only once and is therefore new for each case.
    std::promise<vudi::Result<vudi::Json>> replied;
    vudi::CommandArgs args;
    args.object = c.args;
    ASSERT_TRUE(vudi::dispatch_command(c.name, args, [&](vudi::Result<vudi::Json> outcome) { replied.set_value(outcome); }))
        << c.name;
    auto answer = replied.get_future();
    ASSERT_EQ(answer.wait_for(30s), std::future_status::ready) << c.name;
    const auto outcome = answer.get();
    EXPECT_EQ(outcome.ok(), c.error.empty()) << c.name;
    if (outcome.ok()) EXPECT_TRUE(outcome.value().is_null()) << c.name;
    else EXPECT_EQ(outcome.error(), c.error) << c.name;
  }
  vudi::clear_commands();
}

}  // namespace
