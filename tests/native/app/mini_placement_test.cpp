/*
 * Checks where the mini window goes for a given icon, window size, set of monitors and cursor. A
 * table of inputs runs through place_mini_window, which returns a point, or nothing when the
 * window is to stay where it is.
 */
#include "app/mini_placement.hpp"

#include <gtest/gtest.h>

using namespace vudi;
using vudi::shell::Frame;
using vudi::shell::Monitor;
using vudi::shell::Point;
using vudi::shell::Size;

namespace {
// The second frame is the work area: a bar of 30 is taken off the top.
Monitor monitor(double left, double top, double width, double height, double scale = 1) {
  return Monitor{{left, top, width, height}, {left, top + 30, width, height - 30}, scale};
}
}  // namespace

TEST(PlaceMiniWindow, Cases) {
  struct Case {
    const char* name;
    MiniPlacementInput in;
    std::optional<Point> at;
  };
  const Monitor one = monitor(0, 0, 1440, 900);
  // At scale 2 this is 1440 by 900 in logical units, so the double density row expects the same
  // point as the first one.
  const Monitor retina = monitor(0, 0, 2880, 1800, 2);
  const Monitor second = monitor(1440, 0, 1920, 1080);
  // Worked from the first row: x is the icon's centre less half the width, 710 - 190 = 520, and y
  // is the icon's bottom plus 4, 28. The right limit is 1440 - 380 - 8 = 1052. On the 300 wide
  // monitor that limit falls below 8, and the left edge wins. The monitor is chosen by the cursor,
  // then the icon's centre, then the first in the list.
  const Case cases[] = {
      {"centred under the icon", {{700, 0, 20, 24}, Size{380, 528}, 1, std::vector{one}, std::nullopt, 1}, Point{520, 28}},
      {"right edge keeps 8", {{1420, 0, 20, 24}, Size{380, 528}, 1, std::vector{one}, std::nullopt, 1}, Point{1052, 28}},
      {"left edge keeps 8", {{2, 0, 20, 24}, Size{380, 528}, 1, std::vector{one}, std::nullopt, 1}, Point{8, 28}},
      {"icon in the lower half opens above", {{700, 870, 20, 24}, Size{380, 528}, 1, std::vector{one}, std::nullopt, 1},
       Point{520, 870 - 528 - 4}},
      {"icon exactly at half stays below", {{700, 450, 20, 24}, Size{380, 528}, 1, std::vector{one}, std::nullopt, 1},
       Point{520, 478}},
      {"size unreadable uses 380 by 528", {{700, 0, 20, 24}, std::nullopt, std::nullopt, std::vector{one}, std::nullopt, 1},
       Point{520, 28}},
      {"no monitors: not moved", {{700, 0, 20, 24}, Size{380, 528}, 1, std::vector<Monitor>{}, std::nullopt, 1}, std::nullopt},
      {"monitors unreadable: not moved", {{700, 0, 20, 24}, Size{380, 528}, 1, std::nullopt, std::nullopt, 1}, std::nullopt},
      {"double density", {{1400, 0, 40, 48}, Size{760, 1056}, 2, std::vector{retina}, std::nullopt, 2}, Point{520, 28}},
      {"cursor on the second monitor wins over the icon",
       {{700, 0, 20, 24}, Size{380, 528}, 1, std::vector{one, second}, Point{2000, 10}, 1}, Point{1440 + 8, 28}},
      {"icon centre picks the monitor without a cursor",
       {{2000, 0, 20, 24}, Size{380, 528}, 1, std::vector{one, second}, std::nullopt, 1}, Point{1820, 28}},
      {"cursor outside every monitor falls back to the icon",
       {{2000, 0, 20, 24}, Size{380, 528}, 1, std::vector{one, second}, Point{-50, -50}, 1}, Point{1820, 28}},
      {"nothing contains the icon: first monitor",
       {{5000, 0, 20, 24}, Size{380, 528}, 1, std::vector{one, second}, std::nullopt, 1}, Point{1052, 28}},
      {"monitor narrower than the window", {{10, 0, 20, 24}, Size{380, 528}, 1, std::vector{monitor(0, 0, 300, 900)},
                                            std::nullopt, 1}, Point{8, 28}},
  };
  for (const auto& c : cases) {
    auto at = place_mini_window(c.in);
    // Stops the test on a mismatch, because the lines below read both points.
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.name;
    if (!at) continue;
    EXPECT_DOUBLE_EQ(at->x, c.at->x) << c.name;
    EXPECT_DOUBLE_EQ(at->y, c.at->y) << c.name;
  }
}
