/*
 * Moves a downloaded update between waiting, installing and gone under one lock, and ties the
 * update state's end to its background loop. A take must be followed by install_ended, or
 * take_after_installs keeps waiting unless the slot breaks.
 */
#include "updates_state.hpp"

#include "feed_updater.hpp"

namespace vudi::updates {

void HeldUpdate::put(ReadyUpdate update) {
  std::lock_guard hold(lock_);
  if (!broken_) held_ = std::move(update);
}

std::optional<std::string> HeldUpdate::version() const {
  std::lock_guard hold(lock_);
  if (broken_) return std::nullopt;
  if (held_) return held_->record.version;
  return installing_;
}

HeldUpdate::Taken HeldUpdate::take_locked(std::optional<ReadyUpdate>& out) {
  if (broken_) return Taken::broken;
  if (!held_) return Taken::empty;
  out = std::move(held_);
  // A moved-from optional still counts as filled, so without the reset a second take would succeed
  // with an emptied update.
  held_.reset();
  installing_ = out->record.version;
  return Taken::update;
}

HeldUpdate::Taken HeldUpdate::take_for_install(std::optional<ReadyUpdate>& out) {
  std::lock_guard hold(lock_);
  return take_locked(out);
}

HeldUpdate::Taken HeldUpdate::take_after_installs(std::optional<ReadyUpdate>& out) {
  std::unique_lock hold(lock_);
  // A broken slot also ends the wait, since its install may never report back.
  install_over_.wait(hold, [&] { return !installing_ || broken_; });
  return take_locked(out);
}

void HeldUpdate::install_ended(std::optional<ReadyUpdate> back) {
  {
    std::lock_guard hold(lock_);
    installing_.reset();
    if (back && !broken_) held_ = std::move(back);
  }
  install_over_.notify_all();
}

void HeldUpdate::exit_requested() {
  std::lock_guard hold(lock_);
  exiting_ = true;
}

bool HeldUpdate::restart_allowed() const {
  std::lock_guard hold(lock_);
  return !exiting_;
}

void HeldUpdate::mark_broken() {
  {
    std::lock_guard hold(lock_);
    broken_ = true;
    held_.reset();
  }
  install_over_.notify_all();
}

Updates::~Updates() {
  // The stop request comes first; the wait would otherwise depend on a loop that nobody told to
  // end.
  quitting.request_stop();
  loop_running.wait_until_all_over();
}

Updates& process_updates() {
  static Updates* const process_updates = [] {
    auto* u = new Updates();  // lives for the process
    u->services = packaged_update_services();
    return u;
  }();
  return *process_updates;
}

}  // namespace vudi::updates
