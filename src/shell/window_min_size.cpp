/*
 * Shrinks a window's least size, each direction on its own, to what the work area leaves inside
 * the frame.
 */
#include "shell/window_min_size.hpp"

#include <algorithm>

namespace vudi::shell {

Size fitted_min_size(Size configured, Size work_area, Size frame_extra) {
  const auto fit = [](double wanted, double room, double extra) {
    if (wanted <= 0) return wanted;  // no least size asked in that direction
    // With 800 wanted, 768 of room and 30 of frame: 738.
    return std::max(1.0, std::min(wanted, room - std::max(0.0, extra)));
  };
  return Size{fit(configured.width, work_area.width, frame_extra.width),
              fit(configured.height, work_area.height, frame_extra.height)};
}

}  // namespace vudi::shell
