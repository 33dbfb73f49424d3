#pragma once
// `Updates`: the one process-wide update state, and what it needs from outside.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "guarded.hpp"
#include "update_prefs.hpp"
#include "update_status.hpp"
#include "updater.hpp"

namespace vudi::updates {

inline constexpr std::chrono::seconds UPDATE_CHECK_INTERVAL{21600};
inline constexpr std::chrono::milliseconds PROGRESS_INTERVAL{250};

// The downloaded update waiting to be installed. While an install runs the update is
// out of the slot but still counts as held, so no check or download starts it again,
// and quitting waits for that install to end.
class HeldUpdate {
 public:
  enum class Taken { update, empty, broken };

  void put(ReadyUpdate update);  // skipped when the slot is broken
  // The version held or being installed.
  std::optional<std::string> version() const;
  // Takes the update and marks it as installing (restart_app).
  Taken take_for_install(std::optional<ReadyUpdate>& out);
  // Waits for a running install to end, then takes the update the same way (quitting).
  Taken take_after_installs(std::optional<ReadyUpdate>& out);
  // Ends an install; a failed one hands its update back.
  void install_ended(std::optional<ReadyUpdate> back);
  // The application was asked to exit: an install that finishes from now on does not
  // restart it.
  void exit_requested();
  // Whether a finished install may restart the application (no exit was asked for).
  bool restart_allowed() const;
  // What a task that failed inside the slot leaves behind.
  void mark_broken();

 private:
  Taken take_locked(std::optional<ReadyUpdate>& out);

  mutable std::mutex lock_;
  std::condition_variable install_over_;
  std::optional<ReadyUpdate> held_;
  std::optional<std::string> installing_;
  bool broken_ = false;
  bool exiting_ = false;
};

// What the update machinery takes from its surroundings; tests supply their own.
struct UpdateServices {
  bool configured = false;  // updater_configured, and the program in a folder of its own
  std::string off_reason;   // why updating is off although the updater is configured
  UpdaterFactory make_updater;
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
  std::function<std::optional<std::filesystem::path>()> prefs_path = default_update_prefs_path;
  std::chrono::steady_clock::duration check_interval = UPDATE_CHECK_INTERVAL;
  // Lets go of the single-instance guard just before the new version is started.
  std::function<void()> before_restart;
};

struct Updates {
  Updates() = default;
  // Stops the background loop and waits for it to end, so no pass runs on a state that
  // is gone.
  ~Updates();
  Updates(const Updates&) = delete;
  Updates& operator=(const Updates&) = delete;

  Guarded<std::optional<UpdateStatus>> status;
  Guarded<std::optional<FoundUpdate>> found;
  Guarded<Prefs> prefs;
  WakeSignal wake;
  std::mutex busy;  // held for the whole of one check or one download
  HeldUpdate ready;

  UpdateServices services;
  std::atomic<bool> loop_started{false};
  // Ends the background loop and any transfer in flight when the application quits.
  std::stop_source quitting;
  TaskTickets loop_running;
};

// The process-wide value, configured from the build settings on first use.
Updates& process_updates();

}  // namespace vudi::updates
