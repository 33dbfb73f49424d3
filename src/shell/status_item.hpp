#pragma once
// The menu-bar status item: a StatusNotifierItem of our own over D-Bus with its menu
// (com.canonical.dbusmenu). Our own rather than the indicator library's because the host
// must see a left click and where it happened; the desktop reports the click point, not
// the icon's rectangle.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/shell.hpp"

namespace vudi::shell {

class StatusItem {
 public:
  using MenuHandler = std::function<void(const std::string& item_id)>;
  using IconHandler = std::function<void(const TrayIconEvent&)>;
  using HostHandler = std::function<void(bool present)>;

  // Exports the item and its menu on the session bus and registers with the desktop's
  // watcher when there is one (and again whenever one appears). `on_host` hears whether a
  // watcher is there: soon after, and on every change. Answers an error text when the
  // item cannot be exported (no session bus).
  static Result<std::unique_ptr<StatusItem>> create(const TrayConfig& config, MenuHandler on_menu, IconHandler on_icon,
                                                    HostHandler on_host);
  ~StatusItem();

  struct State;

 private:
  explicit StatusItem(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// ARGB32 in network byte order, as StatusNotifierItem pixmaps are sent.
std::string rgba_to_network_argb(const std::vector<std::uint8_t>& rgba);

}  // namespace vudi::shell
