/*
 * Holds one shared handle behind a mutex; callers get their own reference, which keeps it alive
 * outside the lock.
 */
#include "core/app_handle.hpp"

#include <mutex>

namespace vudi {
namespace {
std::mutex slot_lock;
std::shared_ptr<AppHandle> slot;
}  // namespace

void set_app_handle(std::shared_ptr<AppHandle> handle) {
  std::lock_guard guard(slot_lock);
  if (!slot) slot = std::move(handle);
}

std::shared_ptr<AppHandle> app_handle() {
  std::lock_guard guard(slot_lock);
  return slot;
}

}  // namespace vudi
