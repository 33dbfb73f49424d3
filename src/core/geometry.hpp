#pragma once
// Plain geometry of windows and monitors, shared by the platform layer and the host's
// placement rules.
namespace vudi::shell {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Frame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// A monitor in physical pixels with its own scale factor.
struct Monitor {
  Frame frame;
  Frame work_area;
  double scale = 1;
};

}  // namespace vudi::shell
