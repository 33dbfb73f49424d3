#pragma once
// A script injected at document start in tests only: the page's clock (Date and its timers)
// runs `pace` times faster than real time, so that a test of the whole application sees in
// seconds what the page does over minutes. Frames keep their real time.
#include <string>

namespace vudi::shell {

std::string time_pace_script(int pace);

}  // namespace vudi::shell
