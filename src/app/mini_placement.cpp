/*
 * Works out the small window's position in logical pixels from physical desktop readings. It
 * scales the monitors, picks one by the cursor, then by the icon's centre, then takes the first,
 * and places the window against the icon there.
 */
#include "app/mini_placement.hpp"

#include <algorithm>

namespace vudi {
namespace {

using shell::Frame;
using shell::Point;

// The right and bottom edges are excluded, so a point on the border of two adjoining monitors
// belongs to just one.
bool contains(const Frame& f, Point p) {
  return p.x >= f.left && p.x < f.left + f.width && p.y >= f.top && p.y < f.top + f.height;
}

Frame logical(const Frame& f, double scale) {
  return {f.left / scale, f.top / scale, f.width / scale, f.height / scale};
}

double usable(std::optional<double> scale) { return scale && *scale > 0 ? *scale : 1.0; }

}  // namespace

std::optional<Point> place_mini_window(const MiniPlacementInput& in) {
  double width = kMiniDefaultWidth, height = kMiniDefaultHeight;
  if (in.mini_outer) {
    const double s = usable(in.mini_scale);
    width = in.mini_outer->width / s;
    height = in.mini_outer->height / s;
  }
  if (!in.monitors || in.monitors->empty()) return std::nullopt;

  struct Choice {
    Frame frame;
    double scale;
  };
  std::vector<Choice> monitors;
  for (const auto& m : *in.monitors) {
    const double s = m.scale > 0 ? m.scale : 1.0;
    monitors.push_back({logical(m.frame, s), s});
  }

  // Points into the vector above, which must not grow from here on.
  const Choice* chosen = nullptr;
  if (in.cursor) {
    const double s = usable(in.primary_scale);
    const Point cursor{in.cursor->x / s, in.cursor->y / s};
    for (const auto& m : monitors)
      if (contains(m.frame, cursor)) { chosen = &m; break; }
  }
  if (!chosen) {
    const Point centre{in.icon.left + in.icon.width / 2, in.icon.top + in.icon.height / 2};
    for (const auto& m : monitors)
      if (contains(m.frame, {centre.x / m.scale, centre.y / m.scale})) { chosen = &m; break; }
  }
  if (!chosen) chosen = &monitors.front();

  const Frame& f = chosen->frame;
  const double s = chosen->scale;
  const double left_limit = f.left + 8;
  // The max keeps the limits in order, as std::clamp requires: on a monitor 300 wide at left 0, a
  // 380-wide window would give -88, so both limits become 8.
  const double right_limit = std::max(f.left + f.width - width - 8, f.left + 8);
  double x = in.icon.left / s + (in.icon.width / s) / 2 - width / 2;
  x = std::clamp(x, left_limit, right_limit);
  const double icon_top = in.icon.top / s;
  // At scale 1 on a 1080-high monitor with top 0, a 24-high icon at top 0 puts the window at y 28,
  // while one at 1056 puts a 528-high window at 524.
  const double y = icon_top - f.top > f.height / 2 ? icon_top - height - 4 : icon_top + in.icon.height / s + 4;
  return Point{x, y};
}

}  // namespace vudi
