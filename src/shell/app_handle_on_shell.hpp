#pragma once
// The application handle (core/app_handle.hpp) on the platform layer. Every call is safe
// from any thread: window work is posted to the main loop. Once the shell detaches it
// (its event loop ended), a call writes one line on the standard error stream and does
// nothing else, so a worker finishing during exit never reaches a destroyed shell.
#include <functional>
#include <mutex>
#include <string_view>

#include "core/app_handle.hpp"
#include "shell/shell.hpp"

namespace vudi::shell {

class ShellAppHandle final : public AppHandle {
 public:
  ShellAppHandle(Shell& shell, std::function<void(Shell&)> show_main);

  void emit_to(std::string_view window_label, std::string_view event, const Json& payload) override;
  void emit_all(std::string_view event, const Json& payload) override;
  void show_main() override;
  void focus_main() override;
  void request_exit(int code) override;
  void release_single_instance() override;

  // Cuts the handle loose from its shell; waits for a call in progress to finish.
  void detach();

 private:
  template <class Call>
  void with_shell(std::string_view what, Call&& call);

  std::mutex lock_;
  Shell* shell_;
  std::function<void(Shell&)> show_main_;
};

}  // namespace vudi::shell
