#include "vault/loopback_listener.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tcp_client.hpp"
#include "vault/connect_return.hpp"

namespace {

using namespace std::chrono_literals;
using vudi::testing::exchange;
using vudi::testing::get_request;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kState = "Zm9vYmFyYmF6cXV4cXV1eHF1dXhxdXV4";
constexpr std::string_view kIssuer = "https://pellax.test";
const std::string kValidTarget = "/callback?state=" + std::string(kState) + "&code=the-code";

constexpr std::string_view kHeadLines[] = {
    "content-type: text/html; charset=utf-8\r\n",
    "cache-control: no-store\r\n",
    "referrer-policy: no-referrer\r\n",
    "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n",
    "x-content-type-options: nosniff\r\n",
    "connection: close\r\n",
};

const std::string kNotFound =
    "HTTP/1.1 404 Not Found\r\ncontent-type: text/html; charset=utf-8\r\ncontent-length: 0\r\n"
    "cache-control: no-store\r\nreferrer-policy: no-referrer\r\n"
    "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n"
    "x-content-type-options: nosniff\r\nconnection: close\r\n\r\n";

using Outcome = std::variant<vudi::vault::ConnectReturn, vudi::vault::LoopbackWaitEnd>;

// A listener with a first-connection flow waiting on it in the background.
struct WaitingFlow {
  vudi::vault::LoopbackListener listener;
  vudi::vault::CancelSignal cancel = std::move(*vudi::vault::make_cancel_signal());
  std::vector<std::string> invalid_lines;
  std::future<Outcome> outcome;

  explicit WaitingFlow(std::chrono::milliseconds limit = 60s)
      : listener(std::move(*vudi::vault::LoopbackListener::bind())) {
    const vudi::vault::LoopbackWaitLimits limits{Clock::now() + limit, &cancel.receiver};
    outcome = std::async(std::launch::async, [this, limits] {
      return vudi::vault::wait_for_loopback_return<vudi::vault::ConnectReturn>(
          listener, limits,
          [](const std::string& line) { return vudi::vault::read_connect_return(line, kState, kIssuer); },
          [](const vudi::vault::ConnectReturn& back) { return vudi::vault::connect_answer(back.kind == vudi::vault::ConnectReturn::Kind::code); },
          [this](const std::string& line) { invalid_lines.push_back(line); });
    });
  }
  std::uint16_t port() const { return listener.port(); }
  bool still_waiting() { return outcome.wait_for(0ms) == std::future_status::timeout; }
  Outcome finish() {
    EXPECT_EQ(outcome.wait_for(30s), std::future_status::ready);
    return outcome.get();
  }
};

void expect_all_head_lines(const std::string& answer) {
  const auto head_end = answer.find("\r\n\r\n");
  ASSERT_NE(head_end, std::string::npos) << answer;
  const auto head = answer.substr(0, head_end + 2);
  for (const auto line : kHeadLines) EXPECT_NE(head.find(line), std::string::npos) << line;
  const auto length_at = head.find("content-length: ");
  ASSERT_NE(length_at, std::string::npos);
  EXPECT_EQ(std::stoul(head.substr(length_at + 16)), answer.size() - head_end - 4);
}

TEST(LoopbackListener, BindsTheIpv4LoopbackOnASystemPort) {
  auto bound = vudi::vault::LoopbackListener::bind();
  ASSERT_TRUE(bound.ok()) << bound.error();
  auto& listener = *bound;
  EXPECT_GT(listener.port(), 0);
  EXPECT_TRUE(vudi::testing::TcpClient(listener.port()).connected());
  listener.close();
  EXPECT_TRUE(vudi::testing::port_refuses(listener.port()));
}

TEST(LoopbackListener, AValidReturnGetsItsPageAndEndsTheWait) {
  WaitingFlow flow;
  const auto answer = exchange(flow.port(), get_request(kValidTarget));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  expect_all_head_lines(answer);
  EXPECT_NE(answer.find("<h1>Your store is connected</h1>"), std::string::npos);
  const auto outcome = flow.finish();
  ASSERT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(outcome));
  EXPECT_EQ(std::get<vudi::vault::ConnectReturn>(outcome).value, "the-code");
}

TEST(LoopbackListener, InvalidRequestsGetAnEmpty404AndTheFlowKeepsWaiting) {
  WaitingFlow flow;
  const std::string state = "state=" + std::string(kState);
  const std::string requests[] = {
      "get " + kValidTarget + " HTTP/1.1\r\n\r\n",
      "HEAD " + kValidTarget + " HTTP/1.1\r\n\r\n",
      get_request("/callback/?" + state + "&code=c"),
      get_request("/callback?state=wrong&" + state + "&code=c"),
      get_request("/callback?" + state + "&code=c&iss=https%3A%2F%2Fevil.test"),
      get_request("/callback"),
      get_request("/other?" + state + "&code=c"),
      get_request("/callback?" + state),
      "\r\n\r\n",
  };
  for (const auto& request : requests) {
    EXPECT_EQ(exchange(flow.port(), request), kNotFound) << request;
    EXPECT_TRUE(flow.still_waiting()) << request;
  }
  EXPECT_EQ(flow.invalid_lines.size(), std::size(requests));
  const auto answer = exchange(flow.port(), get_request("/callback?state=%5A" + std::string(kState.substr(1)) + "&code=c"));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
}

TEST(LoopbackListener, AHeadOverTheLimitIsJudgedByItsFirstBytes) {
  WaitingFlow flow;
  {  // the request line is whole within the first 8,192 bytes: served, and the page is readable
    vudi::testing::TcpClient client(flow.port());
    client.send("GET /callback?state=" + std::string(kState) + " HTTP/1.1\r\nx-filler: " + std::string(12000, 'f') +
                "\r\n\r\n");
    const auto answer = client.read_until_closed();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, kNotFound);  // no code: invalid, but answered normally
  }
  {  // the state lies beyond the limit: what was read has none
    const std::string target = "/callback?pad=" + std::string(8200, 'p') + "&state=" + std::string(kState) + "&code=c";
    EXPECT_EQ(exchange(flow.port(), get_request(target)), kNotFound);
  }
  {  // a long but valid line ending before the limit passes
    const std::string target = "/callback?state=" + std::string(kState) + "&code=c&pad=" + std::string(8000, 'p');
    vudi::testing::TcpClient client(flow.port());
    client.send(get_request(target) + std::string(4000, 'x'));
    const auto answer = client.read_until_closed();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    expect_all_head_lines(*answer);
  }
  EXPECT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
}

TEST(LoopbackListener, ASilentPeerIsClosedAfterTenSecondsThenTheNextIsServed) {
  WaitingFlow flow;
  vudi::testing::TcpClient silent(flow.port());
  ASSERT_TRUE(silent.connected());
  const auto accepted_about = Clock::now();
  silent.send("GET " + kValidTarget + " HTTP/1.1\r\nhost: 127.0.0.1\r\n");  // no blank line
  std::this_thread::sleep_for(200ms);  // let the listener take the silent one first
  auto waiting = std::async(std::launch::async, [&] { return exchange(flow.port(), get_request(kValidTarget)); });

  const auto silent_answer = silent.read_until_closed(30s);
  const auto held = Clock::now() - accepted_about;
  ASSERT_TRUE(silent_answer.has_value()) << "the listener never closed the silent connection";
  EXPECT_EQ(*silent_answer, "");  // closed without any answer
  EXPECT_GE(held, 9500ms);
  EXPECT_LT(held, 25s);
  EXPECT_EQ(waiting.get().rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
}

TEST(LoopbackListener, APeerThatClosesAtOnceChangesNothing) {
  WaitingFlow flow;
  { vudi::testing::TcpClient gone(flow.port()); }
  EXPECT_EQ(exchange(flow.port(), get_request(kValidTarget)).rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
}

TEST(LoopbackListener, WaitEndsOnCancelOnDropAndOnTime) {
  {
    WaitingFlow flow;
    flow.cancel.sender.fire();
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::cancelled);
  }
  {
    WaitingFlow flow;
    { auto dropped = std::move(flow.cancel.sender); }
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::cancelled);
  }
  {  // a cancel also ends the wait while a silent peer holds the listener
    WaitingFlow flow;
    vudi::testing::TcpClient silent(flow.port());
    silent.send("GET /callback");
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    flow.cancel.sender.fire();
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::cancelled);
    EXPECT_LT(Clock::now() - start, 5s);
  }
  {
    WaitingFlow flow(300ms);
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::timed_out);
  }
}

}  // namespace
