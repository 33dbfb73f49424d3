#pragma once
// What the browser brings back to "/callback" at the end of a first connection.
#include <optional>
#include <string>
#include <string_view>

#include "loopback_request.hpp"

namespace vudi::vault {

inline constexpr std::string_view kConnectReturnPath = "/callback";
// The longest authorization code taken back; anything longer is not a return.
inline constexpr std::size_t kMaxAuthorizationCode = 512;

struct ConnectReturn {
  enum class Kind { code, declined, not_open, failed };
  Kind kind;
  // The code for Kind::code, the service's error value for Kind::failed.
  std::string value;
};

// The shared checks with the path "/callback", then the flow's keys: an "error" decides
// (even beside a code); without one the first "code" must hold 1 to 512 bytes.
std::optional<ConnectReturn> read_connect_return(std::string_view request_line, std::string_view state,
                                                 std::string_view issuer);

}  // namespace vudi::vault
