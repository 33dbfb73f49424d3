#pragma once
// Which arguments of a launch are addresses of the application's own link scheme. The
// desktop hands a launch with such an address to the running copy as "opened with
// addresses"; any other launch, foreign addresses included, is a plain launch.
#include <string>
#include <string_view>
#include <vector>

namespace vudi::shell {

inline constexpr std::string_view kLinkScheme = "viderirodo";

// Whether the address has the link scheme, in any letter case.
bool has_link_scheme(std::string_view address);

// The arguments that are link-scheme addresses, in their order.
std::vector<std::string> link_addresses(const std::vector<std::string>& args);

}  // namespace vudi::shell
