#pragma once
// The backend-independent half of the platform layer: the script bridge's routing (a
// page's message decoded, a command dispatched, the reply given exactly once on the main
// thread), delivery of events to web views by window label, the events a page may emit,
// and the application handle with its end. A backend (GTK here) derives from it and
// fills in a few hooks: how to queue work on its main loop, evaluate a script in one
// window's page, begin a window drag, and the window operations of Shell.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_handle.hpp"
#include "shell/bridge_message.hpp"
#include "shell/shell.hpp"

namespace vudi::shell {

// Queues work on the backend's main loop; safe from any thread, never runs it inline.
using MainLoopQueue = void (*)(std::function<void()> work);

// Gives the reply text of one bridge message to its page; called once, on the main thread.
using BridgeAnswer = std::function<void(const std::string& reply_text)>;

class ShellAppHandle;

class ShellBase : public Shell {
 public:
  ShellBase(BridgeRules rules, MainLoopQueue queue);
  // Retires too, but by then the backend's half is gone: a backend's own destructor
  // must call retire() first, or a late call could reach a half-destroyed shell.
  ~ShellBase() override;
  ShellBase(const ShellBase&) = delete;
  ShellBase& operator=(const ShellBase&) = delete;

  void emit_to(std::string_view label, std::string_view event, const Json& payload) final;
  void emit_all(std::string_view event, const Json& payload) final;
  // Always queued. Work still queued when the shell is retired is dropped unrun.
  void post(std::function<void()> work) final;

  // A message from the page of window `label` (main thread). `answer` is called exactly
  // once: at once for an emit, a drag or a refusal; for a command when it ends, through
  // the main loop, unless the shell has been retired by then.
  void handle_bridge_message(std::string_view label, std::string_view text, BridgeAnswer answer);

  // An application handle on this shell (see core/app_handle.hpp); `show_main` brings the
  // main window forward and runs on the main thread.
  std::shared_ptr<AppHandle> make_app_handle(std::function<void(Shell&)> show_main) final;

  // Ends the shell's availability to other threads (main thread, idempotent): every
  // application handle is cut loose, so a late call is a logged no-op, and queued work
  // and replies are dropped unrun. A backend calls it when its event loop has ended,
  // before it tears down anything.
  void retire();

 protected:
  // The labels of the windows whose page has the bridge (main thread).
  virtual std::vector<std::string> bridged_windows() = 0;
  // Runs kEventDeliveryCode in one window's page with the delivery's name and text as its
  // arguments (main thread).
  virtual void deliver_event(std::string_view label, const EventDelivery& delivery) = 0;
  // Lets the user move the window with the pointer (main thread).
  virtual void begin_drag(std::string_view label) = 0;

 private:
  struct Life;

  void deliver(std::optional<std::string> label, EventDelivery delivery);

  BridgeRules rules_;
  std::shared_ptr<Life> life_;
  std::mutex handles_lock_;
  std::vector<std::shared_ptr<ShellAppHandle>> handles_;
};

}  // namespace vudi::shell
