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

std::string system_text(int error) { return std::system_category().message(error); }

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
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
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
    pending_ = std::move(other.pending_);
  }
  return *this;
}

void LoopbackListener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
}

namespace {

// Reads what a readable connection has; true when its head is done: the blank line came,
// the peer closed or failed, or the buffer is full.
bool read_more(PendingLoopback& pending) {
  std::array<char, 4096> chunk;
  for (;;) {
    const std::size_t room = kLoopbackHeadLimit - pending.bytes.size();
    if (room == 0) return true;
    const auto n = ::recv(pending.connection.fd(), chunk.data(), std::min(room, chunk.size()), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    if (n <= 0) return true;  // the peer closed, or a read error: take what arrived
    pending.bytes.append(chunk.data(), static_cast<std::size_t>(n));
    if (head_complete(pending.bytes)) return true;
  }
}

// Makes room for one more: the oldest connection that has sent nothing goes first, else
// the oldest of all. Closed without an answer.
void make_room(std::vector<PendingLoopback>& pending) {
  if (pending.size() < kLoopbackConnectionLimit) return;
  auto silent = std::find_if(pending.begin(), pending.end(), [](const auto& p) { return p.bytes.empty(); });
  pending.erase(silent != pending.end() ? silent : pending.begin());
}

// Each connection has its own limit from its acceptance, whatever wait it was accepted in.
void accept_waiting(LoopbackListener& listener, const LoopbackWaitLimits& limits) {
  auto& pending = listener.pending();
  for (;;) {
    const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors and the like: pause briefly instead of spinning on poll.
      if (errno != EAGAIN && errno != EWOULDBLOCK) ::poll(nullptr, 0, 50);
      return;
    }
    make_room(pending);
    const auto now = Clock::now();
    pending.push_back(PendingLoopback{LoopbackConnection(fd), {}, now + limits.per_connection});
  }
}

}  // namespace

std::variant<LoopbackRequest, LoopbackWaitEnd> read_loopback_request(LoopbackListener& listener,
                                                                     const LoopbackWaitLimits& limits) {
  auto& pending = listener.pending();
  std::vector<pollfd> fds;
  for (;;) {
    const auto now = Clock::now();
    // Too slow: closed without an answer.
    std::erase_if(pending, [&](const auto& p) { return p.deadline <= now; });
    if (now >= limits.deadline) return limits.cancel && limits.cancel->fired() ? LoopbackWaitEnd::cancelled
                                                                             : LoopbackWaitEnd::timed_out;
    auto until = limits.deadline;
    for (const auto& p : pending) until = std::min(until, p.deadline);

    fds.clear();
    fds.push_back({limits.cancel ? limits.cancel->fd() : -1, POLLIN, 0});
    fds.push_back({listener.fd(), POLLIN, 0});
    for (const auto& p : pending) fds.push_back({p.connection.fd(), POLLIN, 0});
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    const int n = ::poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(left, 0, 60'000)));
    if (n < 0 && errno != EINTR) return LoopbackWaitEnd::timed_out;  // poll itself broke: give up the wait
    if (n <= 0) continue;
    // The cancel signal is looked at first, so a cancel wins over a waiting visitor.
    if (limits.cancel && fds[0].revents) return LoopbackWaitEnd::cancelled;

    // Connections accepted earlier are read first; the oldest whole head is served.
    for (std::size_t i = 0; i < pending.size(); ++i) {
      if (!fds[i + 2].revents || !read_more(pending[i])) continue;
      PendingLoopback done = std::move(pending[i]);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      return LoopbackRequest{std::move(done.connection), loopback_request_line(done.bytes)};
    }
    if (fds[1].revents) accept_waiting(listener, limits);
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
