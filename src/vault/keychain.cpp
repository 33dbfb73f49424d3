#include "keychain.hpp"

#include <fmt/format.h>

namespace vudi::vault {

std::string keychain_account(std::string_view origin) {
  constexpr std::string_view scheme = "https://";
  if (origin.substr(0, scheme.size()) == scheme) origin.remove_prefix(scheme.size());
  return fmt::format("connection {}", origin);
}

}  // namespace vudi::vault
