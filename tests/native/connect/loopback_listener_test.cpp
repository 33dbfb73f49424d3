/*
 * Exercises the loopback listener over real TCP connections, checking what peers receive and how a
 * wait ends. WaitingFlow binds a listener and runs the wait on a background thread, while the test
 * plays the browser and then collects the result with finish(). A request that is no valid return
 * gets a fixed 404, is noted in invalid_lines and leaves the wait running; a valid one gets its
 * page and ends it. The test of the connection limit uses a bare listener instead, served in short
 * waits by serve_until, so it can look at the pending connections between them.
 */
#include "vault/loopback_listener.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "tcp_client.hpp"
#include "vault/connect_return.hpp"

namespace {

using namespace std::chrono_literals;
using vudi::testing::exchange;
using vudi::testing::get_request;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kState = "Zm9vYmFyYmF6cXV4cXV1eHF1dXhxdXV4";
constexpr std::string_view kIssuer = "https://pellax.test";
// Carries no `iss` pair, which the reader accepts; an `iss` that names another issuer is refused
// in a test below.
const std::string kValidTarget = "/callback?state=" + std::string(kState) + "&code=the-code";

// Searched for one by one, in no fixed order. The content length is left out because it varies
// with the page and is checked by itself.
constexpr std::string_view kHeadLines[] = {
    "content-type: text/html; charset=utf-8\r\n",
    "cache-control: no-store\r\n",
    "referrer-policy: no-referrer\r\n",
    "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n",
    "x-content-type-options: nosniff\r\n",
    "connection: close\r\n",
};

// Compared byte for byte with the whole answer, so header order and the empty body count here.
const std::string kNotFound =
    "HTTP/1.1 404 Not Found\r\ncontent-type: text/html; charset=utf-8\r\ncontent-length: 0\r\n"
    "cache-control: no-store\r\nreferrer-policy: no-referrer\r\n"
    "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n"
    "x-content-type-options: nosniff\r\nconnection: close\r\n\r\n";

using Outcome = std::variant<vudi::vault::ConnectReturn, vudi::vault::LoopbackWaitEnd>;

// A listener with a first-connection flow waiting on it in the background.
struct WaitingFlow {
  // Member order matters: `outcome` is declared last and so destroyed first, and the destructor of
  // a future from std::async blocks until its task ends. The listener, signal and vector that the
  // task uses therefore outlive it, even when a failed ASSERT leaves the test early.
  vudi::vault::LoopbackListener listener;
  vudi::vault::CancelSignal cancel = std::move(*vudi::vault::make_cancel_signal());
  std::vector<std::string> invalid_lines;
  std::future<Outcome> outcome;

  explicit WaitingFlow(std::chrono::milliseconds limit = 60s)
      : listener(std::move(*vudi::vault::LoopbackListener::bind())) {
    // The limits point at this object's receiver and the task captures `this`, so a WaitingFlow
    // must stay where it was built. The deadline counts from construction, not from the first
    // request.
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
  // A zero wait only polls: `timeout` means the background task has not returned yet.
  bool still_waiting() { return outcome.wait_for(0ms) == std::future_status::timeout; }
  // get() uses up the future, so call this once per flow. If the 30 seconds run out the test is
  // marked failed, but get() still blocks until the flow reaches its own limit.
  Outcome finish() {
    EXPECT_EQ(outcome.wait_for(30s), std::future_status::ready);
    return outcome.get();
  }
};

void expect_all_head_lines(const std::string& answer) {
  const auto head_end = answer.find("\r\n\r\n");
  ASSERT_NE(head_end, std::string::npos) << answer;
  // The extra 2 keeps the line end of the last header, since the entries of kHeadLines include
  // theirs and would otherwise not match in last place.
  const auto head = answer.substr(0, head_end + 2);
  for (const auto line : kHeadLines) EXPECT_NE(head.find(line), std::string::npos) << line;
  const auto length_at = head.find("content-length: ");
  ASSERT_NE(length_at, std::string::npos);
  // "content-length: " is 16 characters long and stoul stops at the carriage return. The body
  // starts 4 bytes after head_end, behind the blank line.
  EXPECT_EQ(std::stoul(head.substr(length_at + 16)), answer.size() - head_end - 4);
}

TEST(LoopbackListener, BindsTheIpv4LoopbackOnASystemPort) {
  auto bound = vudi::vault::LoopbackListener::bind();
  ASSERT_TRUE(bound.ok()) << bound.error();
  auto& listener = *bound;
  EXPECT_GT(listener.port(), 0);
  EXPECT_TRUE(vudi::testing::TcpClient(listener.port()).connected());
  listener.close();
  // The port number is read again after close(), so the probe goes to the very port that was just
  // given up.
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
  // Each entry spoils a valid return in one way: lower-case method, HEAD, trailing slash, a wrong
  // first `state` before the right one, foreign issuer, no query, other path, no code, and an
  // empty request line.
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
  // Every refused request is reported once, the empty request line included.
  EXPECT_EQ(flow.invalid_lines.size(), std::size(requests));
  // %5A is 'Z', the first character of kState, so this passes only if values are percent-decoded
  // before they are compared.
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
    // "GET /callback?pad=" and the filler take 8,218 bytes, which pushes the state past the 8,192
    // that are read.
    const std::string target = "/callback?pad=" + std::string(8200, 'p') + "&state=" + std::string(kState) + "&code=c";
    EXPECT_EQ(exchange(flow.port(), get_request(target)), kNotFound);
  }
  {  // a long but valid line ending before the limit passes
    // The request line comes to roughly 8,070 bytes, just inside the limit. The 4,000 bytes sent
    // after the head matter too: closing a socket with unread input can reset the connection and
    // cost the peer its answer, so the page has to arrive whole.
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

TEST(LoopbackListener, ASilentPeerIsClosedAfterTenSecondsWithoutAnAnswer) {
  WaitingFlow flow;
  vudi::testing::TcpClient silent(flow.port());
  ASSERT_TRUE(silent.connected());
  const auto accepted_about = Clock::now();
  // The request line alone would be a valid return, but without the blank line the head is
  // unfinished and must not be judged.
  silent.send("GET " + kValidTarget + " HTTP/1.1\r\nhost: 127.0.0.1\r\n");  // no blank line
  const auto silent_answer = silent.read_until_closed(30s);
  const auto held = Clock::now() - accepted_about;
  ASSERT_TRUE(silent_answer.has_value()) << "the listener never closed the silent connection";
  EXPECT_EQ(*silent_answer, "");  // closed without any answer
  // The clock here starts after connecting, perhaps a little later than the listener's, hence a
  // lower bound slightly under 10 seconds. The upper one leaves room for a slow machine.
  EXPECT_GE(held, 9500ms);
  EXPECT_LT(held, 25s);
  EXPECT_TRUE(flow.still_waiting());
  // A peer that timed out is not an invalid request, so nothing is reported for it.
  EXPECT_TRUE(flow.invalid_lines.empty());
  EXPECT_EQ(exchange(flow.port(), get_request(kValidTarget)).rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
}

// Local peers that connect and say nothing, or half a head, far more of them than the
// listener holds: the browser's return is still read and answered while they hang on, and
// the oldest silent ones are the ones let go.
TEST(LoopbackListener, SilentConnectionsDoNotHoldUpTheReturn) {
  WaitingFlow flow;
  std::vector<std::unique_ptr<vudi::testing::TcpClient>> held;
  for (int i = 0; i < 64; ++i) {
    held.push_back(std::make_unique<vudi::testing::TcpClient>(flow.port()));
    ASSERT_TRUE(held.back()->connected()) << i;
    // Peers 7, 15 and so on up to 63 send half a head; the other 56 send nothing.
    if (i % 8 == 7) held.back()->send("GET /callback?state=");  // half a head
  }
  const auto answer = exchange(flow.port(), get_request(kValidTarget));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  ASSERT_TRUE(std::holds_alternative<vudi::vault::ConnectReturn>(flow.finish()));
  // The newest silent peer was not made to wait out its 10 seconds first: it is still open.
  EXPECT_FALSE(held.back()->read_until_closed(0ms).has_value());
  std::size_t open = 0;
  for (std::size_t i = 0; i < held.size(); ++i) {
    // No value means the connection is still open. A value holds whatever arrived before the
    // close, which has to be nothing.
    const auto got = held[i]->read_until_closed(0ms);
    if (!got) ++open;
    else EXPECT_EQ(*got, "") << "peer " << i << " got an answer";
  }
  // Strictly fewer than the limit, because the connection that brought the return needed a place
  // of its own.
  EXPECT_LT(open, vudi::vault::kLoopbackConnectionLimit);
  EXPECT_TRUE(held.front()->read_until_closed(0ms).has_value()) << "the oldest silent peer was kept";
}

// Read without a flow, in short waits, until the listener holds what the test expects.
void serve_until(vudi::vault::LoopbackListener& listener, const std::function<bool()>& done) {
  // `done` is checked between waits of 50 ms, each expected to end without a request. The loop has
  // no limit of its own, so the condition must be one the listener will reach.
  while (!done()) {
    const auto next = vudi::vault::read_loopback_request(listener, {Clock::now() + 50ms});
    ASSERT_TRUE(std::holds_alternative<vudi::vault::LoopbackWaitEnd>(next)) << "no peer here sends a whole head";
  }
}

TEST(LoopbackListener, WhenFullTheOldestSilentConnectionIsLetGoFirst) {
  auto listener = std::move(*vudi::vault::LoopbackListener::bind());
  const auto limit = vudi::vault::kLoopbackConnectionLimit;
  std::vector<std::unique_ptr<vudi::testing::TcpClient>> peers;
  auto connect = [&](bool says_something) {
    peers.push_back(std::make_unique<vudi::testing::TcpClient>(listener.port()));
    if (says_something) peers.back()->send("GET /callback?sta");
  };
  // Full: every fourth peer has sent half a head, the rest nothing.
  for (std::size_t i = 0; i < limit; ++i) connect(i % 4 == 0);
  serve_until(listener, [&] {
    const auto& held = listener.pending();
    // The 4 stands for peers 0, 4, 8 and 12, which fits a connection limit from 13 to 16; a
    // different limit needs a different number here.
    return held.size() == limit && std::count_if(held.begin(), held.end(), [](const auto& p) { return !p.bytes.empty(); }) == 4;
  });
  // Five more: the five oldest silent ones make room, never one that has spoken.
  for (int i = 0; i < 5; ++i) connect(false);
  auto closed = [&](std::size_t i) { return peers[i]->read_until_closed(0ms).has_value(); };
  serve_until(listener, [&] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < peers.size(); ++i) n += closed(i);
    return n == 5;
  });
  std::vector<std::size_t> let_go;
  for (std::size_t i = 0; i < peers.size(); ++i)
    if (closed(i)) let_go.push_back(i);
  // Peers 0 and 4 have spoken and are passed over, so the five oldest silent ones are 1, 2, 3, 5
  // and 6.
  EXPECT_EQ(let_go, (std::vector<std::size_t>{1, 2, 3, 5, 6}));
  EXPECT_EQ(listener.pending().size(), limit);
  listener.close();
  // Holds for the peers let go earlier as well as those cut off by close(): each sees its
  // connection end without a byte of answer.
  for (std::size_t i = 0; i < peers.size(); ++i) EXPECT_EQ(peers[i]->read_until_closed(5s), "") << i;
}

TEST(LoopbackListener, APeerThatClosesAtOnceChangesNothing) {
  // The client below is destroyed at the end of its own scope, so its connection closes without
  // sending anything. That must not end the wait or keep the next request from its page.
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
    // Moving the sender into a scoped variable destroys it without fire(). The wait has to end as
    // cancelled then too, rather than run to its limit.
    WaitingFlow flow;
    { auto dropped = std::move(flow.cancel.sender); }
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::cancelled);
  }
  {  // a cancel also ends the wait while a silent peer holds the listener
    WaitingFlow flow;
    vudi::testing::TcpClient silent(flow.port());
    silent.send("GET /callback");
    // Gives the listener time to accept the peer and read its half head; otherwise the cancel
    // could arrive while it is still idle.
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    flow.cancel.sender.fire();
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::cancelled);
    // Well below the 10 seconds granted to a silent peer, so passing shows that the cancel did not
    // wait for that peer to time out.
    EXPECT_LT(Clock::now() - start, 5s);
  }
  {
    WaitingFlow flow(300ms);
    EXPECT_EQ(std::get<vudi::vault::LoopbackWaitEnd>(flow.finish()), vudi::vault::LoopbackWaitEnd::timed_out);
  }
}

}  // namespace
