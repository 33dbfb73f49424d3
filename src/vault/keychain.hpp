#pragma once
// The one keychain item of the connection: service io.brenvoll.kelvane.pellax and the
// account "connection " + the origin without "https://". The item's secret is the
// Conn JSON text.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace vudi::vault {

inline constexpr std::string_view kKeychainService = "io.brenvoll.kelvane.pellax";

std::string keychain_account(std::string_view origin);

// Every failure is "failed: keychain: {the keychain's own text}".
class Keychain {
 public:
  virtual ~Keychain() = default;
  // The item's secret, or nothing when there is no item.
  virtual Result<std::optional<std::string>> read(const std::string& account) = 0;
  virtual Result<Done> write(const std::string& account, const std::string& secret) = 0;
  // Removing a missing item succeeds.
  virtual Result<Done> remove(const std::string& account) = 0;
};

// The desktop's Secret Service. Every call gives up after the time-out, since a
// locked keyring may be waiting on a password prompt.
std::shared_ptr<Keychain> secret_service_keychain(std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace vudi::vault
