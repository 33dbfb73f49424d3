// The service commands' argument rules and answers, against the fake service.
#include <future>

#include "core/dispatch.hpp"
#include "link_fixture.hpp"
#include "vault/fault_texts.hpp"
#include "vault/service_commands.hpp"
#include "vault/vault_commands.hpp"

namespace vudi::testing {
namespace {

using namespace vault;

class CommandTest : public LinkTest {
 protected:
  Json last_body() const { return Json::parse(fake->log()["requests"].back()["body"].get<std::string>()); }
};

struct CallCase {
  const char* name;
  Json args;
  std::string error;           // empty: the call goes out
  std::optional<Json> sent;    // the arguments the service received
};

TEST_F(CommandTest, CallChecksToolArgumentsAndStore) {
  plant(now + 3600);
  const CallCase cases[] = {
      {"tool off the list before anything else", {{"tool", "delete_everything"}, {"store", "BAD STORE"}, {"args", 5}},
       std::string(kToolNotAllowed)},
      {"args as a list", {{"tool", "get_connection"}, {"args", Json::array()}}, "failed: arguments must be an object"},
      {"args as a text", {{"tool", "get_connection"}, {"args", "x"}}, "failed: arguments must be an object"},
      {"args as a number", {{"tool", "get_connection"}, {"args", 1}}, "failed: arguments must be an object"},
      {"remove_store without a store", {{"tool", "remove_store"}, {"args", nullptr}}, "failed: name the store to take off"},
      {"remove_store with a null store", {{"tool", "remove_store"}, {"store", nullptr}}, "failed: name the store to take off"},
      {"upper-case store", {{"tool", "get_connection"}, {"store", "Brenvoll"}}, std::string(kNotStoreHandle)},
      {"store with a dot", {{"tool", "get_connection"}, {"store", "a.b"}}, std::string(kNotStoreHandle)},
      {"empty store", {{"tool", "get_connection"}, {"store", ""}}, std::string(kNotStoreHandle)},
      {"101 characters", {{"tool", "get_connection"}, {"store", std::string(101, 'a')}}, std::string(kNotStoreHandle)},
      {"store not text", {{"tool", "get_connection"}, {"store", 5}},
       "invalid args `store` for command `pellax_call`: invalid type: integer `5`, expected a string"},
      {"tool missing", {{"args", nullptr}}, "command pellax_call missing required key tool"},
      {"null args send {}", {{"tool", "get_connection"}, {"args", nullptr}}, "", Json::object()},
      {"absent args send {}", {{"tool", "get_connection"}}, "", Json::object()},
      {"the store argument wins over the object's own",
       {{"tool", "get_visitor_activity"}, {"store", "brenvoll-demo"}, {"args", {{"store", "other"}, {"limit", 5}}}}, "",
       Json{{"limit", 5}, {"store", "brenvoll-demo"}}},
      {"the object's own store is dropped without a store argument",
       {{"tool", "get_connection"}, {"args", {{"store", "brenvoll-demo"}}}}, "", Json::object()},
  };
  for (const auto& c : cases) {
    fake->admin("clear-log");
    auto answer = run(pellax_call, c.args);
    if (c.error.empty()) {
      ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
      EXPECT_EQ(last_body()["params"]["arguments"], *c.sent) << c.name;
      EXPECT_TRUE(answer.value().contains("structuredContent")) << c.name;
    } else {
      EXPECT_EQ(answer.error(), c.error) << c.name;
      EXPECT_EQ(total_requests(), 0) << c.name;
    }
  }
}

TEST_F(CommandTest, CallAnswersToolErrorsAsResults) {
  plant(now + 3600);
  fake->settings({{"staleCursor", true}});
  auto answer = run(pellax_call, {{"tool", "get_visitor_activity"}, {"store", "brenvoll-demo"}, {"args", {{"cursor", "9"}}}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value()["isError"], true);
  EXPECT_EQ(answer.value()["_meta"]["pellax/error"]["reason"], "stale_cursor");
}

TEST_F(CommandTest, SpendChecksEveryArgument) {
  plant(now + 3600);
  std::string label80;
  for (int i = 0; i < 40; ++i) label80 += "\xc3\xa5" "b";  // "åb" x40
  const Json good = {{"store", "brenvoll-demo"}, {"item", "acc.hat:red_1"}, {"label", " " + label80.substr(0, label80.size() - 1)},
                     {"amount", 5}, {"key", "spend-key-0001"}};
  struct Bad {
    const char* name;
    const char* key;
    Json value;
  } bad[] = {{"amount 0", "amount", 0},
             {"amount 1001", "amount", 1001},
             {"key of 7", "key", "abcdefg"},
             {"key with a dot", "key", "abcd.efgh"},
             {"item with a blank", "item", "red hat"},
             {"empty item", "item", ""},
             {"label of blanks", "label", "    "},
             {"label of 81", "label", std::string(81, 'a')},
             {"label with a tab", "label", "red\that"},
             {"store with a capital", "store", "Brenvoll-demo"},
             {"store with an underscore", "store", "brenvoll_demo"}};
  for (const auto& b : bad) {
    Json args = good;
    args[b.key] = b.value;
    EXPECT_EQ(run(pellax_spend, args).error(), kNotPurchase) << b.name;
  }
  EXPECT_EQ(total_requests(), 0);

  auto first = run(pellax_spend, good);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value()["status"], 200);
  EXPECT_EQ(first.value()["answer"]["replayed"], false);
  Json sent = last_body();
  EXPECT_EQ(sent, Json({{"store", "brenvoll-demo"}, {"item", "acc.hat:red_1"}, {"label", good["label"]}, {"amount", 5},
                        {"key", "spend-key-0001"}}));
  EXPECT_EQ(fake->log()["requests"].back()["body"].get<std::string>().rfind("{\"store\":", 0), 0u);
  // The same key again is the same purchase at the service.
  auto again = run(pellax_spend, good);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value()["answer"]["replayed"], true);
  EXPECT_EQ(again.value()["answer"]["spend_id"], first.value()["answer"]["spend_id"]);
  // A refusal by the service is an answer, not an error.
  Json costly = good;
  costly["amount"] = 1000;
  costly["key"] = "spend-key-0002";
  auto refused = run(pellax_spend, costly);
  ASSERT_TRUE(refused.ok()) << refused.error();
  EXPECT_EQ(refused.value()["status"], 402);
  EXPECT_EQ(refused.value()["answer"]["error"], "insufficient_credits");
}

TEST_F(CommandTest, SpendsKeepsOnlyAWellFormedSince) {
  plant(now + 3600);
  struct Case {
    Json since;
    std::string query;
  } cases[] = {
      {"2026-12-17T05:00:00+01:00", "?store=brenvoll-demo&since=2026-12-17T05%3A00%3A00%2B01%3A00"},
      {"2026-12-17 05:00", "?store=brenvoll-demo"},
      {std::string(41, '1'), "?store=brenvoll-demo"},
      {"", "?store=brenvoll-demo&since="},
      {nullptr, "?store=brenvoll-demo"},
  };
  for (const auto& c : cases) {
    auto answer = run(pellax_spends, {{"store", "brenvoll-demo"}, {"since", c.since}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(fake->log()["requests"].back()["query"], c.query) << c.since.dump();
  }
  EXPECT_EQ(run(pellax_spends, {{"store", "Nope"}, {"since", nullptr}}).error(), kNotStoreHandle);
}

TEST_F(CommandTest, ProfileChecksStoreAndVisitor) {
  plant(now + 3600);
  for (const Json& args : {Json{{"store", "brenvoll-demo"}, {"visitor", "a b"}},
                           Json{{"store", "brenvoll-demo"}, {"visitor", std::string(129, 'v')}},
                           Json{{"store", "brenvoll-demo"}, {"visitor", ""}},
                           Json{{"store", "Brenvoll"}, {"visitor", "v1"}}})
    EXPECT_EQ(run(pellax_profile, args).error(), kNotVisitor) << args.dump();
  EXPECT_EQ(total_requests(), 0);
  auto answer = run(pellax_profile, {{"store", "brenvoll-demo"}, {"visitor", std::string(128, 'v')}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value()["status"], 200);
  EXPECT_EQ(last_body(), Json({{"store", "brenvoll-demo"}, {"visitor_id", std::string(128, 'v')}}));
  auto unknown = run(pellax_profile, {{"store", "brenvoll-demo"}, {"visitor", "unknown"}});
  ASSERT_TRUE(unknown.ok());
  EXPECT_EQ(unknown.value(), Json({{"status", 404}, {"answer", {{"error", "not_found"}}}}));
}

TEST_F(CommandTest, OpenLinkOpensOnlyTheServicesLinkPage) {
  const std::string page = origin + "/link?t=abc";
  auto opened_ok = run(pellax_open_link, {{"url", page}});
  ASSERT_TRUE(opened_ok.ok()) << opened_ok.error();
  EXPECT_EQ(opened_ok.value(), Json());
  for (const std::string& refused : {origin + "/link/?t=abc", origin + "/other?t=abc", origin + "/link?t=", origin + "/link",
                                     origin + "/link?t=abc#x", "http://127.0.0.1:" + std::to_string(fake->port()) + "/link?t=abc",
                                     "https://127.0.0.1:" + std::to_string(fake->port() + 1) + "/link?t=abc"})
    EXPECT_EQ(run(pellax_open_link, {{"url", refused}}).error(), kLinkNotAllowed) << refused;
  EXPECT_EQ(opened, std::vector<std::string>{page});
  opener_error = "only https addresses are opened";
  EXPECT_EQ(run(pellax_open_link, {{"url", page}}).error(), "only https addresses are opened");
}

TEST_F(CommandTest, EveryCommandNeedsAnHttpsOrigin) {
  configure("http://127.0.0.1:1");
  for (auto body : {pellax_status, pellax_recheck, pellax_disconnect})
    EXPECT_EQ(run(body).error(), kNotHttps);
  EXPECT_EQ(run(pellax_call, {{"tool", "get_connection"}}).error(), kNotHttps);
  EXPECT_EQ(run(pellax_open_link, {{"url", "https://x/link?t=1"}}).error(), kNotHttps);
}

TEST_F(CommandTest, BodiesAreRegisteredWithTheDispatcher) {
  register_commands(vault::vault_commands());
  std::promise<Result<Json>> replied;
  CommandArgs args;
  ASSERT_TRUE(dispatch_command("pellax_status", args, [&](Result<Json> outcome) { replied.set_value(std::move(outcome)); }));
  auto outcome = replied.get_future().get();
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  EXPECT_EQ(outcome.value(), Json({{"connected", false}}));
  // The commands that take arguments are reached and refuse a binary payload.
  for (const char* name : {"pellax_call", "pellax_spend", "pellax_spends", "pellax_profile", "pellax_open_link"}) {
    std::promise<Result<Json>> refused;
    CommandArgs bytes;
    bytes.bytes_payload = true;
    ASSERT_TRUE(dispatch_command(name, bytes, [&](Result<Json> o) { refused.set_value(std::move(o)); })) << name;
    auto answer = refused.get_future().get();
    EXPECT_FALSE(answer.ok()) << name;
    EXPECT_NE(answer.error().find("bytes payload"), std::string::npos) << name << ": " << answer.error();
  }
  for (const char* name : {"pellax_recheck", "pellax_disconnect"}) {
    std::promise<Result<Json>> answered;
    ASSERT_TRUE(dispatch_command(name, CommandArgs{}, [&](Result<Json> o) { answered.set_value(std::move(o)); })) << name;
    answered.get_future().wait();
  }
}

}  // namespace
}  // namespace vudi::testing
