/*
 * Keeps one replaceable callback behind a mutex and runs it on request.
 */
#include "waiting_flows.hpp"

#include <mutex>

namespace vudi::vault {
namespace {

std::mutex ender_lock;
std::function<void()> ender;

}  // namespace

void set_waiting_flows_ender(std::function<void()> end) {
  std::lock_guard guard(ender_lock);
  ender = std::move(end);
}

void end_waiting_flows() {
  std::function<void()> end;
  {
    // Copied out so the callback runs without the lock held.
    std::lock_guard guard(ender_lock);
    end = ender;
  }
  if (end) end();
}

}  // namespace vudi::vault
