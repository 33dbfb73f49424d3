#pragma once
// An application handle for tests: records every event and window call, in order,
// and lets a test wait for an event to arrive.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/app_handle.hpp"

namespace vudi::testing {

struct RecordedCall {
  std::string what;     // "emit_to", "emit_all", "show_main", "focus_main"
  std::string target;   // the window label for emit_to
  std::string event;
  Json payload;
};

class RecordingAppHandle : public AppHandle {
 public:
  void emit_to(std::string_view window_label, std::string_view event, const Json& payload) override {
    record({"emit_to", std::string(window_label), std::string(event), payload});
  }
  void emit_all(std::string_view event, const Json& payload) override {
    record({"emit_all", "", std::string(event), payload});
  }
  void show_main() override { record({"show_main", "", "", nullptr}); }
  void focus_main() override { record({"focus_main", "", "", nullptr}); }
  void request_exit(int) override {}

  std::vector<RecordedCall> calls() {
    std::lock_guard guard(lock_);
    return calls_;
  }
  void clear() {
    std::lock_guard guard(lock_);
    calls_.clear();
  }
  // Waits until an event of that name was recorded; false when none came in time.
  bool wait_for_event(const std::string& event, std::chrono::milliseconds limit) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, limit, [&] {
      for (const auto& call : calls_)
        if (call.event == event) return true;
      return false;
    });
  }

 private:
  void record(RecordedCall call) {
    {
      std::lock_guard guard(lock_);
      calls_.push_back(std::move(call));
    }
    changed_.notify_all();
  }
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<RecordedCall> calls_;
};

}  // namespace vudi::testing
