#pragma once
// The two windows and the menu-bar icon: bringing `main` forward, hiding instead of
// closing, the small window's rounded look and where it opens under the icon.
#include <string_view>

#include "shell/shell.hpp"

namespace vudi {

inline constexpr double kMiniCornerRadius = 12.0;

// Hides `mini`, then shows, unminimises and focuses `main`. Never fails.
void show_main(shell::Shell& shell);
// Answers true when the default (closing) must be prevented. Closing `main` hides it while
// the desktop shows the status item; with no host for the item on the bus, closing `main`
// or pressing Ctrl+Q in it quits, since nothing else would be left to reach the app by.
bool handle_window_event(shell::Shell& shell, std::string_view label, shell::WindowEventKind kind);
// Whether a host for the status item is on the bus; logged when that changes. Until told,
// one is taken to be there.
void on_tray_host(shell::Shell& shell, bool present);
void apply_mini_window_look(shell::Shell& shell);
void on_tray_menu_event(shell::Shell& shell, std::string_view item_id);
void on_tray_icon_event(shell::Shell& shell, const shell::TrayIconEvent& event);

// The menu-bar status item as it is built by setup.
shell::TrayConfig tray_config();

}  // namespace vudi
