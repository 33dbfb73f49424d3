#pragma once
// The two outside sources the link reads: the wall clock and the system's entropy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace vudi::vault {

// Current Unix time in whole seconds; 0 when the clock reads before the epoch.
std::uint64_t now_secs();

// n bytes from the system entropy source as base64url text without padding.
Result<std::string> random_bytes(std::size_t n);

std::string base64url(std::string_view bytes);

}  // namespace vudi::vault
