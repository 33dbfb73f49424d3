/*
 * Picks out the launch arguments that begin with the link scheme and a colon, comparing the scheme
 * without regard to letter case.
 */
#include "shell/launch_args.hpp"

#include <cctype>

namespace vudi::shell {

bool has_link_scheme(std::string_view address) {
  // The size test comes first so that the index behind it is in range; the bare scheme without a
  // colon is refused.
  if (address.size() <= kLinkScheme.size() || address[kLinkScheme.size()] != ':') return false;
  for (std::size_t i = 0; i < kLinkScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kLinkScheme[i]) return false;
  return true;
}

std::vector<std::string> link_addresses(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const auto& a : args)
    if (has_link_scheme(a)) out.push_back(a);
  return out;
}

}  // namespace vudi::shell
