#pragma once
// The small synchronisation pieces of the update state.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace vudi::updates {

// A value behind its own short-held lock. A task that throws while holding it leaves
// the slot broken: readers then get nothing and writers are skipped.
template <class T>
class Guarded {
 public:
  explicit Guarded(T initial = T{}) : value_(std::move(initial)) {}

  std::optional<T> get() const {
    std::lock_guard hold(lock_);
    if (broken_) return std::nullopt;
    return value_;
  }

  // Runs fn(value) under the lock; answers false when the slot is broken.
  template <class Fn>
  bool update(Fn&& fn) {
    std::lock_guard hold(lock_);
    if (broken_) return false;
    try {
      fn(value_);
    } catch (...) {
      broken_ = true;
      throw;
    }
    return true;
  }

  bool set(T value) {
    return update([&](T& slot) { slot = std::move(value); });
  }

  bool broken() const {
    std::lock_guard hold(lock_);
    return broken_;
  }

 private:
  mutable std::mutex lock_;
  T value_;
  bool broken_ = false;
};

// A wake-up for one waiter. A signal given while nobody waits is kept (one at most) and
// ends the next wait at once.
class WakeSignal {
 public:
  void give() {
    {
      std::lock_guard hold(lock_);
      pending_ = true;
    }
    changed_.notify_all();
  }

  // Waits for the signal, the time-out or a stop request; answers whether the signal ended it.
  bool wait_for(std::chrono::steady_clock::duration timeout, std::stop_token stop) {
    std::unique_lock hold(lock_);
    const bool signalled = changed_.wait_for(hold, stop, timeout, [&] { return pending_; });
    pending_ = false;
    return signalled;
  }

 private:
  std::mutex lock_;
  std::condition_variable_any changed_;
  bool pending_ = false;
};

// The tasks still running on the state of their owner, for the owner to wait on before
// that state goes away. A task holds its ticket from being queued until its body is
// destroyed, so a task dropped unrun by a pool that is shutting down counts as over too.
class TaskTickets {
 public:
  TaskTickets() = default;
  TaskTickets(const TaskTickets&) = delete;
  TaskTickets& operator=(const TaskTickets&) = delete;

  std::shared_ptr<void> issue() {
    {
      std::lock_guard hold(lock_);
      ++running_;
    }
    return std::shared_ptr<void>(nullptr, [this](void*) { hand_back(); });
  }

  void wait_until_all_over() {
    std::unique_lock hold(lock_);
    all_over_.wait(hold, [&] { return running_ == 0; });
  }

 private:
  // Notifies under the lock: the waiter may destroy this object as soon as it sees zero.
  void hand_back() {
    std::lock_guard hold(lock_);
    --running_;
    all_over_.notify_all();
  }

  std::mutex lock_;
  std::condition_variable all_over_;
  int running_ = 0;
};

}  // namespace vudi::updates
