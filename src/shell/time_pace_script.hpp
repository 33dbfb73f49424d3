#pragma once
// A script injected at document start in tests only: the page's clock (Date, performance.now,
// timers and the frames' time) runs `pace` times faster than real time, so that a test of the
// whole application sees in seconds what the page does over minutes.
#include <string>

namespace vudi::shell {

std::string time_pace_script(int pace);

}  // namespace vudi::shell
