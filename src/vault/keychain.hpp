#pragma once
// The one keychain item of the connection: service io.brenvoll.kelvane.pellax and the
// account "connection " + the origin without "https://". The item's secret is the
// Conn JSON text. Items are found by those two attributes alone, whatever schema made
// them, so an item another program left under the same attributes counts too.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace vudi::vault {

inline constexpr std::string_view kKeychainService = "io.brenvoll.kelvane.pellax";

std::string keychain_account(std::string_view origin);

// Every failure is "failed: keychain: {the keychain's own text}".
class Keychain {
 public:
  virtual ~Keychain() = default;
  // The secret of every item with the account; empty when there is none.
  virtual Result<std::vector<std::string>> read(const std::string& account) = 0;
  // Leaves exactly one item with the account, holding the secret: every other item with
  // the same attributes is removed.
  virtual Result<Done> write(const std::string& account, const std::string& secret) = 0;
  // Removes every item with the account; removing a missing item succeeds.
  virtual Result<Done> remove(const std::string& account) = 0;
};

// The desktop's Secret Service. Every call gives up after the time-out, since a
// locked keyring may be waiting on a password prompt.
std::shared_ptr<Keychain> secret_service_keychain(std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace vudi::vault
