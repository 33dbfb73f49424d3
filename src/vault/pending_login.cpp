/*
 * Keeps the single slot for a login in progress and lets other threads read its address, cancel it
 * or wait for its end. A flow claims the slot, stores its address and clears the slot when it
 * ends. The flow number keeps a late call of an ended flow from touching its successor. All shared
 * state is guarded by pending_lock, and cancellers are fired outside it.
 */
#include "pending_login.hpp"

#include <condition_variable>
#include <mutex>

namespace vudi::vault {
namespace {

struct PendingLogin {
  std::uint64_t flow;
  std::optional<CancelSender> canceller;  // gone once a cancel took it
  std::string address;                    // empty until the flow built it
};

std::mutex pending_lock;
std::condition_variable flow_left;  // the slot was emptied
std::optional<PendingLogin> PENDING_LOGIN;
std::uint64_t last_flow = 0;

}  // namespace

std::optional<std::uint64_t> claim_pending_login(CancelSender canceller) {
  std::lock_guard guard(pending_lock);
  if (PENDING_LOGIN) return std::nullopt;  // the canceller is dropped with nothing waiting on it
  // Numbers start at 1 and are not reused when the slot is emptied.
  PENDING_LOGIN = PendingLogin{++last_flow, std::move(canceller), {}};
  return PENDING_LOGIN->flow;
}

void set_pending_address(std::uint64_t flow, const std::string& address) {
  std::lock_guard guard(pending_lock);
  if (PENDING_LOGIN && PENDING_LOGIN->flow == flow) PENDING_LOGIN->address = address;
}

std::optional<std::string> pending_address() {
  std::lock_guard guard(pending_lock);
  if (!PENDING_LOGIN || PENDING_LOGIN->address.empty()) return std::nullopt;
  return PENDING_LOGIN->address;
}

void cancel_pending_login() {
  std::optional<CancelSender> taken;
  {
    std::lock_guard guard(pending_lock);
    // Taking the canceller out means a second cancel finds none, so it fires at most once. The
    // slot itself stays taken until the flow clears it.
    if (PENDING_LOGIN && PENDING_LOGIN->canceller) taken = std::exchange(PENDING_LOGIN->canceller, std::nullopt);
  }
  if (taken) taken->fire();
}

void end_pending_login() {
  std::optional<CancelSender> taken;
  std::uint64_t flow = 0;
  {
    std::lock_guard guard(pending_lock);
    if (!PENDING_LOGIN) return;
    flow = PENDING_LOGIN->flow;
    if (PENDING_LOGIN->canceller) taken = std::exchange(PENDING_LOGIN->canceller, std::nullopt);
  }
  if (taken) taken->fire();
  std::unique_lock guard(pending_lock);
  // Also ends when a newer flow has taken the slot in the meantime. The flow's own thread must not
  // call this, as it would wait for itself.
  flow_left.wait(guard, [&] { return !PENDING_LOGIN || PENDING_LOGIN->flow != flow; });
}

void clear_pending_login(std::uint64_t flow) {
  {
    // Declared before the guard, so the old entry is destroyed after the lock is released.
    std::optional<PendingLogin> dropped;
    std::lock_guard guard(pending_lock);
    if (PENDING_LOGIN && PENDING_LOGIN->flow == flow) dropped = std::exchange(PENDING_LOGIN, std::nullopt);
  }
  flow_left.notify_all();
}

}  // namespace vudi::vault
