#pragma once
// The page's notifications, handed by the host to the desktop's notification daemon
// (org.freedesktop.Notifications) with one call that waits as long as D-Bus does. WebKit's
// own sender first asks the daemon for its capabilities with a short time-out and sends
// nothing when a busy daemon answers late.
#include <gio/gio.h>

#include <memory>
#include <string>

namespace vudi::shell {

struct DesktopNotification {
  std::string app_name;       // the product's name
  std::string desktop_entry;  // the application identifier, which names the desktop entry
  std::string title;
  std::string body;
};

// The arguments of the daemon's Notify call (a floating GVariant): a new notification, no
// icon, no actions, the desktop entry as a hint, the daemon's own display time.
GVariant* notify_call_arguments(const DesktopNotification& notification);

// A notification handed to the daemon, which the page may withdraw later.
class SentNotification {
 public:
  virtual ~SentNotification() = default;
  // Asks the daemon to close it (at once, or as soon as the daemon has said its number).
  virtual void withdraw() = 0;
};

// Sends it without waiting for the answer; a daemon that is missing or fails loses it.
std::shared_ptr<SentNotification> send_desktop_notification(GDBusConnection* bus,
                                                            const DesktopNotification& notification);

}  // namespace vudi::shell
