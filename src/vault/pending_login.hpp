#pragma once
// PENDING_LOGIN: the one first connection under way, behind a short blocking lock.
// The slot is the guard that keeps a second first connection from starting.
#include <cstdint>
#include <optional>
#include <string>

#include "cancel_signal.hpp"

namespace vudi::vault {

// Puts a new flow with its canceller and an empty address into the slot; nothing
// when a flow is there already. The number names the flow for its later calls.
std::optional<std::uint64_t> claim_pending_login(CancelSender canceller);
// Stores the flow's authorization address, when the slot still holds that flow.
void set_pending_address(std::uint64_t flow, const std::string& address);
// The address of the flow under way; nothing when none runs or it has no address yet.
std::optional<std::string> pending_address();
// Takes the canceller out (when still there) and fires it after the lock is let go.
void cancel_pending_login();
// Cancels the flow under way, if any, and waits until it has left the slot: its
// listener closed and its address gone.
void end_pending_login();
// Empties the slot when it still holds that flow.
void clear_pending_login(std::uint64_t flow);

// Clears its flow's slot when it goes out of scope, whichever way the flow ends.
class PendingLoginClaim {
 public:
  explicit PendingLoginClaim(std::uint64_t flow) : flow_(flow) {}
  PendingLoginClaim(const PendingLoginClaim&) = delete;
  PendingLoginClaim& operator=(const PendingLoginClaim&) = delete;
  ~PendingLoginClaim() { clear_pending_login(flow_); }
  std::uint64_t flow() const { return flow_; }

 private:
  std::uint64_t flow_;
};

}  // namespace vudi::vault
