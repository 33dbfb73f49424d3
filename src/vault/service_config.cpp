/*
 * Keeps the process's one service configuration and turns its base address into an origin. Empty
 * settings are filled with defaults, and the result is then published under a mutex as a shared
 * pointer to const. A reader therefore keeps a consistent snapshot even when configure_service
 * replaces the configuration later. If nothing was configured, the first reader installs the
 * defaults.
 */
#include "service_config.hpp"

#include <boost/url/parse.hpp>
#include <cstdlib>
#include <mutex>

#include "clock_and_entropy.hpp"
#include "fault_texts.hpp"
#include "vault_build_settings.hpp"

namespace vudi::vault {
namespace {

std::mutex config_lock;

std::shared_ptr<const ServiceConfig>& current() {
  static std::shared_ptr<const ServiceConfig> config;
  return config;
}

// A built setting, or in the build against the fake Pellax the variable that replaces it.
std::string built_setting(std::string_view value, std::string_view variable) {
  // When both variable names are empty, the environment lookup is compiled out. Otherwise a
  // variable that is set wins over the built value, even when it is set to an empty string.
  if constexpr (!kServiceOriginVariable.empty() || !kExtraCaFileVariable.empty()) {
    if (!variable.empty())
      if (const char* given = std::getenv(std::string(variable).c_str())) return given;
  }
  return std::string(value);
}

std::shared_ptr<const ServiceConfig> with_defaults(ServiceConfig config) {
  if (config.base_address.empty()) config.base_address = built_setting(kBuiltServiceAddress, kServiceOriginVariable);
  if (!config.keychain) config.keychain = secret_service_keychain();
  if (!config.clock) config.clock = now_secs;
  return std::make_shared<const ServiceConfig>(std::move(config));
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string built_extra_ca_file() { return built_setting(kBuiltExtraCaFile, kExtraCaFileVariable); }

void configure_service(ServiceConfig config) {
  auto ready = with_defaults(std::move(config));
  std::lock_guard guard(config_lock);
  current() = std::move(ready);
}

std::shared_ptr<const ServiceConfig> service_config() {
  {
    std::lock_guard guard(config_lock);
    if (current()) return current();
  }
  // The defaults are built outside the lock, so two first callers may both build them. The second
  // check keeps whichever was stored first, including one configure_service put there meanwhile.
  auto ready = with_defaults({});
  std::lock_guard guard(config_lock);
  if (!current()) current() = std::move(ready);
  return current();
}

Result<std::string> origin_of(std::string_view base_address) {
  auto parsed = boost::urls::parse_absolute_uri(base_address);
  if (!parsed) return fail(std::string(kNotHttps));
  const auto& url = *parsed;
  if (lower_ascii(url.scheme()) != "https" || url.has_userinfo() || url.has_query() || url.has_fragment())
    return fail(std::string(kNotHttps));
  if (!url.has_authority() || url.encoded_host().empty()) return fail(std::string(kNotHttps));
  if (!url.encoded_path().empty() && url.encoded_path() != "/") return fail(std::string(kNotHttps));
  std::string origin = "https://" + lower_ascii(url.encoded_host());
  // Port 443 and an empty port are left out, while 8443 is appended as ":8443". The keychain
  // account and the client id are derived from this text, so a different spelling would miss the
  // stored record.
  if (url.has_port() && !url.port().empty()) {
    if (url.port() != "443") origin += ":" + std::string(url.port());
  }
  return origin;
}

Result<std::string> service_origin() { return origin_of(service_config()->base_address); }

std::uint64_t service_now() { return service_config()->clock(); }

std::shared_ptr<Keychain> service_keychain() { return service_config()->keychain; }

}  // namespace vudi::vault
