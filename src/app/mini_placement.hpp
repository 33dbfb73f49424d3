#pragma once
// Where the small window opens when the menu-bar icon is clicked: centred under the
// icon (above it when the icon lies in the lower half of its monitor), kept 8 logical
// pixels inside the monitor's left and right edges. Pure: the caller reads the desktop.
#include <optional>
#include <vector>

#include "core/geometry.hpp"

namespace vudi {

struct MiniPlacementInput {
  shell::Frame icon;                                    // physical pixels
  std::optional<shell::Size> mini_outer;                // physical pixels
  std::optional<double> mini_scale;
  std::optional<std::vector<shell::Monitor>> monitors;  // physical pixels, each with its scale
  std::optional<shell::Point> cursor;                   // physical pixels
  std::optional<double> primary_scale;
};

inline constexpr double kMiniDefaultWidth = 380;
inline constexpr double kMiniDefaultHeight = 528;

// The logical position for the small window, or nothing when it must not be moved (no
// monitor could be read).
std::optional<shell::Point> place_mini_window(const MiniPlacementInput& in);

}  // namespace vudi
