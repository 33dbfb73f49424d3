#pragma once
// A plain TCP client for the listener tests: plays a browser (or a misbehaving peer)
// on 127.0.0.1.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vudi::testing {

class TcpClient {
 public:
  // Connects to 127.0.0.1:port; connected() tells whether that worked.
  explicit TcpClient(std::uint16_t port);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void send(std::string_view bytes);
  // Reads until the peer closes (or `limit` passes); nothing when it did not close. With a
  // limit of 0: what the peer sent when it has closed already, else nothing.
  std::optional<std::string> read_until_closed(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  int fd_ = -1;
};

// Whether a connection to 127.0.0.1:port is refused.
bool port_refuses(std::uint16_t port);

// One whole exchange: connect, send, read the answer until the listener closes.
std::string exchange(std::uint16_t port, std::string_view request);

// "GET {target} HTTP/1.1" with a host line and the closing blank line.
std::string get_request(std::string_view target);

}  // namespace vudi::testing
