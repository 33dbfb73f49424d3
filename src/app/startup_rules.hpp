#pragma once
// Small decisions of start-up, kept apart from the desktop so they can be tested.
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry.hpp"

namespace vudi {

// The window's address with its query replaced by "selftest=1" alone; nothing when the
// address cannot be read.
std::optional<std::string> with_selftest_query(std::string_view address);

// The main window opens maximised when its outer frame does not fit the monitor's
// work area in either direction (both in physical pixels).
bool should_maximise(shell::Size outer, shell::Frame work_area);

}  // namespace vudi
