#pragma once
// The commands the application answers itself: opening links, bringing the main window
// forward and the four self-test switches.
#include "core/command.hpp"

namespace vudi {
CommandTable app_commands();
}
