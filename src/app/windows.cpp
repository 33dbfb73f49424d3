/*
 * Turns window, menu and status-item events into shell calls on the windows `main` and `mini`. One
 * main-thread flag, kept up to date by on_tray_host, decides whether closing `main` hides it or
 * ends the application. A left click on the icon brings a visible `main` forward; otherwise it
 * toggles `mini`, which is placed before it is shown.
 */
#include "app/windows.hpp"

#include "core/lifecycle_log.hpp"
#include "app/mini_placement.hpp"
#include "app/tray_icon.hpp"

namespace vudi {
namespace {

// Main-thread state: whether the desktop has a host for the status item.
bool tray_host_present = true;

void quit(shell::Shell& shell, std::string_view why) {
  lifecycle_log(why);
  shell.request_exit(0);
}

}  // namespace

void on_tray_host(shell::Shell&, bool present) {
  // The flag starts as true, so a first report that a host is present logs nothing.
  if (present == tray_host_present) return;
  tray_host_present = present;
  lifecycle_log(present ? "a status-item host appeared: closing the main window hides it again"
                        : "no status-item host on the bus: closing the main window or Ctrl+Q quits");
}

void show_main(shell::Shell& shell) {
  if (shell.window_exists("mini")) shell.hide("mini");
  if (shell.window_exists("main")) {
    shell.show("main");
    shell.unminimise("main");
    shell.focus("main");
  }
}

bool handle_window_event(shell::Shell& shell, std::string_view label, shell::WindowEventKind kind) {
  if (label == "main" && kind == shell::WindowEventKind::close_requested) {
    if (tray_host_present) shell.hide("main");
    else quit(shell, "main window closed with no status-item host: quitting");
    return true;
  }
  if (label == "main" && kind == shell::WindowEventKind::quit_shortcut) {
    // With a host present the shortcut is left to its default.
    if (tray_host_present) return false;
    quit(shell, "Ctrl+Q in the main window with no status-item host: quitting");
    return true;
  }
  // Falls through to false: hiding `mini` does not stop the default.
  if (label == "mini" && kind == shell::WindowEventKind::focus_lost) shell.hide("mini");
  return false;
}

void apply_mini_window_look(shell::Shell& shell) {
  if (shell.window_exists("mini")) shell.apply_rounded_look("mini", kMiniCornerRadius);
}

void on_tray_menu_event(shell::Shell& shell, std::string_view item_id) {
  if (item_id == "open") {
    show_main(shell);
  } else if (item_id == "quit") {
    lifecycle_log("quit chosen from the menu-bar menu");
    shell.request_exit(0);
  }
}

void on_tray_icon_event(shell::Shell& shell, const shell::TrayIconEvent& event) {
  // Acts on the release alone, so one press and release toggles `mini` once, not twice.
  if (event.kind != shell::TrayIconEventKind::click || event.button != shell::MouseButton::left ||
      event.state != shell::ButtonState::up)
    return;
  // A visibility the shell cannot tell counts as hidden, here and for `mini` below.
  if (shell.window_exists("main") && shell.is_visible("main").value_or(false)) {
    show_main(shell);
    return;
  }
  if (!shell.window_exists("mini")) return;
  if (shell.is_visible("mini").value_or(false)) {
    shell.hide("mini");
    return;
  }
  MiniPlacementInput in;
  in.icon = event.icon;
  in.mini_outer = shell.outer_size("mini");
  in.mini_scale = shell.scale_factor("mini");
  in.monitors = shell.monitors();
  in.cursor = shell.cursor_position();
  if (auto primary = shell.primary_monitor()) in.primary_scale = primary->scale;
  // Without a computed place `mini` is still shown, just not moved.
  if (auto at = place_mini_window(in)) shell.move_to("mini", *at);
  shell.show("mini");
  apply_mini_window_look(shell);
  shell.focus("mini");
}

shell::TrayConfig tray_config() {
  shell::TrayConfig c;
  c.id = "vantor";
  c.tooltip = "Pellax Vudi";
  c.rgba = tray_icon_rgba();
  c.width = kTrayIconSize;
  c.height = kTrayIconSize;
  // These ids must match the ones on_tray_menu_event compares; an id it does not know does
  // nothing.
  c.items = {{"open", "Open Pellax Vudi"}, {"quit", "Quit"}};
  // Keeps the left click for on_tray_icon_event.
  c.menu_on_left_click = false;
  return c;
}

}  // namespace vudi
