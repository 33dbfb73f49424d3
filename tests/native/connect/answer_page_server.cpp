// Serves the loopback answer pages through the real listener for the browser test
// (tests/browser/connect/answer-pages.browser.mjs): prints its port, then answers
// "/connected", "/not-connected", "/added" and "/already" with their pages and
// anything else with the 404, until its standard input closes.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "vault/loopback_listener.hpp"

using namespace vudi::vault;

namespace {

LoopbackAnswer answer_for(const std::string& line) {
  if (line.rfind("GET ", 0) != 0) return not_found_answer();
  const auto path = line.substr(4, line.find(' ', 4) - 4);
  if (path == "/connected") return connect_answer(true);
  if (path == "/not-connected") return connect_answer(false);
  if (path == "/added") return add_store_answer("added", std::string("brenvoll-demo"));
  if (path == "/already") return add_store_answer("already", std::nullopt);
  return not_found_answer();
}

}  // namespace

int main() {
  auto listener = LoopbackListener::bind();
  if (!listener) {
    std::fprintf(stderr, "%s\n", listener.error().c_str());
    return 1;
  }
  auto stop = make_cancel_signal();
  if (!stop) return 1;
  std::printf("%u\n", static_cast<unsigned>(listener->port()));
  std::fflush(stdout);
  std::thread watcher([sender = std::move(stop->sender)]() mutable {
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
    sender.fire();
  });
  const LoopbackWaitLimits limits{std::chrono::steady_clock::now() + std::chrono::minutes(5), &stop->receiver};
  for (;;) {
    auto next = read_loopback_request(*listener, limits);
    auto* request = std::get_if<LoopbackRequest>(&next);
    if (!request) break;
    write_loopback_page(std::move(request->connection), answer_for(request->line));
  }
  watcher.join();
}
