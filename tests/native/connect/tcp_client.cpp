/*
 * Blocking IPv4 sockets with a deadline only on reading. A failed connect leaves the descriptor at
 * -1, which the other methods test before touching the socket, so a refused client can still be
 * used and destroyed.
 */
#include "tcp_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace vudi::testing {

TcpClient::TcpClient(std::uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TcpClient::~TcpClient() {
  if (fd_ >= 0) ::close(fd_);
}

void TcpClient::send(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0) {
    // A listener may close before it has read everything; without MSG_NOSIGNAL the resulting
    // SIGPIPE would kill the test process.
    const auto n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::optional<std::string> TcpClient::read_until_closed(std::chrono::milliseconds limit) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + limit;
  std::array<char, 4096> chunk;
  while (fd_ >= 0) {
    // Worked out anew on each round, so neither a slow trickle of bytes nor an interrupted poll
    // extends the limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // A limit of 0 still looks once: has the peer closed already?
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const auto n = ::recv(fd_, chunk.data(), chunk.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    // A reset counts as closed just like an orderly end, and what arrived before it is returned.
    if (n <= 0) return got;
    got.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

// The temporary client closes its socket before the caller goes on.
bool port_refuses(std::uint16_t port) { return !TcpClient(port).connected(); }

std::string exchange(std::uint16_t port, std::string_view request) {
  TcpClient client(port);
  if (!client.connected()) return "(refused)";
  client.send(request);
  return client.read_until_closed().value_or("(never closed)");
}

std::string get_request(std::string_view target) {
  return "GET " + std::string(target) + " HTTP/1.1\r\nhost: 127.0.0.1\r\n\r\n";
}

}  // namespace vudi::testing
