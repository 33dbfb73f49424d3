// libFuzzer target: raw bytes as they would arrive on a loopback connection, through
// the request-line reading and both flows' return checks. Besides crashes it checks
// the invariants the flows rely on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vault/add_store_return.hpp"
#include "vault/arg_checks.hpp"
#include "vault/connect_return.hpp"
#include "vault/loopback_request.hpp"

namespace {
constexpr std::string_view kState = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr std::string_view kIssuer = "https://pellax.test";

void require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size < vudi::vault::kLoopbackHeadLimit ? size : vudi::vault::kLoopbackHeadLimit);
  const auto line = vudi::vault::loopback_request_line(head);
  require(line.find('\n') == std::string::npos);
  require(vudi::vault::utf8_lossy(line) == line);  // already valid UTF-8

  if (const auto back = vudi::vault::read_connect_return(line, kState, kIssuer)) {
    require(line.find("GET") != std::string::npos && line.find("/callback") != std::string::npos);
    if (back->kind == vudi::vault::ConnectReturn::Kind::code)
      require(!back->value.empty() && back->value.size() <= vudi::vault::kMaxAuthorizationCode);
  }
  if (const auto back = vudi::vault::read_add_store_return(line, kState, kIssuer)) {
    require(!back->result.empty());
    if (back->store) require(vudi::vault::is_store_handle(*back->store));
  }
  const auto pairs = vudi::vault::QueryPairs::decode(line);
  for (const auto& [name, value] : pairs.pairs()) {
    require(vudi::vault::utf8_lossy(name) == name);
    require(vudi::vault::utf8_lossy(value) == value);
  }
  return 0;
}
