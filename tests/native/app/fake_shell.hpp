/*
 * Stands in for the platform layer with plain data: a test fills in windows, monitors and cursor,
 * runs host code against the object, then reads back what happened. Queries answer from those
 * fields and leave no trace, while requests such as show, move or emit append one formatted line
 * to calls, in order. Show, hide and navigate also update the window they name, so later queries
 * see the effect. Tests compare the lines as text, so their wording and spacing are part of the
 * contract.
 */
#pragma once
// A platform layer that records what the host asked of it, with windows and monitors
// the test sets up.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "shell/app_handle_on_shell.hpp"
#include "shell/shell.hpp"

struct FakeWindow {
  bool visible = false;
  std::string url;
  // Left empty, outer_size reports no size even though the window exists.
  std::optional<vudi::shell::Size> outer;
  double scale = 1;
};

class FakeShell : public vudi::shell::Shell {
 public:
  // A window exists exactly when its label has an entry. std::less<> lets find take a string_view
  // without building a string.
  std::map<std::string, FakeWindow, std::less<>> windows;
  std::vector<vudi::shell::Monitor> monitor_list;
  std::optional<vudi::shell::Monitor> current;
  std::optional<vudi::shell::Point> cursor;
  std::vector<std::string> calls;
  // When set, build_tray fails with this text.
  std::optional<std::string> tray_error;

  // Null for an unknown label. The pointer stays valid while other windows are added, until its
  // own entry is erased.
  FakeWindow* w(std::string_view label) {
    auto it = windows.find(label);
    return it == windows.end() ? nullptr : &it->second;
  }
  void note(std::string what) { calls.push_back(std::move(what)); }

  bool window_exists(std::string_view label) override { return w(label) != nullptr; }
  void show(std::string_view label) override {
    if (auto* x = w(label)) x->visible = true;
    // Noted even when no window has the label, so a request for a missing window still shows up in
    // calls.
    note(fmt::format("show {}", label));
  }
  void hide(std::string_view label) override {
    if (auto* x = w(label)) x->visible = false;
    note(fmt::format("hide {}", label));
  }
  void unminimise(std::string_view label) override { note(fmt::format("unminimise {}", label)); }
  void focus(std::string_view label) override { note(fmt::format("focus {}", label)); }
  void maximise(std::string_view label) override { note(fmt::format("maximise {}", label)); }
  // An unknown window gives no value, which differs from false for a hidden one.
  std::optional<bool> is_visible(std::string_view label) override {
    if (auto* x = w(label)) return x->visible;
    return std::nullopt;
  }
  std::optional<vudi::shell::Size> outer_size(std::string_view label) override {
    if (auto* x = w(label)) return x->outer;
    return std::nullopt;
  }
  std::optional<double> scale_factor(std::string_view label) override {
    if (auto* x = w(label)) return x->scale;
    return std::nullopt;
  }
  std::optional<vudi::shell::Monitor> current_monitor(std::string_view) override { return current; }
  // The first entry counts as primary, so the order of monitor_list matters.
  std::optional<vudi::shell::Monitor> primary_monitor() override {
    if (monitor_list.empty()) return std::nullopt;
    return monitor_list.front();
  }
  // An empty list comes back as an empty vector, not as a missing value.
  std::optional<std::vector<vudi::shell::Monitor>> monitors() override { return monitor_list; }
  std::optional<vudi::shell::Point> cursor_position() override { return cursor; }
  void move_to(std::string_view label, vudi::shell::Point p) override { note(fmt::format("move {} {} {}", label, p.x, p.y)); }
  std::optional<std::string> current_url(std::string_view label) override {
    if (auto* x = w(label)) return x->url;
    return std::nullopt;
  }
  void navigate(std::string_view label, const std::string& url) override {
    if (auto* x = w(label)) x->url = url;
    note(fmt::format("navigate {} {}", label, url));
  }
  void apply_rounded_look(std::string_view label, double radius) override { note(fmt::format("round {} {}", label, radius)); }
  void emit_to(std::string_view label, std::string_view event, const vudi::Json& payload) override {
    // dump() without an indent writes compact JSON on one line, for example {"a":1}.
    note(fmt::format("emit {} {} {}", label, event, payload.dump()));
  }
  void emit_all(std::string_view event, const vudi::Json& payload) override {
    note(fmt::format("emit * {} {}", event, payload.dump()));
  }
  // Only recorded: the test process carries on.
  void request_exit(int code) override { note(fmt::format("exit {}", code)); }
  // Runs the work at once: these tests look at what a handler does, not when.
  void post(std::function<void()> work) override { work(); }
  vudi::Result<vudi::Done> build_tray(const vudi::shell::TrayConfig& config) override {
    note(fmt::format("tray {} {}", config.id, config.items.size()));
    // Checked after the note, so a failed attempt is recorded too.
    if (tray_error) return vudi::fail(*tray_error);
    return vudi::Done{};
  }
  std::shared_ptr<vudi::AppHandle> make_app_handle(std::function<void(vudi::shell::Shell&)> show_main) override {
    return std::make_shared<vudi::shell::ShellAppHandle>(*this, std::move(show_main));
  }
};
