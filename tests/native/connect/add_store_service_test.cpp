// The add-store flow against the fake Pellax: the command, its return listener, the
// answer pages, the event to main and the log lines.
#include <thread>

#include "service_flow_fixture.hpp"
#include "tcp_client.hpp"
#include "vault/add_store_flow.hpp"
#include "vault/connect_commands.hpp"
#include "vault/vault_commands.hpp"
#include "vault/service_commands.hpp"
#include "vault/conn.hpp"
#include "vault/vault.hpp"

namespace {

using namespace std::chrono_literals;
using vudi::Json;
using vudi::testing::port_refuses;
using vudi::testing::recording_app;
using vudi::testing::ServiceFlowTest;

// Waits (bounded) until nothing listens on the port any more.
bool closes_within(std::uint16_t port, std::chrono::milliseconds limit) {
  // The steady clock keeps the limit honest even if the system time is changed during the wait.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (port_refuses(port)) return true;
    std::this_thread::sleep_for(20ms);
  }
  // A last probe after the deadline: a port that closes during the final 20 ms sleep would
  // otherwise be reported as still open.
  return port_refuses(port);
}

// Each test starts with a connection already in the Secret Service, so an add can call the service
// without any browser approval. A test then adds a store, reads from the fake which arguments the
// tool call carried, visits the link as a browser would, and checks the events and log lines that
// follow.
struct AddStoreServiceTest : ServiceFlowTest {
  void SetUp() override {
    ServiceFlowTest::SetUp();
    // A connection made without the browser, stored as the first connection would.
    const Json tokens = fake->admin("grant");
    const vudi::vault::Conn conn{fake->origin() + "/clients/pellax-vodu.json", tokens["access_token"],
                                 4'000'000'000ULL, tokens["refresh_token"], tokens["scope"]};
    // The account is derived from the fake's origin, which is where the vault looks for its
    // connection. A failed write ends the set-up and the test body is skipped, so no test runs
    // unconnected by accident.
    ASSERT_TRUE(secret_service->write(vudi::vault::keychain_account(fake->origin()), vudi::vault::write_conn(conn)));
    vudi::vault::forget_vault_for_tests();
  }

  // Goes through the command rather than the flow function, so the reading and checking of
  // arguments is tested too. Without arguments it passes an empty object, which names no store.
  vudi::Result<Json> add(Json args = Json::object()) {
    vudi::CommandArgs given;
    given.object = std::move(args);
    return vudi::vault::pellax_add_store(given);
  }
  // Call this only on a result that was checked with ok(), because it takes value() directly. If
  // the structured content has no link, the placeholder text makes the following check fail
  // readably.
  std::string link_of(const vudi::Result<Json>& added) {
    return added.value()["structuredContent"].value("add_store_url", std::string("(no link)"));
  }
  // The port is chosen at run time, so it is read from the return_to that the fake received in the
  // latest add_store call. After a second add this gives the newer port; a test that needs the
  // first one must read it before adding again.
  std::uint16_t return_port() {
    return vudi::testing::loopback_port(last_tool_arguments("add_store").value("return_to", std::string()));
  }
  std::vector<vudi::testing::RecordedCall> store_added_events() { return events_named("pellax-store-added"); }
};

TEST_F(AddStoreServiceTest, AValidReturnNamesTheStoreInThePageAndTheEvent) {
  const auto added = add();
  ASSERT_TRUE(added.ok()) << added.error();
  const auto arguments = last_tool_arguments("add_store");
  // With no store given, the key has to be absent, not sent as null or as an empty string.
  EXPECT_FALSE(arguments.contains("store"));
  EXPECT_EQ(arguments["return_state"].get<std::string>().size(), 32u);
  const auto port = return_port();
  EXPECT_EQ(arguments["return_to"], "http://127.0.0.1:" + std::to_string(port) + "/added");

  // The link already carries a query (/link?t=...), so the outcome the test wants is appended with
  // an ampersand. Browsing it leads on to the return address, and the answer checked here is the
  // listener's page.
  const auto answer = browse(link_of(added) + "&result=added&store=new-shop");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer.substr(0, 200);
  EXPECT_NE(answer.find("<h1>new-shop is added</h1>"), std::string::npos);
  // The page can arrive before the event is recorded, so the calls are read only after this wait.
  ASSERT_TRUE(recording_app().wait_for_event("pellax-store-added", 10s));
  const auto calls = recording_app().calls();
  // The exact count matters as well as the order: the window comes forward first, then a single
  // event goes to main, and an additional broadcast would fail here.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].what, "focus_main");
  EXPECT_EQ(calls[1].what, "emit_to");
  EXPECT_EQ(calls[1].target, "main");
  EXPECT_EQ(calls[1].payload, (Json{{"result", "added"}, {"store", "new-shop"}}));
  EXPECT_TRUE(closes_within(port, 5s));
  EXPECT_NE(lifecycle_log_text().find("pellax add_store came back: added (store named; state and issuer checked)"),
            std::string::npos);
}

TEST_F(AddStoreServiceTest, ReturnsByResultAndStore) {
  // The store is named only if it is a valid handle: "New+Shop" decodes to a name with a space and
  // capitals, so the page uses its general title and the event carries null, as it does for an
  // empty store. A result that is not known, such as "exploded", becomes "error" in the event,
  // while "declined" keeps its name; both show "Not added".
  const struct {
    std::string query, title;
    Json event;
  } cases[] = {
      {"&result=added&store=New+Shop", "Your store is added", {{"result", "added"}, {"store", nullptr}}},
      {"&result=already&store=shop-2", "shop-2 is already connected", {{"result", "already"}, {"store", "shop-2"}}},
      {"&result=home&store=", "That store is already connected", {{"result", "home"}, {"store", nullptr}}},
      {"&result=exploded&store=shop-3", "Not added", {{"result", "error"}, {"store", "shop-3"}}},
      {"&result=declined&store=shop-4", "Not added", {{"result", "declined"}, {"store", "shop-4"}}},
  };
  for (const auto& c : cases) {
    // Every case needs a new add, since a valid return ends its listener, and an empty record,
    // since exactly one event is expected per case.
    recording_app().clear();
    const auto added = add();
    ASSERT_TRUE(added.ok()) << added.error();
    const auto answer = browse(link_of(added) + c.query);
    EXPECT_NE(answer.find("<h1>" + c.title + "</h1>"), std::string::npos) << c.query;
    ASSERT_TRUE(recording_app().wait_for_event("pellax-store-added", 10s)) << c.query;
    const auto events = store_added_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, c.event) << c.query;
  }
  EXPECT_NE(lifecycle_log_text().find("pellax add_store came back: home (store not named; state and issuer checked)"),
            std::string::npos);
}

TEST_F(AddStoreServiceTest, InvalidReturnsGet404AndALogLineWhileTheListenerWaits) {
  ASSERT_TRUE(add().ok());
  const auto arguments = last_tool_arguments("add_store");
  // A return built by hand, with the right state and issuer but no result yet. It goes straight to
  // the listener, so each visit below can spoil or complete one part of it.
  const std::string back = arguments["return_to"].get<std::string>() + "?state=" +
                           arguments["return_state"].get<std::string>() + "&iss=" + fake->origin();
  EXPECT_EQ(vudi::testing::visit_loopback(back).rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);  // no result
  // The added x lands at the end of the iss value, so the issuer no longer matches although the
  // state and the result are fine.
  EXPECT_EQ(vudi::testing::visit_loopback(back + "x&result=added").rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
  EXPECT_NE(lifecycle_log_text().find("pellax add_store return refused: state or issuer did not match"),
            std::string::npos);
  EXPECT_TRUE(store_added_events().empty());
  // A refused request must not use up the wait: the port stays open, and the same address with a
  // result still completes the add below.
  EXPECT_FALSE(port_refuses(return_port()));
  EXPECT_EQ(vudi::testing::visit_loopback(back + "&result=added").rfind("HTTP/1.1 200 OK", 0), 0u);
  EXPECT_TRUE(recording_app().wait_for_event("pellax-store-added", 10s));
}

TEST_F(AddStoreServiceTest, ARefusalOfTheReturnKeysRetriesWithoutThem) {
  const std::string upper_error =
      R"({"jsonrpc":"2.0","id":{{id}},"error":{"code":-32602,"message":"UNRECOGNIZED KEY: 'RETURN_STATE'"}})";
  const std::string tool_error =
      R"({"jsonrpc":"2.0","id":{{id}},"result":{"isError":true,"content":[{"type":"text","text":"invalid"},{"type":"text","text":"unrecognized key 'return_to'"}]}})";
  // A service that does not know return_to and return_state refuses the whole call, and the
  // refusal can take several shapes. The second case is a protocol error in capitals that names
  // only return_state; the third is a tool error that names return_to in its second text block.
  // The flow has to recognise either key, in any case, in both places.
  const struct {
    const char* name;
    Json setting;
    Json fault;
  } cases[] = {
      {"the service's own refusal", {{"addStoreReturnKeys", false}}, nullptr},
      {"an upper-case refusal", Json::object(), {{"path", "/mcp"}, {"body", upper_error}}},
      {"a tool error", Json::object(), {{"path", "/mcp"}, {"body", tool_error}}},
  };
  for (const auto& c : cases) {
    // The setting or fault, the new grant and the stored connection must all be in place before
    // the add. The cleared log makes the count of two /mcp requests below belong to this case
    // alone.
    fake->reset();
    fake->admin("clear-log");
    if (!c.setting.empty()) fake->settings(c.setting);
    if (!c.fault.is_null()) fake->fault(c.fault);
    vudi::vault::forget_vault_for_tests();
    const auto tokens = fake->admin("grant");
    const vudi::vault::Conn conn{fake->origin() + "/clients/pellax-vodu.json", tokens["access_token"], 4'000'000'000ULL,
                                 tokens["refresh_token"], tokens["scope"]};
    secret_service->write(vudi::vault::keychain_account(fake->origin()), vudi::vault::write_conn(conn));

    const auto added = add({{"store", "brenvoll-demo"}});
    ASSERT_TRUE(added.ok()) << c.name << ": " << added.error();
    EXPECT_NE(link_of(added).find("/link?t="), std::string::npos) << c.name;
    std::vector<Json> calls;
    const Json log = fake->log();  // kept: the loop reads into it
    // Only /mcp bodies are parsed, because other requests need not be JSON: the token endpoint,
    // for one, receives a form.
    for (const auto& request : log["requests"])
      if (request["path"] == "/mcp") calls.push_back(Json::parse(request["body"].get<std::string>())["params"]["arguments"]);
    ASSERT_EQ(calls.size(), 2u) << c.name;
    EXPECT_TRUE(calls[0].contains("return_to")) << c.name;
    // Comparing the whole object shows that both return keys are gone from the retry and that the
    // store survived it.
    EXPECT_EQ(calls[1], (Json{{"store", "brenvoll-demo"}})) << c.name;
    // Without a return address no browser can come back, so the listener opened for the first call
    // must be closed by the time the add answers.
    EXPECT_TRUE(port_refuses(vudi::testing::loopback_port(calls[0]["return_to"].get<std::string>()))) << c.name;
  }
  EXPECT_NE(lifecycle_log_text().find("pellax add_store has no return address yet: the link ends on Pellax's page"),
            std::string::npos);
  EXPECT_TRUE(store_added_events().empty());
}

TEST_F(AddStoreServiceTest, OtherFailuresAndToolErrorsLeaveNoListener) {
  // A 503 says nothing about the return keys, so it is reported as it is. The listener was opened
  // before the call, and the failure has to close it.
  fake->fault({{"path", "/mcp"}, {"status", 503}});
  EXPECT_EQ(add().error(), "unavailable: Pellax is not available right now");
  EXPECT_TRUE(port_refuses(return_port()));

  const auto unknown = add({{"store", "no-such-store"}});  // the fake answers a tool error
  ASSERT_TRUE(unknown.ok());
  // A tool error is still a successful command: the answer is handed on with isError set. It holds
  // no link to follow, so the listener must not stay open.
  EXPECT_TRUE(unknown.value()["isError"].get<bool>());
  EXPECT_TRUE(port_refuses(return_port()));

  EXPECT_EQ(add({{"store", "Not A Handle"}}).error(), "failed: not a store handle");
  vudi::vault::forget_vault_for_tests();
  secret_service->remove(vudi::vault::keychain_account(fake->origin()));
  EXPECT_EQ(add().error(), "not-connected: no store is connected");
}

TEST_F(AddStoreServiceTest, ASecondAddEndsTheFirstListenerWithoutAnEvent) {
  const auto first = add();
  ASSERT_TRUE(first.ok());
  // Taken before the second add, because return_port() reads the latest call.
  const auto first_port = return_port();
  const auto second = add();
  ASSERT_TRUE(second.ok());
  const auto second_port = return_port();
  EXPECT_NE(first_port, second_port);
  EXPECT_TRUE(closes_within(first_port, 5s));
  EXPECT_FALSE(port_refuses(second_port));
  EXPECT_NE(lifecycle_log_text().find("pellax add_store return address closed: cancelled, replaced or timed out"),
            std::string::npos);
  EXPECT_NE(browse(link_of(second) + "&result=added&store=two").find("<h1>two is added</h1>"), std::string::npos);
  ASSERT_TRUE(recording_app().wait_for_event("pellax-store-added", 10s));
  // Gives a late event from the replaced listener time to appear; without the pause the count of
  // one could pass too early.
  std::this_thread::sleep_for(200ms);
  const auto events = store_added_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload["store"], "two");
}

TEST_F(AddStoreServiceTest, CancelTwiceAnswersNullAndClosesThePort) {
  EXPECT_TRUE(vudi::vault::pellax_add_cancel({}).value().is_null());  // nothing waits
  ASSERT_TRUE(add().ok());
  const auto port = return_port();
  // The second round finds the add already cancelled and must answer exactly as the first did.
  for (int i = 0; i < 2; ++i) {
    const auto cancelled = vudi::vault::pellax_add_cancel({});
    EXPECT_TRUE(cancelled.ok());
    EXPECT_TRUE(cancelled.value().is_null());
  }
  EXPECT_TRUE(closes_within(port, 5s));
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(store_added_events().empty());
}

TEST_F(AddStoreServiceTest, AfterTheLimitThePortRefusesAndNoEventComes) {
  // Calls the flow directly to set a limit of 300 ms, which the command's arguments do not offer
  // in these tests.
  const auto added = vudi::vault::add_store(std::nullopt, {300ms});
  ASSERT_TRUE(added.ok()) << added.error();
  const auto port = return_port();
  // Shows that the port was open at first; otherwise the wait for it to close would prove nothing.
  EXPECT_FALSE(port_refuses(port));
  EXPECT_TRUE(closes_within(port, 10s));
  const auto answer = browse((*added)["structuredContent"]["add_store_url"].get<std::string>() + "&result=added");
  EXPECT_EQ(answer, "(refused)");
  EXPECT_TRUE(store_added_events().empty());
  EXPECT_NE(lifecycle_log_text().find("pellax add_store return address closed: cancelled, replaced or timed out"),
            std::string::npos);
}

}  // namespace

namespace {

// A disconnect while the add-store return listener waits: the listener is closed by the
// time the disconnect answers, and the add can no longer complete.
TEST_F(AddStoreServiceTest, ADisconnectClosesAWaitingReturnListenerFirst) {
  (void)vudi::vault::vault_commands();  // as at start-up: how a disconnect ends the browser flows
  const auto added = add();
  ASSERT_TRUE(added.ok()) << added.error();
  const auto port = return_port();
  // The listener must be seen open before the disconnect, or the refusal afterwards would mean
  // nothing.
  ASSERT_FALSE(port_refuses(port));

  const auto disconnected = vudi::vault::pellax_disconnect({});
  ASSERT_TRUE(disconnected.ok()) << disconnected.error();
  // Probed once and without a bounded wait, because the port must already be closed when the
  // disconnect returns; waiting would hide a late close.
  EXPECT_TRUE(port_refuses(port)) << "still listening after the disconnect answered";
  EXPECT_NE(lifecycle_log_text().find("pellax add_store return address closed: cancelled, replaced or timed out"),
            std::string::npos);
  EXPECT_FALSE(stored_secret());
  // The fake still serves the link, but the redirect finds no listener.
  EXPECT_EQ(browse(link_of(added) + "&result=added&store=new-shop"), "(refused)");
  EXPECT_TRUE(store_added_events().empty());
}

}  // namespace
