#pragma once
// A window's least size on a screen smaller than that size: shrunk so the whole window, its
// frame included, still fits the monitor's work area (never below one pixel).
#include "core/geometry.hpp"

namespace vudi::shell {

// All in logical pixels: the configured least size, the monitor's work area and what the
// window manager's frame adds around the window's own area.
Size fitted_min_size(Size configured, Size work_area, Size frame_extra);

}  // namespace vudi::shell
