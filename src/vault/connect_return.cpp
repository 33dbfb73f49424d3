/*
 * Sorts a request line that passed the shared loopback checks into one of four outcomes. An empty
 * result means the line is no return for this flow, while Kind::failed is a genuine answer that
 * carries an error.
 */
#include "connect_return.hpp"

namespace vudi::vault {

std::optional<ConnectReturn> read_connect_return(std::string_view request_line, std::string_view state,
                                                 std::string_view issuer) {
  const ReturnExpectation expected{std::string(kConnectReturnPath), std::string(state), std::string(issuer)};
  const auto pairs = check_loopback_return(request_line, expected);
  if (!pairs) return std::nullopt;
  if (const auto error = pairs->first("error")) {
    if (*error == "access_denied") {
      // The reason only refines access_denied; beside another error it is not looked at.
      const auto reason = pairs->first("pellax_reason");
      if (reason && *reason == "not_available") return ConnectReturn{ConnectReturn::Kind::not_open, {}};
      return ConnectReturn{ConnectReturn::Kind::declined, {}};
    }
    return ConnectReturn{ConnectReturn::Kind::failed, std::string(*error)};
  }
  const auto code = pairs->first("code");
  if (!code || code->empty() || code->size() > kMaxAuthorizationCode) return std::nullopt;
  return ConnectReturn{ConnectReturn::Kind::code, std::string(*code)};
}

}  // namespace vudi::vault
