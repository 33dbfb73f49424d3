#pragma once
// The application handle (lib/app_handle.hpp) on the platform layer: every call is
// safe from any thread; window work is posted to the main loop.
#include <functional>
#include <memory>

#include "lib/app_handle.hpp"
#include "shell/shell.hpp"

namespace vudi::shell {

std::shared_ptr<AppHandle> make_app_handle(Shell& shell, std::function<void(Shell&)> show_main);

}  // namespace vudi::shell
