/*
 * Rebuilds the origin from the address's parsed parts and compares it exactly, so the decision
 * rests on scheme, host and port rather than on a text prefix.
 */
#include "link_guard.hpp"

#include <boost/url/parse.hpp>
#include <string>

namespace vudi::vault {
namespace {

std::string_view default_port(std::string_view scheme) {
  if (scheme == "https") return "443";
  if (scheme == "http") return "80";
  return {};
}

}  // namespace

bool guard_open_link(std::string_view origin, std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed) return false;
  const auto& url = *parsed;
  if (!url.has_authority() || url.has_userinfo() || url.has_fragment()) return false;
  std::string written = std::string(url.scheme()) + "://" + std::string(url.encoded_host());
  // A default port is left out, so https with ":443" matches an origin written without a port,
  // while ":8443" stays in the comparison.
  if (url.has_port() && !url.port().empty() && url.port() != default_port(url.scheme()))
    written += ":" + std::string(url.port());
  if (written != origin) return false;
  if (url.encoded_path() != "/link") return false;
  for (const auto& param : url.params())
    if (param.key == "t" && param.has_value && !param.value.empty()) return true;
  return false;
}

}  // namespace vudi::vault
