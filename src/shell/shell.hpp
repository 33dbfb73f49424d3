#pragma once
// The platform layer as the rest of the host sees it: windows by label, monitors, the
// cursor, the menu-bar status item, events to the pages and the run events. Nothing here
// names GTK, so the host's logic can be driven by a fake in tests and a second backend
// can stand beside the Linux one. Every window operation answers nothing (or an empty
// optional) when the window is missing or the platform fails; none of them throws.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/app_handle.hpp"
#include "core/json.hpp"
#include "core/result.hpp"
#include "core/geometry.hpp"
#include "shell/packaged_config.hpp"

namespace vudi::shell {

// Run events, as the desktop reports them to the running copy.
struct OpenedEvent {
  std::vector<std::string> addresses;
};
struct ReopenEvent {};
struct ExitRequestedEvent {
  std::optional<int> code;  // nothing: the system asked
};
struct ExitEvent {};
using RunEvent = std::variant<OpenedEvent, ReopenEvent, ExitRequestedEvent, ExitEvent>;

// quit_shortcut: Ctrl+Q pressed in the window.
enum class WindowEventKind { close_requested, focus_lost, quit_shortcut, other };

enum class TrayIconEventKind { click, double_click, enter, move, leave };
enum class MouseButton { left, right, middle };
enum class ButtonState { up, down };
struct TrayIconEvent {
  TrayIconEventKind kind = TrayIconEventKind::click;
  MouseButton button = MouseButton::left;
  ButtonState state = ButtonState::up;
  Frame icon;  // physical pixels; the desktop reports only the click point (width and height 0)
};

struct TrayMenuItem {
  std::string id;
  std::string text;
};

struct TrayConfig {
  std::string id;
  std::string tooltip;
  std::vector<std::uint8_t> rgba;  // width * height * 4, shown as a template image
  int width = 0;
  int height = 0;
  std::vector<TrayMenuItem> items;
  bool menu_on_left_click = false;
};

class Shell {
 public:
  virtual ~Shell() = default;

  virtual bool window_exists(std::string_view label) = 0;
  virtual void show(std::string_view label) = 0;
  virtual void hide(std::string_view label) = 0;
  virtual void unminimise(std::string_view label) = 0;
  virtual void focus(std::string_view label) = 0;
  virtual void maximise(std::string_view label) = 0;
  virtual std::optional<bool> is_visible(std::string_view label) = 0;
  virtual std::optional<Size> outer_size(std::string_view label) = 0;  // physical pixels
  virtual std::optional<double> scale_factor(std::string_view label) = 0;
  virtual std::optional<Monitor> current_monitor(std::string_view label) = 0;
  virtual std::optional<Monitor> primary_monitor() = 0;
  virtual std::optional<std::vector<Monitor>> monitors() = 0;
  virtual std::optional<Point> cursor_position() = 0;  // physical pixels
  virtual void move_to(std::string_view label, Point logical) = 0;
  virtual std::optional<std::string> current_url(std::string_view label) = 0;
  virtual void navigate(std::string_view label, const std::string& url) = 0;
  // The small window's rounded card: a transparent window whose page draws the card,
  // clipped to the radius where the desktop has no compositor.
  virtual void apply_rounded_look(std::string_view label, double radius) = 0;

  // Safe from any thread.
  virtual void emit_to(std::string_view label, std::string_view event, const Json& payload) = 0;
  virtual void emit_all(std::string_view event, const Json& payload) = 0;
  virtual void request_exit(int code) = 0;
  virtual void post(std::function<void()> work) = 0;
  // Gives up the single-instance guard so that a process started next (the restart into
  // an installed update) runs as the first copy. Blocks until the bus has released it.
  virtual void release_single_instance() {}
  // The application handle on this shell, for code away from the main thread; it stops
  // reaching the shell when the shell ends. `show_main` runs on the main thread.
  virtual std::shared_ptr<AppHandle> make_app_handle(std::function<void(Shell&)> show_main) = 0;

  // Builds the menu-bar status item.
  virtual Result<Done> build_tray(const TrayConfig& config) = 0;
};

// The host's handlers, all called on the main thread.
struct ShellHooks {
  // Runs once after both windows exist; an error text stops start-up.
  std::function<Result<Done>(Shell&)> setup;
  std::function<void(Shell&, const RunEvent&)> on_run_event;
  std::function<void(Shell&, const std::vector<std::string>& args, const std::string& cwd)> on_second_instance;
  // Answers true to prevent the default (a close request).
  std::function<bool(Shell&, std::string_view label, WindowEventKind)> handle_window_event;
  std::function<void(Shell&, std::string_view item_id)> on_tray_menu_event;
  std::function<void(Shell&, const TrayIconEvent&)> on_tray_icon_event;
  // Whether a host for the menu-bar status item (the desktop's panel) is on the bus: told
  // once the status item is built, and again whenever one appears or goes.
  std::function<void(Shell&, bool present)> on_tray_host;
  // In a test of the whole application: how many times faster than real time the pages'
  // clocks run. Unset in every ordinary run.
  std::optional<int> page_time_pace;
};

// Builds the application on the desktop and runs its event loop. Answers the exit code
// (the code of the exit request), or why the application could not be built. A second
// launch hands its arguments to the running copy and answers 0 without opening a window.
Result<int> run_shell(int argc, char** argv, const AppConfig& config, ShellHooks hooks);

}  // namespace vudi::shell
