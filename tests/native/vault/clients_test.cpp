// The MCP and REST clients over real HTTPS against the fake service.
#include <fmt/format.h>
#include <future>

#include "link_fixture.hpp"
#include "vault/fault_texts.hpp"
#include "vault/mcp_client.hpp"
#include "vault/rest_client.hpp"
#include "vault/service_commands.hpp"
#include "vault/service_config.hpp"

namespace vudi::testing {
namespace {

using namespace vault;

struct McpCase {
  const char* name;
  Json fault;
  std::optional<Json> result;  // the answer, or
  std::string error;           // the error text
};

TEST_F(LinkTest, McpAnswersByStatusAndContentType) {
  const std::string stream = "text/event-stream";
  const McpCase cases[] = {
      {"progress line first",
       {{"content_type", stream},
        {"body", "data: {\"jsonrpc\":\"2.0\",\"method\":\"notifications/progress\",\"params\":{}}\n\n"
                 "data: {\"jsonrpc\":\"2.0\",\"id\":{{id}},\"result\":{\"n\":2}}\n\n"}},
       Json{{"n", 2}}},
      {"two results: the first",
       {{"content_type", "text/event-stream; charset=utf-8"},
        {"body", "data: {\"id\":{{id}},\"result\":1}\ndata: {\"id\":{{id}},\"result\":2}\n"}},
       Json(1)},
      {"id as text and as a fraction are skipped",
       {{"content_type", stream}, {"body", "data: {\"id\":\"{{id}}\",\"result\":1}\ndata: {\"id\":{{id}}.5,\"result\":2}\n"}},
       std::nullopt, "unavailable: Pellax's answer could not be read (200)"},
      {"CRLF endings and blanks after data:",
       {{"content_type", stream}, {"body", "event: message\r\ndata:    {\"id\":{{id}},\"result\":\"ok\"}  \r\n\r\n"}},
       Json("ok")},
      {"an event-stream error", {{"content_type", stream}, {"body", "data: {\"id\":{{id}},\"error\":{\"message\":\"tool broke\"}}\n"}},
       std::nullopt, "failed: tool broke"},
      {"plain JSON with another id is taken", {{"body", "{\"jsonrpc\":\"2.0\",\"id\":987654,\"result\":{\"x\":1}}"}}, Json{{"x", 1}}},
      {"neither result nor error", {{"body", "{\"jsonrpc\":\"2.0\",\"id\":1}"}}, Json()},
      {"400 with a JSON-RPC error", {{"status", 400}, {"body", "{\"id\":1,\"error\":{\"code\":-32602,\"message\":\"bad arguments\"}}"}},
       std::nullopt, "failed: bad arguments"},
      {"404 with a JSON-RPC error without message", {{"status", 404}, {"body", "{\"id\":1,\"error\":{\"code\":1}}"}}, std::nullopt,
       "failed: Pellax refused the call"},
      {"404 with an empty body", {{"status", 404}, {"body", ""}}, std::nullopt, "unavailable: Pellax's answer could not be read (404)"},
      {"302 goes on and is read", {{"status", 302}, {"body", "{\"result\":3}"}, {"headers", {{"location", "https://elsewhere/"}}}},
       Json(3)},
      {"429", {{"status", 429}, {"body", "{}"}}, std::nullopt, std::string(kBusy)},
      {"403", {{"status", 403}, {"body", "{\"result\":1}"}}, std::nullopt, std::string(kServiceDown)},
      {"421", {{"status", 421}, {"body", ""}}, std::nullopt, std::string(kServiceDown)},
      {"502", {{"status", 502}, {"body", "<html>"}, {"content_type", "text/html"}}, std::nullopt, std::string(kServiceDown)},
      {"dropped connection", {{"drop", true}}, std::nullopt, std::string(kOffline)},
  };
  plant(now + 3600);
  for (const auto& c : cases) {
    Json fault = c.fault;
    fault["path"] = "/mcp";
    fake->fault(fault);
    auto answer = call_tool(origin, "get_live_signals", Json::object());
    if (c.result) {
      ASSERT_TRUE(answer) << c.name << ": " << answer.error();
      EXPECT_EQ(*answer, *c.result) << c.name;
    } else {
      ASSERT_FALSE(answer) << c.name;
      EXPECT_EQ(answer.error(), c.error) << c.name;
    }
  }
}

TEST_F(LinkTest, BodyCutShortIsUnavailable) {
  plant(now + 3600);
  fake->fault({{"path", "/mcp"}, {"cut_body", true}, {"body", "{\"result\":1}"}});
  auto answer = call_tool(origin, "get_live_signals", Json::object());
  ASSERT_FALSE(answer);
  EXPECT_EQ(fault_word_of(answer.error()), "unavailable") << answer.error();
  EXPECT_NE(log_text().find("pellax request failed: answer"), std::string::npos) << log_text();
}

TEST_F(LinkTest, McpRequestCarriesTheProtocolHeadersAndBody) {
  const Conn planted = plant(now + 3600);
  auto answer = call_tool(origin, "get_daily_summary", Json{{"store", "brenvoll-demo"}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ((*answer)["structuredContent"]["visitors"], 42);
  Json request = fake->log()["requests"].back();
  EXPECT_EQ(request["method"], "POST");
  EXPECT_EQ(request["headers"]["authorization"], "Bearer " + planted.access);
  EXPECT_EQ(request["headers"]["accept"], "application/json, text/event-stream");
  EXPECT_EQ(request["headers"]["mcp-protocol-version"], "2025-06-18");
  EXPECT_EQ(request["headers"]["content-type"], "application/json");
  EXPECT_EQ(request["headers"]["user-agent"], "VideriRodo/0.2.0-beta.4");
  Json body = Json::parse(request["body"].get<std::string>());
  EXPECT_EQ(body["jsonrpc"], "2.0");
  EXPECT_EQ(body["method"], "tools/call");
  EXPECT_TRUE(body["id"].is_number_unsigned());
  EXPECT_GE(body["id"].get<std::uint64_t>(), 1u);
  EXPECT_EQ(body["params"], Json({{"name", "get_daily_summary"}, {"arguments", {{"store", "brenvoll-demo"}}}}));
}

TEST_F(LinkTest, EventStreamAnswersOfTheFake) {
  plant(now + 3600);
  fake->settings({{"answerMode", "sse"}});
  auto answer = call_tool(origin, "get_live_signals", Json{{"window_minutes", 5}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ((*answer)["structuredContent"]["active_sessions"], 5);
}

TEST_F(LinkTest, McpRefusedOnceRenewsAndSendsAgainWithANewId) {
  const Conn planted = plant(now + 3600);
  fake->fault({{"path", "/mcp"}, {"status", 401}, {"body", ""}});
  auto answer = call_tool(origin, "get_connection", Json::object());
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(fake->count("/token"), 1);
  Json requests = fake->log()["requests"];
  ASSERT_EQ(requests.size(), 3u);  // mcp, token, mcp
  EXPECT_EQ(requests[0]["headers"]["authorization"], "Bearer " + planted.access);
  EXPECT_NE(requests[2]["headers"]["authorization"], "Bearer " + planted.access);
  EXPECT_NE(requests[0]["id"], requests[2]["id"]);
}

TEST_F(LinkTest, TwoRequestsRefusedWithTheSameTokenRenewOnce) {
  const Conn planted = plant(now + 3600);
  // Both first sends are held long enough that both carry the planted token.
  fake->fault({{"path", "/mcp"}, {"status", 401}, {"body", ""}, {"delay_ms", 300}, {"times", 2}});
  auto other = std::async(std::launch::async, [this] { return call_tool(origin, "get_connection", Json::object()); });
  auto mine = call_tool(origin, "get_connection", Json::object());
  auto theirs = other.get();
  EXPECT_TRUE(mine) << mine.error();
  EXPECT_TRUE(theirs) << theirs.error();
  EXPECT_EQ(fake->count("/token"), 1);
  EXPECT_EQ(fake->count("/mcp"), 4);
  EXPECT_NE(stored_record()->access, planted.access);
}

TEST_F(LinkTest, McpRefusedTwiceFails) {
  plant(now + 3600);
  fake->fault({{"path", "/mcp"}, {"status", 401}, {"body", ""}, {"times", 2}});
  auto answer = call_tool(origin, "get_connection", Json::object());
  EXPECT_EQ(answer.error(), kRenewedRefused);
  EXPECT_EQ(fake->count("/token"), 1);
}

TEST_F(LinkTest, RestRefusedOnceThenTwice) {
  plant(now + 3600);
  fake->fault({{"path", "/mcp/spends"}, {"status", 401}, {"body", ""}});
  auto once = call_rest(origin, RestPath::spends, {{"store", "brenvoll-demo"}}, std::nullopt);
  ASSERT_TRUE(once) << once.error();
  EXPECT_EQ(once->status, 200);
  fake->fault({{"path", "/mcp/spends"}, {"status", 401}, {"body", ""}, {"times", 2}});
  auto twice = call_rest(origin, RestPath::spends, {{"store", "brenvoll-demo"}}, std::nullopt);
  EXPECT_EQ(twice.error(), kRenewedRefused);
  EXPECT_EQ(fake->count("/token"), 2);
}

TEST_F(LinkTest, RestAnswersEveryStatus) {
  plant(now + 3600);
  struct Case {
    Json fault;
    int status;
    Json answer;
  } cases[] = {
      {{{"status", 500}, {"content_type", "text/html"}, {"body", "<html><body>oops</body></html>"}}, 500, Json()},
      {{{"status", 409}, {"body", "{\"error\":\"key_reused\"}"}}, 409, Json{{"error", "key_reused"}}},
      {{{"status", 429}, {"body", "{\"error\":\"slow\"}"}}, 429, Json{{"error", "slow"}}},
      {{{"status", 503}, {"body", ""}}, 503, Json()},
      {{{"status", 200}, {"cut_body", true}, {"body", "{\"a\":1}"}}, 200, Json()},
  };
  for (const auto& c : cases) {
    Json fault = c.fault;
    fault["path"] = "/mcp/visitor-profile";
    fake->fault(fault);
    auto answer = call_rest(origin, RestPath::visitor_profile, {}, OrderedJson{{"store", "brenvoll-demo"}, {"visitor_id", "v1"}});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->answer, c.answer) << c.fault.dump();
  }
}

TEST_F(LinkTest, RestGetHasNoBodyAndNoJsonType) {
  const Conn planted = plant(now + 3600);
  auto answer = run(pellax_spends, {{"store", "brenvoll-demo"}, {"since", nullptr}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value()["status"], 200);
  EXPECT_TRUE(answer.value()["answer"]["spends"].is_array());
  Json request = fake->log()["requests"].back();
  EXPECT_EQ(request["method"], "GET");
  EXPECT_EQ(request["path"], "/mcp/spends");
  EXPECT_EQ(request["query"], "?store=brenvoll-demo");
  EXPECT_EQ(request["body"], "");
  EXPECT_FALSE(request["headers"].contains("content-type"));
  EXPECT_FALSE(request["headers"].contains("content-length") && request["headers"]["content-length"] != "0");
  EXPECT_EQ(request["headers"]["accept"], "application/json");
  EXPECT_EQ(request["headers"]["authorization"], "Bearer " + planted.access);
}

TEST_F(LinkTest, RestTransportFailuresAreErrors) {
  plant(now + 3600);
  fake->fault({{"path", "/mcp/spend"}, {"drop", true}});
  auto answer = run(pellax_spend, {{"store", "brenvoll-demo"}, {"item", "hat"}, {"label", "Hat"}, {"amount", 1}, {"key", "key-0001"}});
  EXPECT_EQ(answer.error(), kOffline);
}

TEST_F(LinkTest, ProxyFromTheEnvironmentIsUsedAndItsPasswordNeverLogged) {
  plant(now + 3600);
  const std::string proxy = fmt::format("http://proxyuser:proxy-password@127.0.0.1:{}", closed_port());
  ::setenv("https_proxy", proxy.c_str(), 1);
  auto answer = call_tool(origin, "get_connection", Json::object());
  ::unsetenv("https_proxy");
  EXPECT_EQ(answer.error(), kOffline);
  EXPECT_EQ(total_requests(), 0);  // it went to the proxy, which was not there
  const std::string log = log_text();
  EXPECT_NE(log.find("pellax request failed: connect"), std::string::npos) << log;
  EXPECT_EQ(log.find("proxy-password"), std::string::npos) << log;
  EXPECT_TRUE(call_tool(origin, "get_connection", Json::object()));
}

TEST_F(LinkTest, UntrustedCertificateIsRefused) {
  plant(now + 3600);
  vault::ServiceConfig config;
  config.base_address = origin;  // the fake's certificate, without its CA: only the system's CAs
  config.keychain = keychain;
  config.clock = [this] { return now; };
  vault::configure_service(config);
  auto answer = call_tool(origin, "get_connection", Json::object());
  ASSERT_FALSE(answer);
  EXPECT_EQ(fault_word_of(answer.error()), "unavailable") << answer.error();
  EXPECT_EQ(total_requests(), 0);
  config.extra_ca_file = "/nonexistent/ca.pem";
  vault::configure_service(config);
  EXPECT_EQ(call_tool(origin, "get_connection", Json::object()).error(), "failed: the trusted certificates could not be read");
}

}  // namespace
}  // namespace vudi::testing
