/*
 * Fetches the application handle anew on each call and skips the focus without one.
 */
#include "focus_main_window.hpp"

#include "core/app_handle.hpp"

namespace vudi::vault {

void focus_main_window() {
  if (auto app = app_handle()) app->focus_main();
}

}  // namespace vudi::vault
