#include "loopback_listener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

#include "loopback_request.hpp"

namespace vudi::vault {
namespace {

using Clock = std::chrono::steady_clock;

// A browser that does not read its answer must not hold the flow for long.
constexpr int kSendLimitSeconds = 10;
// Bytes still arriving after the answer are read away (up to this much) so that the
// close does not reset the connection before the browser has read its page.
constexpr std::size_t kDrainLimit = 1 << 20;

enum class Ready { readable, cancelled, timed_out };

std::string system_text(int error) { return std::system_category().message(error); }

// Waits until fd is readable, the canceller fires or `until` passes. The cancel
// signal is looked at first, so a cancel wins over a waiting visitor.
Ready wait_readable(int fd, const CancelReceiver* cancel, Clock::time_point until) {
  for (;;) {
    std::array<pollfd, 2> fds{{{fd, POLLIN, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}}};
    const auto now = Clock::now();
    if (now >= until) return cancel && cancel->fired() ? Ready::cancelled : Ready::timed_out;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    const int timeout = static_cast<int>(std::min<long long>(left, 60'000));
    const int n = ::poll(fds.data(), cancel ? 2 : 1, timeout);
    if (n < 0 && errno != EINTR) return Ready::timed_out;  // poll itself broke: give up the wait
    if (n <= 0) continue;
    if (cancel && fds[1].revents) return Ready::cancelled;
    if (fds[0].revents) return Ready::readable;
  }
}

bool head_complete(std::string_view bytes) { return bytes.find("\r\n\r\n") != std::string_view::npos; }

void drain_input(int fd) {
  std::array<char, 4096> sink;
  std::size_t drained = 0;
  while (drained < kDrainLimit) {
    const auto n = ::recv(fd, sink.data(), sink.size(), MSG_DONTWAIT);
    if (n <= 0) return;
    drained += static_cast<std::size_t>(n);
  }
}

}  // namespace

LoopbackConnection& LoopbackConnection::operator=(LoopbackConnection&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

LoopbackConnection::~LoopbackConnection() {
  if (fd_ >= 0) ::close(fd_);
}

Result<LoopbackListener> LoopbackListener::bind() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(fmt::format("failed: {}", system_text(errno)));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(fmt::format("failed: {}", system_text(error)));
  }
  return LoopbackListener(fd, ntohs(address.sin_port));
}

LoopbackListener& LoopbackListener::operator=(LoopbackListener&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    port_ = other.port_;
  }
  return *this;
}

void LoopbackListener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::variant<LoopbackRequest, LoopbackWaitEnd> read_loopback_request(LoopbackListener& listener,
                                                                     const LoopbackWaitLimits& limits) {
  for (;;) {
    switch (wait_readable(listener.fd(), limits.cancel, limits.deadline)) {
      case Ready::cancelled: return LoopbackWaitEnd::cancelled;
      case Ready::timed_out: return LoopbackWaitEnd::timed_out;
      case Ready::readable: break;
    }
    const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // Out of descriptors and the like: pause briefly instead of spinning on poll.
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
        ::poll(nullptr, 0, 50);
      continue;
    }
    LoopbackConnection connection(fd);
    const auto connection_deadline = std::min(Clock::now() + limits.per_connection, limits.deadline);

    std::string buffer(kLoopbackHeadLimit, '\0');
    std::size_t got = 0;
    bool abandoned = false;
    while (got < buffer.size()) {
      const auto ready = wait_readable(fd, limits.cancel, connection_deadline);
      if (ready == Ready::cancelled) return LoopbackWaitEnd::cancelled;
      if (ready == Ready::timed_out) {
        if (Clock::now() >= limits.deadline) return LoopbackWaitEnd::timed_out;
        abandoned = true;  // too slow: closed without an answer
        break;
      }
      const auto n = ::recv(fd, buffer.data() + got, buffer.size() - got, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;  // the peer closed, or a read error: take what arrived
      got += static_cast<std::size_t>(n);
      if (head_complete(std::string_view(buffer.data(), got))) break;
    }
    if (abandoned) continue;
    buffer.resize(got);
    return LoopbackRequest{std::move(connection), loopback_request_line(buffer)};
  }
}

void write_loopback_page(LoopbackConnection connection, const LoopbackAnswer& answer) {
  const int fd = connection.fd();
  if (fd < 0) return;
  const timeval limit{kSendLimitSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const std::string bytes = loopback_answer_head(answer.status, answer.body.size()) + answer.body;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  drain_input(fd);
}

}  // namespace vudi::vault
