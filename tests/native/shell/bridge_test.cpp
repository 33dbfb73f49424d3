// The page's messages through the real bridge path: decoding, then the dispatcher with
// the host's own command bodies, then the reply text the page receives.
#include <gtest/gtest.h>

#include <future>

#include "app/app_commands.hpp"
#include "core/dispatch.hpp"
#include "shell/bridge_message.hpp"

using namespace vudi;
using namespace vudi::shell;

namespace {

// Shared by the fixture and the plain decoding tests. The host's own events, such as
// pellax-store-added, are left out of the emit list on purpose, since a case below expects them to
// be refused.
BridgeRules rules() {
  BridgeRules r;
  r.page_may_emit = {"vantor-status", "vantor-credits", "vantor-event", "vantor-picture"};
  r.window_labels = {"main", "mini"};
  r.window_dragging = true;
  return r;
}

// What the page's promise settles with, as the reply text.
Json settle(std::string_view message) {
  auto decoded = decode_bridge_message(message, rules());
  // A refusal gets a key of its own and carries no "ok", so a test can tell a message stopped in
  // decoding from a command that ran and failed.
  if (auto* refused = std::get_if<RefusedMessage>(&decoded)) return Json{{"refused", refused->reason}};
  auto* invoke = std::get_if<InvokeMessage>(&decoded);
  if (!invoke) return Json{{"other", true}};
  // The callback may run on another thread after run_invoke returns. Blocking on the future keeps
  // this promise, captured by reference, alive until the answer is in.
  std::promise<std::string> answer;
  run_invoke(std::move(*invoke), [&](Result<Json> o) { answer.set_value(encode_bridge_reply(o)); });
  return Json::parse(answer.get_future().get());
}

// The arguments travel as JSON text inside the JSON message, so they are escaped a second time
// here. That lets a test put broken argument text inside a well-formed message.
std::string invoke_text(std::string_view name, std::string_view args_json) {
  return Json{{"kind", "invoke"}, {"name", name}, {"args", args_json}}.dump();
}

struct BridgeTest : ::testing::Test {
  void SetUp() override {
    // Starts from an empty registry, so commands left by another test cannot answer in place of
    // the host's own.
    clear_commands();
    register_commands(app_commands());
  }
  void TearDown() override { clear_commands(); }
};

}  // namespace

TEST_F(BridgeTest, ArgumentDecodingTextsReachThePage) {
  struct Case {
    std::string message;
    std::string error;  // exact, or a prefix ending in ": "
  };
  // The first cases cover the arguments: a missing key, a wrong type, null, a misspelt key and a
  // bytes payload. The later ones cover names that match no runnable command, and an address that
  // open_url itself turns down.
  const Case cases[] = {
      {invoke_text("open_url", "{}"), "command open_url missing required key url"},
      {invoke_text("open_url", R"({"url":5})"), "invalid args `url` for command `open_url`: "},
      {invoke_text("selftest_note", R"({"text":null})"), "invalid args `text` for command `selftest_note`: "},
      {invoke_text("selftest_note", R"({"txt":"a"})"), "command selftest_note missing required key text"},
      {R"({"kind":"invoke","name":"open_url","bytes":true})",
       "command open_url expected a value for key url but the IPC call used a bytes payload"},
      {invoke_text("open_ma", "{}"), "Command open_ma not found"},                                // 7 characters
      {invoke_text("pellax_connect_reopen_", "{}"), "Command pellax_connect_reopen_ not found"},  // 22 characters
      {invoke_text("OPEN_URL", R"({"url":"https://a.b/"})"), "Command OPEN_URL not found"},
      {invoke_text("Selftest_wanted", "{}"), "Command Selftest_wanted not found"},
      {invoke_text("pellax_status", "{}"), "Command pellax_status not found"},  // no body yet
      {invoke_text("open_url", R"({"url":"http://admin.shopify.com/x"})"),
       "only Shopify's admin, its App Store and a store's home page can be opened"},
  };
  for (const auto& c : cases) {
    auto reply = settle(c.message);
    // The default of true makes a reply without "ok", such as a refusal, fail here; these messages
    // must get past decoding and be answered with an error.
    ASSERT_EQ(reply.value("ok", true), false) << c.message << " -> " << reply.dump();
    const auto error = reply["error"].get<std::string>();
    // Texts ending in ": " are followed by a description of the type mismatch, which is left open
    // here; the others must match in full.
    if (c.error.ends_with(": ")) EXPECT_TRUE(error.starts_with(c.error)) << error;
    else EXPECT_EQ(error, c.error) << c.message;
  }
}

TEST_F(BridgeTest, QuickCommandsAnswerValues) {
  ::unsetenv("VANTOR_SELFTEST");
  // Depends on the variable having been unset just above, as the answer would otherwise follow the
  // environment the tests are run in.
  EXPECT_EQ(settle(invoke_text("selftest_wanted", "{}")), (Json{{"ok", true}, {"value", false}}));
  // Arguments of "null" are accepted for a command that requires no keys, and the value is an
  // array of three nulls.
  EXPECT_EQ(settle(invoke_text("selftest_shop", "null")), (Json{{"ok", true}, {"value", {nullptr, nullptr, nullptr}}}));
  // Unknown keys are ignored.
  EXPECT_EQ(settle(invoke_text("selftest_note", R"({"text":"x","extra":[1]})")), (Json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(BridgeTest, MalformedMessagesAreRefusedNeverThrown) {
  // One byte over the size limit.
  const std::string huge(kBridgeMessageLimit + 1, ' ');
  const std::string cases[] = {
      "",
      "{",
      "[1,2]",
      "\"invoke\"",
      R"({"name":"open_url"})",
      R"({"kind":5})",
      R"({"kind":"explode"})",
      R"({"kind":"invoke","name":42})",
      R"({"kind":"invoke","name":"open_url","args":{"url":"x"}})",  // args must be a JSON text
      invoke_text("open_url", R"({"url":"\ud800"})"),                // a lone surrogate
      invoke_text("open_url", R"({"url":"\udc00x"})"),
      "{\"kind\":\"invoke\",\"name\":\"open_url\",\"args\":\"{\\\"url\\\":\\\"\xff\\\"}\"}",  // not UTF-8
      invoke_text("open_url", R"({"url":1e400})"),                   // a number beyond double
      invoke_text("open_url", "{\"url\":"),
      "{\"kind\":\"invoke\",\"name\":\"open_url\",\"args\":\"{}\"" ,
      huge,
  };
  for (const auto& text : cases) {
    Json reply;
    // The message is cut to 80 bytes in the failure output so that the oversized case does not
    // flood the log.
    ASSERT_NO_THROW(reply = settle(text)) << text.substr(0, 80);
    // Only the refusal branch of settle produces this key, so its presence also shows that no
    // command body was run.
    EXPECT_TRUE(reply.contains("refused")) << text.substr(0, 80) << " -> " << reply.dump();
  }
}

TEST_F(BridgeTest, HugeWholeNumbersDecodeAsTypeErrorsNotCrashes) {
  // This is 2^64, one more than an unsigned 64-bit integer can hold. It must still decode as a
  // number and fail as the wrong type for `text`, unlike 1e400 above, which is refused outright.
  auto reply = settle(invoke_text("selftest_note", R"({"text":18446744073709551616})"));
  ASSERT_FALSE(reply.value("ok", true));
  EXPECT_TRUE(reply["error"].get<std::string>().starts_with("invalid args `text` for command `selftest_note`: "));
}

TEST(BridgeEvents, OnlyThePagesOwnEventsToKnownWindows) {
  struct Case {
    std::string message;
    bool accepted;
  };
  // A payload is JSON written as text, so "\"live\"" stands for the string live, while a bare
  // object or the unfinished "{" is refused. The target may be absent, null or a known window
  // label.
  const Case cases[] = {
      {R"({"kind":"emit","event":"vantor-status","payload":"\"live\""})", true},
      {R"({"kind":"emit","event":"vantor-credits","payload":"null","target":"mini"})", true},
      {R"({"kind":"emit","event":"vantor-event","payload":"{\"a\":1}","target":null})", true},
      {R"({"kind":"emit","event":"pellax-store-added","payload":"null"})", false},  // the host's own event
      {R"({"kind":"emit","event":"vantor-update-status","payload":"null"})", false},
      {R"({"kind":"emit","event":"vantor-status","payload":"null","target":"elsewhere"})", false},
      {R"({"kind":"emit","event":"vantor-status","payload":"{"})", false},
      {R"({"kind":"emit","event":"vantor-status","payload":{"a":1}})", false},
      {R"({"kind":"emit","payload":"1"})", false},
      {R"({"kind":"drag"})", true},
  };
  for (const auto& c : cases) {
    auto decoded = decode_bridge_message(c.message, rules());
    // Accepted means any decoded kind other than a refusal, which lets the drag message share the
    // table with the emits.
    EXPECT_EQ(!std::holds_alternative<RefusedMessage>(decoded), c.accepted) << c.message;
  }
  // Reuses the second case, whose payload text "null" must arrive as a JSON null and not as a
  // four-letter string.
  auto emit = std::get<EmitMessage>(decode_bridge_message(cases[1].message, rules()));
  EXPECT_EQ(emit.target, "mini");
  EXPECT_TRUE(emit.payload.is_null());

  // The same drag message that passed above is refused once the rules turn dragging off.
  BridgeRules no_drag = rules();
  no_drag.window_dragging = false;
  EXPECT_TRUE(std::holds_alternative<RefusedMessage>(decode_bridge_message(R"({"kind":"drag"})", no_drag)));
}

// Writing a value recurses once per level: a page's short text of brackets must be
// refused, not crash the host when the payload is delivered or the arguments copied.
TEST(BridgeEvents, ValuesNestedBeyondTheLimitAreRefused) {
  // Builds balanced brackets, so nested(2) gives "[[]]": valid JSON whose only fault is its depth.
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const auto emit = [](const std::string& payload) {
    return Json{{"kind", "emit"}, {"event", "vantor-event"}, {"payload", payload}}.dump();
  };
  struct Case {
    std::string message;
    bool accepted;
  };
  // The limit itself is allowed and one level more is not. Brackets inside a string do not count,
  // as the case with 1000 of them shows, while depth under a key that a drag does not use still
  // does.
  const Case cases[] = {
      {emit(nested(kBridgeNestingLimit)), true},
      {emit(nested(kBridgeNestingLimit + 1)), false},
      {emit(nested(100'000)), false},
      {emit("[\"" + std::string(1000, '[') + "\"]"), true},  // brackets inside a string
      {invoke_text("selftest_note", nested(kBridgeNestingLimit)), true},
      {invoke_text("selftest_note", nested(100'000)), false},
      {R"({"kind":"drag","extra":)" + nested(kBridgeNestingLimit + 1) + "}", false},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_bridge_message(c.message, rules());
    EXPECT_EQ(!std::holds_alternative<RefusedMessage>(decoded), c.accepted) << c.message.substr(0, 80);
    // Decoding alone does not prove the limit low enough. Accepted payloads are also written out
    // as a script, so the deepest permitted value goes through the recursive writing too.
    if (const auto* emitted = std::get_if<EmitMessage>(&decoded))
      EXPECT_FALSE(event_delivery_script(emitted->event, emitted->payload).empty());
  }
  const auto refused = std::get<RefusedMessage>(decode_bridge_message(emit(nested(100'000)), rules()));
  EXPECT_EQ(refused.reason, "the payload is nested too deeply");
}

TEST(BridgeEvents, ArgumentsKeepTheirRawText) {
  // The key autoCheck appears twice with different values. Parsing into an object and writing it
  // back would keep just one, so the comparison below holds only if the text is carried through
  // untouched.
  auto decoded = decode_bridge_message(invoke_text("set_update_prefs", R"({"prefs":{"autoCheck":true,"autoCheck":false}})"), rules());
  auto& invoke = std::get<InvokeMessage>(decoded);
  EXPECT_EQ(invoke.args.raw_text, R"({"prefs":{"autoCheck":true,"autoCheck":false}})");
  EXPECT_FALSE(invoke.args.bytes_payload);
}

TEST(BridgeEvents, DeliveryScriptsCannotBreakOut) {
  // The event name holds a quote and closing bracket that would end the call early if written raw,
  // and the title holds U+2028 and U+2029, which JavaScript treats as line terminators. The checks
  // expect the quote escaped and the non-ASCII characters absent in their raw form.
  const auto script = event_delivery_script("vantor-event\");alert(1);//", Json{{"title", "</script>\u2028\u2029é"}});
  EXPECT_EQ(script.find('\n'), std::string::npos);
  EXPECT_EQ(script.find("\u2028"), std::string::npos);
  EXPECT_EQ(script.find("é"), std::string::npos);
  EXPECT_NE(script.find(R"("vantor-event\");alert(1);//")"), std::string::npos);
  EXPECT_TRUE(script.starts_with("window.__vudiDeliver && window.__vudiDeliver("));
}

// The payload goes as text for the page to parse: as an object literal, a "__proto__" key
// would become the object's prototype.
TEST(BridgeEvents, PayloadsAreDeliveredAsTextNotAsObjectLiterals) {
  const Json payload = Json::parse(R"({"__proto__":{"amount":9},"activity":"order"})");
  const auto script = event_delivery_script("vantor-event", payload);
  constexpr std::string_view kStart = "window.__vudiDeliver && window.__vudiDeliver(";
  ASSERT_TRUE(script.starts_with(kStart) && script.ends_with(");"));
  // Cuts off the opening call text and the final two characters, ");". What remains is the two
  // arguments separated by a comma, and brackets around them make a JSON array: the event name at
  // index 0, the payload text at index 1.
  const Json both = Json::parse("[" + script.substr(kStart.size(), script.size() - kStart.size() - 2) + "]");
  ASSERT_TRUE(both[1].is_string());
  EXPECT_EQ(Json::parse(both[1].get<std::string>()), payload);
  // Inside a string literal the key's quotes are preceded by backslashes, so this unescaped
  // sequence could appear only if the payload had been written as an object.
  EXPECT_EQ(script.find("{\"__proto__\""), std::string::npos) << script;
}

TEST(BridgeEvents, RepliesWithBrokenUtf8StillEncode) {
  // The byte 0xff never occurs in valid UTF-8. The reply must still parse, but only the part
  // before that byte is compared, so how it is replaced stays open.
  auto text = encode_bridge_reply(fail("bad \xff byte"));
  auto reply = Json::parse(text);
  EXPECT_FALSE(reply["ok"].get<bool>());
  EXPECT_TRUE(reply["error"].get<std::string>().starts_with("bad "));
}
