#pragma once
// The menu-bar icon's picture: 36 by 36 pixels, 8-bit RGBA, black on transparent (a small
// shop front under a scalloped awning), drawn by code so nothing binary is packaged.
#include <cstdint>
#include <vector>

namespace vudi {

inline constexpr int kTrayIconSize = 36;

std::vector<std::uint8_t> tray_icon_rgba();

}  // namespace vudi
