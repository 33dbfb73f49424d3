#include "shell/app_handle_on_shell.hpp"

namespace vudi::shell {
namespace {

class ShellAppHandle final : public AppHandle {
 public:
  ShellAppHandle(Shell& shell, std::function<void(Shell&)> show_main) : shell_(shell), show_main_(std::move(show_main)) {}
  void emit_to(std::string_view label, std::string_view event, const Json& payload) override {
    shell_.emit_to(label, event, payload);
  }
  void emit_all(std::string_view event, const Json& payload) override { shell_.emit_all(event, payload); }
  void show_main() override {
    if (!show_main_) return;
    shell_.post([this] { show_main_(shell_); });
  }
  void focus_main() override {
    shell_.post([this] {
      shell_.show("main");
      shell_.unminimise("main");
      shell_.focus("main");
    });
  }
  void request_exit(int code) override { shell_.request_exit(code); }

 private:
  Shell& shell_;
  std::function<void(Shell&)> show_main_;
};

}  // namespace

std::shared_ptr<AppHandle> make_app_handle(Shell& shell, std::function<void(Shell&)> show_main) {
  return std::make_shared<ShellAppHandle>(shell, std::move(show_main));
}

}  // namespace vudi::shell
