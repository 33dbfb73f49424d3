#pragma once
// Shared pieces of the update tests: a recording application handle, the lifecycle log's
// lines, temporary folders and a scripted updater.
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/app_handle.hpp"
#include "updates/updater.hpp"
#include "updates/updates_state.hpp"

namespace vudi::testing {
using namespace vudi::updates;

struct Emitted {
  std::string label;
  std::string event;
  Json payload;
};

class RecordingHandle : public AppHandle {
 public:
  void emit_to(std::string_view label, std::string_view event, const Json& payload) override;
  void emit_all(std::string_view event, const Json& payload) override;
  void show_main() override {}
  void request_exit(int) override {}
  std::vector<Emitted> take();

 private:
  std::mutex lock_;
  std::vector<Emitted> emitted_;
};

// The handle every test in this process shares (the slot is set once).
RecordingHandle& recorder();

// An emitted status payload read back (the inverse of update_status_json).
UpdateStatus status_from_json(const Json& payload);
// The statuses emitted since the last call, each checked to go to `main` only.
std::vector<UpdateStatus> emitted_statuses();

// The lifecycle log's messages (without time and pid), and emptying it.
std::vector<std::string> log_lines();
void clear_log();

// A fresh folder under this process's temporary root.
std::filesystem::path fresh_folder(const std::string& name);

std::string read_text(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);

// Runs a shell command; answers its exit status.
int run(const std::string& command);

// A clock the test moves by hand.
struct ManualClock {
  std::chrono::steady_clock::time_point at{};
  void advance_to_ms(long ms) { at = std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(ms); }
};

// An updater whose answers the test scripts.
class FakeUpdater : public Updater {
 public:
  CheckAnswer check() override;
  DownloadAnswer download(const UpdateRecord& update, const ChunkCallback& on_chunk) override;
  Result<Done> install(const UpdateRecord& update, const Bytes& verified) override;
  std::string restart() override;

  std::mutex lock;
  std::deque<CheckAnswer> checks;  // when empty: no update
  std::function<DownloadAnswer(const UpdateRecord&, const ChunkCallback&)> on_download;
  std::function<Result<Done>(const UpdateRecord&)> on_install;
  // Counted on the updater's thread and read by the test while it runs.
  std::atomic<int> check_calls = 0, download_calls = 0, install_calls = 0, restart_calls = 0;
  std::vector<UpdateRecord> downloaded;
};

// The error of a result, or nothing when it holds a value: comparable in an expectation.
template <class T>
std::optional<std::string> error_of(const Result<T>& result) {
  if (result) return std::nullopt;
  return result.error();
}

UpdateRecord record_of(const std::string& version);
CheckAnswer found(const std::string& version);
CheckAnswer no_update();
CheckAnswer feed_failure();

}  // namespace vudi::testing
