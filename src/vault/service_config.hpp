#pragma once
// Where the link goes and what it trusts. A release uses the built-in address and the
// system's certificates; tests configure their own fake service and its CA file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "keychain.hpp"
#include "core/result.hpp"

namespace vudi::vault {

// Opens an https address in the default browser: nothing on success, else the error text.
using LinkOpener = std::function<Result<Done>(const std::string& address)>;

struct ServiceConfig {
  std::string base_address;            // the service's base address; empty: the built-in one
  std::string extra_ca_file;           // a PEM file trusted beside the system's CAs; empty: none
  std::shared_ptr<Keychain> keychain;  // empty: the Secret Service
  LinkOpener open_https;               // empty: links cannot be opened
  std::function<std::uint64_t()> clock;  // empty: now_secs
};

// Set once at start-up, before the first command; tests set it per case.
void configure_service(ServiceConfig config);

// The CA file a test build names for its fake service (the cache setting
// PELLAX_EXTRA_CA_FILE); empty in a release. Never read from the environment.
std::string built_extra_ca_file();
std::shared_ptr<const ServiceConfig> service_config();

// The configured base address as an origin: "https://" + host (+ ":" + port when the
// address names one other than 443), or "failed: Pellax's address must be https".
Result<std::string> service_origin();
Result<std::string> origin_of(std::string_view base_address);

std::uint64_t service_now();
std::shared_ptr<Keychain> service_keychain();

}  // namespace vudi::vault
