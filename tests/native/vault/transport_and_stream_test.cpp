#include <gtest/gtest.h>

#include "vault/event_stream.hpp"
#include "vault/http_client.hpp"
#include "vault/mcp_client.hpp"
#include "vault/transport_error.hpp"

using namespace vudi::vault;
using vudi::Json;

TEST(TransportText, ClassWordThenFoldedCauses) {
  EXPECT_EQ(transport_error_text({TransportClass::connect, "Couldn't connect to server", {}}), "connect");
  EXPECT_EQ(transport_error_text({TransportClass::timeout, "t", {"slow\n  server", "gave\tup"}}), "timeout (slow server: gave up)");
  const std::string long_cause(400, 'x');
  EXPECT_EQ(transport_error_text({TransportClass::answer, "a", {long_cause}}), "answer (" + std::string(300, 'x') + ")");
  EXPECT_EQ(transport_error_text({TransportClass::other, "o", {"p"}}), "other (p)");
  EXPECT_EQ(transport_error_text({TransportClass::request, "r", {"p"}}), "request (p)");
}

TEST(TransportText, CutNeverSplitsACharacter) {
  std::string cause(299, 'x');
  cause += "\xc3\xa9\xc3\xa9";
  const auto text = transport_error_text({TransportClass::other, "o", {cause}});
  EXPECT_EQ(text, "other (" + std::string(299, 'x') + "\xc3\xa9)");
}

TEST(TransportText, CredentialsInAddressesAreRemoved) {
  EXPECT_EQ(scrub_credentials("Failed to connect to proxy http://bob:s3cret@proxy.local:8080/ port 8080"),
            "Failed to connect to proxy http://proxy.local:8080/ port 8080");
  EXPECT_EQ(scrub_credentials("socks5h://tok@h and https://a:b@c/d?x"), "socks5h://h and https://c/d?x");
  EXPECT_EQ(scrub_credentials("mail me@example.com"), "mail me@example.com");
  const auto text = transport_error_text({TransportClass::connect, "c", {"via http://u:p@proxy:3128"}});
  EXPECT_EQ(text.find("u:p"), std::string::npos);
}

TEST(TransportText, CallerTextByClass) {
  EXPECT_EQ(request_failure_text({TransportClass::timeout, "Timeout was reached", {}}), "offline: Pellax could not be reached");
  EXPECT_EQ(request_failure_text({TransportClass::connect, "x", {}}), "offline: Pellax could not be reached");
  EXPECT_EQ(request_failure_text({TransportClass::request, "x", {}}), "offline: Pellax could not be reached");
  EXPECT_EQ(request_failure_text({TransportClass::answer, "Failure when receiving data from the peer", {"detail"}}),
            "unavailable: Failure when receiving data from the peer");
  EXPECT_EQ(request_failure_text({TransportClass::other, "SSL peer certificate was not OK", {}}),
            "unavailable: SSL peer certificate was not OK");
}

TEST(FormEncoding, EncodesLikeAForm) {
  EXPECT_EQ(form_encode({{"a", "b c"}, {"x&y", "1=2+3"}, {"u", "https://h/p?q=é"}}),
            "a=b+c&x%26y=1%3D2%2B3&u=https%3A%2F%2Fh%2Fp%3Fq%3D%C3%A9");
  EXPECT_EQ(form_encode({}), "");
}

TEST(HttpClient, RefusesAnythingButHttpsBeforeSending) {
  auto client = http_client();
  ASSERT_TRUE(client);
  auto outcome = client->send({"GET", "http://127.0.0.1:1/", {}, std::nullopt, std::nullopt});
  ASSERT_TRUE(std::holds_alternative<TransportError>(outcome));
  EXPECT_EQ(std::get<TransportError>(outcome).kind, TransportClass::other);
  EXPECT_EQ(request_failure_text(std::get<TransportError>(outcome)), "unavailable: only https addresses are sent");
}

struct StreamCase {
  const char* name;
  std::string body;
  std::optional<Json> expected;  // the message taken, by its result
};

TEST(EventStream, TakesTheFirstQualifyingDataLine) {
  const StreamCase cases[] = {
      {"progress first", "data: {\"jsonrpc\":\"2.0\",\"method\":\"notifications/progress\"}\n\ndata: {\"id\":7,\"result\":1}\n\n", Json(1)},
      {"two results: the first wins", "data: {\"id\":7,\"result\":1}\ndata: {\"id\":7,\"result\":2}\n", Json(1)},
      {"right id without result or error is skipped", "data: {\"id\":7}\ndata: {\"id\":7,\"result\":3}\n", Json(3)},
      {"id as text is skipped", "data: {\"id\":\"7\",\"result\":1}\n", std::nullopt},
      {"fractional id is skipped", "data: {\"id\":7.0,\"result\":1}\ndata: {\"id\":7.5,\"result\":1}\n", std::nullopt},
      {"other id is skipped", "data: {\"id\":8,\"result\":1}\n", std::nullopt},
      {"negative id is skipped", "data: {\"id\":-7,\"result\":1}\n", std::nullopt},
      {"CRLF endings", "event: message\r\ndata: {\"id\":7,\"result\":4}\r\n\r\n", Json(4)},
      {"blanks after the colon", "data:    {\"id\":7,\"result\":5}   \n", Json(5)},
      {"no blank after the colon", "data:{\"id\":7,\"result\":6}", Json(6)},
      {"last line without a line feed", "data: x\ndata: {\"id\":7,\"result\":9}", Json(9)},
      {"upper-case prefix is not data", "DATA: {\"id\":7,\"result\":1}\n", std::nullopt},
      {"blank before the colon is not data", "data : {\"id\":7,\"result\":1}\n", std::nullopt},
      {"unreadable line is skipped", "data: {oops\ndata: {\"id\":7,\"error\":{\"message\":\"m\"}}\n", Json()},
      {"empty body", "", std::nullopt},
  };
  for (const auto& c : cases) {
    auto found = find_event_answer(c.body, 7);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (!found) continue;
    if (found->contains("result")) {
      EXPECT_EQ((*found)["result"], *c.expected) << c.name;
    } else {
      EXPECT_TRUE(found->contains("error")) << c.name;
    }
  }
}

TEST(RpcAnswer, ResultErrorOrNull) {
  EXPECT_EQ(*rpc_answer(Json::parse(R"({"id":1,"result":{"a":1}})")), Json::parse(R"({"a":1})"));
  EXPECT_EQ(*rpc_answer(Json::parse(R"({"id":1})")), Json());
  EXPECT_EQ(rpc_answer(Json::parse(R"({"error":{"message":"no such tool"}})")).error(), "failed: no such tool");
  EXPECT_EQ(rpc_answer(Json::parse(R"({"error":{"message":5}})")).error(), "failed: Pellax refused the call");
  EXPECT_EQ(rpc_answer(Json::parse(R"({"error":"x","result":1})")).error(), "failed: Pellax refused the call");
}
