#pragma once
// The application's 128 by 128 PNG icon, packaged in the program for the answer pages.
#include <string>
#include <string_view>

namespace vudi::vault {

// The PNG bytes as built into the program.
std::string_view app_icon_png();

// Standard base64 with padding; computed on first use and kept for the process.
const std::string& app_icon_base64();

}  // namespace vudi::vault
