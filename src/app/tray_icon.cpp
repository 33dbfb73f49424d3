#include "app/tray_icon.hpp"

#include <cmath>

namespace vudi {
namespace {

bool inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// Whether pixel (x, y) is ink.
bool ink(int x, int y) {
  // Awning: a band with six round scallops hanging from its lower edge.
  if (inside(x, y, 3, 6, 32, 11)) return true;
  if (y >= 12 && y <= 15 && x >= 3 && x <= 32) {
    const double width = 30.0 / 6.0;
    const double centre = 3 + width * (std::floor((x - 3) / width) + 0.5);
    const double dx = (x + 0.5) - centre, dy = (y + 0.5) - 12;
    if (dx * dx + dy * dy <= (width / 2) * (width / 2)) return true;
  }
  // Roof edge above the awning.
  if (inside(x, y, 5, 3, 30, 4)) return true;
  // Walls and floor of the shop, two pixels thick.
  if (inside(x, y, 5, 17, 6, 32) || inside(x, y, 29, 17, 30, 32) || inside(x, y, 5, 31, 30, 32)) return true;
  // Shop window on the left, door on the right.
  if (inside(x, y, 9, 20, 16, 26)) return true;
  if (inside(x, y, 20, 20, 25, 30)) return true;
  return false;
}

}  // namespace

std::vector<std::uint8_t> tray_icon_rgba() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTrayIconSize * kTrayIconSize * 4), 0);
  for (int y = 0; y < kTrayIconSize; ++y)
    for (int x = 0; x < kTrayIconSize; ++x)
      if (ink(x, y)) rgba[static_cast<std::size_t>((y * kTrayIconSize + x) * 4 + 3)] = 255;
  return rgba;
}

}  // namespace vudi
