/*
 * Works out how far the corner circles cut into each pixel row, measured at the row's middle and
 * rounded up to whole pixels.
 */
#include "shell/rounded_shape.hpp"

#include <algorithm>
#include <cmath>

namespace vudi::shell {

std::vector<int> rounded_row_insets(int width, int height, double radius) {
  std::vector<int> insets(static_cast<std::size_t>(std::max(height, 0)), 0);
  // Capped at half the shorter side, so that opposite corners cannot overlap.
  const double r = std::max(0.0, std::min(radius, std::min(width, height) / 2.0));
  for (int y = 0; y < height; ++y) {
    double dy = 0;
    if (y < r) dy = r - (y + 0.5);
    else if (y >= height - r) dy = (y + 0.5) - (height - r);
    // With radius 10, row 0 has dy 9.5: the root of 100 - 90.25 is about 3.12, and 10 - 3.12
    // rounds up to 7.
    if (dy > 0) insets[static_cast<std::size_t>(y)] = static_cast<int>(std::ceil(r - std::sqrt(std::max(0.0, r * r - dy * dy))));
  }
  return insets;
}

}  // namespace vudi::shell
