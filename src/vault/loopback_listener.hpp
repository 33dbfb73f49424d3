#pragma once
// The small HTTP listener on the loopback interface that catches the browser when
// Pellax sends it back. Connections are read side by side, each with its own 10 seconds
// for its head (at most 8,192 bytes), so no silent local peer can hold up the browser's
// return; at most a bounded number are held open, and a new one pushes out the oldest
// silent one first.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cancel_signal.hpp"
#include "loopback_pages.hpp"
#include "core/result.hpp"

namespace vudi::vault {

inline constexpr std::chrono::seconds kLoopbackReadLimit{10};
// Connections read at the same time; a browser makes a few, anything beyond is a nuisance.
inline constexpr std::size_t kLoopbackConnectionLimit = 16;

// One accepted connection; closed when dropped.
class LoopbackConnection {
 public:
  explicit LoopbackConnection(int fd) : fd_(fd) {}
  LoopbackConnection(LoopbackConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  LoopbackConnection& operator=(LoopbackConnection&& other) noexcept;
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;
  ~LoopbackConnection();
  int fd() const { return fd_; }

 private:
  int fd_;
};

// An accepted connection whose head is still being read.
struct PendingLoopback {
  LoopbackConnection connection;
  std::string bytes;  // what arrived so far
  std::chrono::steady_clock::time_point deadline;  // closed without an answer after it
};

class LoopbackListener {
 public:
  // Binds "127.0.0.1:0". The error is "failed: " and the system's text.
  static Result<LoopbackListener> bind();
  LoopbackListener(LoopbackListener&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), port_(other.port_), pending_(std::move(other.pending_)) {}
  LoopbackListener& operator=(LoopbackListener&& other) noexcept;
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener() { close(); }

  std::uint16_t port() const { return port_; }
  // After this a visit to the port finds nothing listening; connections still being read
  // are closed without an answer.
  void close();
  int fd() const { return fd_; }
  // Connections accepted whose heads are not yet whole, oldest first.
  std::vector<PendingLoopback>& pending() { return pending_; }

 private:
  LoopbackListener(int fd, std::uint16_t port) : fd_(fd), port_(port) {}
  int fd_;
  std::uint16_t port_;
  std::vector<PendingLoopback> pending_;
};

// When a wait ends without a request: the canceller fired (or was dropped), or the
// flow's time ran out.
enum class LoopbackWaitEnd { cancelled, timed_out };

struct LoopbackWaitLimits {
  std::chrono::steady_clock::time_point deadline;  // the flow's overall limit
  const CancelReceiver* cancel = nullptr;
  std::chrono::milliseconds per_connection = kLoopbackReadLimit;
};

struct LoopbackRequest {
  LoopbackConnection connection;
  std::string line;  // the request line, possibly empty
};

// Accepts and reads connections side by side until one yields a request head; a failed,
// silent or too slow connection is closed without an answer. Connections still being read
// when this returns stay with the listener for the next call.
std::variant<LoopbackRequest, LoopbackWaitEnd> read_loopback_request(LoopbackListener& listener,
                                                                     const LoopbackWaitLimits& limits);

// Writes the head and body, shuts the sending side down and closes. Errors are ignored.
void write_loopback_page(LoopbackConnection connection, const LoopbackAnswer& answer);

// Serves the listener until one request passes `judge`: every other request gets the
// empty 404 (after `on_invalid` saw its line) and the wait goes on under the same
// limits. The valid one is answered with `page` before this returns.
template <class Outcome>
std::variant<Outcome, LoopbackWaitEnd> wait_for_loopback_return(
    LoopbackListener& listener, const LoopbackWaitLimits& limits,
    const std::function<std::optional<Outcome>(const std::string&)>& judge,
    const std::function<LoopbackAnswer(const Outcome&)>& page,
    const std::function<void(const std::string&)>& on_invalid = {}) {
  for (;;) {
    auto next = read_loopback_request(listener, limits);
    if (auto* end = std::get_if<LoopbackWaitEnd>(&next)) return *end;
    auto& request = std::get<LoopbackRequest>(next);
    if (auto outcome = judge(request.line)) {
      write_loopback_page(std::move(request.connection), page(*outcome));
      return std::move(*outcome);
    }
    if (on_invalid) on_invalid(request.line);
    write_loopback_page(std::move(request.connection), not_found_answer());
  }
}

}  // namespace vudi::vault
