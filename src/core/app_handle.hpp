#pragma once
// What code away from the main thread may ask of the running application: events to
// the page and bringing the main window forward. The shell implements it; every call
// is safe from any thread (work is posted to the main thread when needed).
#include <memory>
#include <string_view>

#include "core/json.hpp"

namespace vudi {

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Delivers an event to the web view of one window (by label); nothing happens
  // when that window or its listener is missing.
  virtual void emit_to(std::string_view window_label, std::string_view event, const Json& payload) = 0;
  // Delivers an event to every web view.
  virtual void emit_all(std::string_view event, const Json& payload) = 0;
  // Hides the small window, then shows, unminimises and focuses the main one.
  virtual void show_main() = 0;
  // Shows, unminimises and focuses the main window, each step best effort, and leaves
  // the small window as it is (a browser flow coming back). Shells override this; the
  // fallback brings main forward the way show_main does.
  virtual void focus_main() { show_main(); }
  // Asks the application to end with this exit code (the exit events run as usual).
  virtual void request_exit(int code) = 0;
  // Gives up the single-instance guard so that a process started next (the restart into
  // an installed update) runs as the first copy. Blocks until it is released.
  virtual void release_single_instance() {}
};

// The process-wide handle: set once by start-up, read from any thread afterwards.
// A second set keeps the first value. Empty until start-up has run.
void set_app_handle(std::shared_ptr<AppHandle> handle);
std::shared_ptr<AppHandle> app_handle();

}  // namespace vudi
