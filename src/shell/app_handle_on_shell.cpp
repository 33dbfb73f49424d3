/*
 * Passes calls from any thread on to the shell for as long as it is attached. The forwarding
 * methods go through with_shell, which checks the pointer under the same lock that detach takes to
 * clear it. The two window methods only post a closure there, so the window work itself is not
 * done inside that call.
 */
#include "shell/app_handle_on_shell.hpp"

#include <cstdio>

namespace vudi::shell {

// Keeps only the shell's address, so detach must be called before the shell is destroyed.
ShellAppHandle::ShellAppHandle(Shell& shell, std::function<void(Shell&)> show_main)
    : shell_(&shell), show_main_(std::move(show_main)) {}

template <class Call>
void ShellAppHandle::with_shell(std::string_view what, Call&& call) {
  // The lock is held through the call (each only queues work, or releases a bus name),
  // so detach cannot finish while a call still uses the shell.
  std::lock_guard guard(lock_);
  if (!shell_) {
    // A string_view need not end in a zero byte, so its length is given as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "pellax-vudi: %.*s came after the application's shell ended; ignored\n",
                 static_cast<int>(what.size()), what.data());
    return;
  }
  call(*shell_);
}

void ShellAppHandle::emit_to(std::string_view window_label, std::string_view event, const Json& payload) {
  with_shell("an event to a window", [&](Shell& shell) { shell.emit_to(window_label, event, payload); });
}

void ShellAppHandle::emit_all(std::string_view event, const Json& payload) {
  with_shell("an event to every window", [&](Shell& shell) { shell.emit_all(event, payload); });
}

void ShellAppHandle::show_main() {
  with_shell("showing the main window", [&](Shell& shell) {
    // The closure takes its own copy of the function, so the posted work does not touch this
    // handle. An empty function posts nothing.
    if (show_main_) shell.post([&shell, show = show_main_] { show(shell); });
  });
}

void ShellAppHandle::focus_main() {
  with_shell("focusing the main window", [](Shell& shell) {
    shell.post([&shell] {
      // Focus comes last, once the window is shown and no longer minimised.
      shell.show("main");
      shell.unminimise("main");
      shell.focus("main");
    });
  });
}

void ShellAppHandle::request_exit(int code) {
  with_shell("an exit request", [code](Shell& shell) { shell.request_exit(code); });
}

void ShellAppHandle::release_single_instance() {
  with_shell("releasing the single-instance guard", [](Shell& shell) { shell.release_single_instance(); });
}

void ShellAppHandle::detach() {
  // The mutex is not recursive, so detach must not be called from inside a with_shell call on the
  // same thread.
  std::lock_guard guard(lock_);
  shell_ = nullptr;
}

}  // namespace vudi::shell
