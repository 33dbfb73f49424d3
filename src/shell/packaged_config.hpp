#pragma once
// The packaged configuration: identity, the two windows, the page's content policy, the
// updater entry and the page's permissions. Fixed when the program is built; nothing of
// it is read from disk.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vudi::shell {

struct WindowConfig {
  std::string label;
  std::string url;  // relative to the page's root
  std::string title;
  int width = 800;
  int height = 600;
  std::optional<int> min_width;
  std::optional<int> min_height;
  bool center = false;
  bool resizable = true;
  bool visible = true;
  bool decorations = true;
  bool transparent = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
  double corner_radius = 0;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // empty entries dropped
  std::string pubkey;
};

struct PagePermissions {
  std::vector<std::string> windows;           // labels whose page gets the bridge
  std::vector<std::string> page_may_emit;     // events one page may send to the windows
  bool window_dragging = false;
  bool notifications = false;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
  std::vector<WindowConfig> windows;
  std::string csp;  // one header value, directives in their packaged order
  UpdaterConfig updater;
  PagePermissions permissions;
};

// Reads a configuration text; throws std::runtime_error with a description when a
// field is missing or of the wrong type.
AppConfig parse_app_config(std::string_view json_text);

// The packaged configuration text compiled into the program.
std::string_view packaged_config_text();

// The packaged context, built once at start (on a thread of its own; see run()).
AppConfig generated_context();

}  // namespace vudi::shell
