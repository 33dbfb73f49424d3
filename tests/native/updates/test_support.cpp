/*
 * Gives the update tests their surroundings: a temporary root folder, an application handle that
 * records events instead of sending them, log and file helpers, and an updater that follows a
 * script. The main function sets up the root, the environment and the handle before any test runs,
 * and the helpers rely on that order. Code under test then emits into the recorder and logs below
 * the temporary root, where tests read the results back. FakeUpdater counts its calls and answers
 * from what a test has queued or assigned.
 */
#include "test_support.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "core/lifecycle_log.hpp"

namespace vudi::testing {
using namespace vudi::updates;
namespace {
// Set by main before the tests run; fresh_folder would otherwise create its folders relative to
// the working directory.
std::filesystem::path temp_root;
}

// The lock lets code under test emit from a worker thread while the test thread takes the events.
void RecordingHandle::emit_to(std::string_view label, std::string_view event, const Json& payload) {
  std::lock_guard hold(lock_);
  emitted_.push_back({std::string(label), std::string(event), payload});
}

void RecordingHandle::emit_all(std::string_view event, const Json& payload) {
  std::lock_guard hold(lock_);
  // The label "*" lets a test tell an event sent to all windows from one sent to a named window.
  emitted_.push_back({"*", std::string(event), payload});
}

std::vector<Emitted> RecordingHandle::take() {
  std::lock_guard hold(lock_);
  // Hands over the events and leaves the list empty, so the next call returns only what was
  // emitted since.
  return std::exchange(emitted_, {});
}

RecordingHandle& recorder() {
  static auto handle = std::make_shared<RecordingHandle>();
  return *handle;
}

// Turns an emitted payload back into a status by comparing its state with the text of each known
// state. An unknown state text leaves the default state in place, and a missing one throws. A null
// total stays without a value, as if it were absent.
UpdateStatus status_from_json(const Json& payload) {
  UpdateStatus s;
  const std::string state = payload.at("state");
  for (auto candidate : {UpdateStatus::State::off, UpdateStatus::State::idle, UpdateStatus::State::checking,
                         UpdateStatus::State::current, UpdateStatus::State::available, UpdateStatus::State::downloading,
                         UpdateStatus::State::ready, UpdateStatus::State::failed, UpdateStatus::State::download_failed})
    if (update_state_text(candidate) == state) s.state = candidate;
  if (payload.contains("version")) s.version = payload.at("version");
  if (payload.contains("received")) s.received = payload.at("received");
  if (payload.contains("total") && !payload.at("total").is_null()) s.total = payload.at("total").get<std::uint64_t>();
  return s;
}

// Empties the recorder as it reads, so a second call does not see the same statuses again.
std::vector<UpdateStatus> emitted_statuses() {
  std::vector<UpdateStatus> out;
  for (const auto& e : recorder().take()) {
    EXPECT_EQ(e.label, "main");
    EXPECT_EQ(e.event, "vantor-update-status");
    out.push_back(status_from_json(e.payload));
  }
  return out;
}

std::vector<std::string> log_lines() {
  std::vector<std::string> lines;
  auto folder = lifecycle_log_folder();
  if (!folder) return lines;
  std::ifstream in(*folder / "lifecycle.log");
  std::string line;
  while (std::getline(in, line)) {
    const auto pid = line.find(" pid=");
    // The search starts one past the space that opens " pid=", so it finds the space after the
    // number. From "x pid=42 update: y" the part kept is "update: y"; a line without a pid is kept
    // whole.
    const auto message = pid == std::string::npos ? std::string::npos : line.find(' ', pid + 1);
    lines.push_back(message == std::string::npos ? line : line.substr(message + 1));
  }
  return lines;
}

void clear_log() {
  auto folder = lifecycle_log_folder();
  std::error_code ignored;
  if (folder) std::filesystem::remove(*folder / "lifecycle.log", ignored);
}

// The counter makes the names differ within a process, so two requests for "config" give separate
// folders and no test sees another's files.
std::filesystem::path fresh_folder(const std::string& name) {
  static int counter = 0;
  auto folder = temp_root / (name + "-" + std::to_string(++counter));
  std::filesystem::create_directories(folder);
  return folder;
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  // A command ended by a signal has no exit status and gives -1, which no normal exit can return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CheckAnswer FakeUpdater::check() {
  std::lock_guard hold(lock);
  ++check_calls;
  if (checks.empty()) return no_update();
  auto answer = checks.front();
  // The last answer stays in the queue and repeats. With an update and then no update queued, the
  // first check finds the update and later ones find none; an empty queue also answers no update.
  if (checks.size() > 1) checks.pop_front();
  return answer;
}

DownloadAnswer FakeUpdater::download(const UpdateRecord& update, const ChunkCallback& on_chunk) {
  std::function<DownloadAnswer(const UpdateRecord&, const ChunkCallback&)> script;
  {
    std::lock_guard hold(lock);
    ++download_calls;
    downloaded.push_back(update);
    // The script is copied under the lock and run after it is released. A script may then block or
    // call this updater again without a deadlock, and other threads can go on using it meanwhile.
    script = on_download;
  }
  if (script) return script(update, on_chunk);
  return Bytes{1, 2, 3};
}

Result<Done> FakeUpdater::install(const UpdateRecord& update, const Bytes&) {
  std::function<Result<Done>(const UpdateRecord&)> script;
  {
    std::lock_guard hold(lock);
    ++install_calls;
    script = on_install;
  }
  // Without a script the install succeeds at once.
  return script ? script(update) : Done{};
}

std::string FakeUpdater::restart() {
  std::lock_guard hold(lock);
  ++restart_calls;
  return "restart is not possible in a test";
}

UpdateRecord record_of(const std::string& version) {
  return {version, "https://127.0.0.1/app-" + version + ".tar.gz", "signature"};
}
CheckAnswer found(const std::string& version) { return {CheckAnswer::Kind::update, record_of(version), {}}; }
CheckAnswer no_update() { return {CheckAnswer::Kind::no_update, {}, {}}; }
CheckAnswer feed_failure() { return {CheckAnswer::Kind::failure, {}, "feed unreachable"}; }

}  // namespace vudi::testing

// Each test process gets its own log and configuration folders.
int main(int argc, char** argv) {
  // mkdtemp writes the real name over the six X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/vudi-updates-test-XXXXXX";
  const char* root = ::mkdtemp(pattern);
  if (!root) return 2;
  vudi::testing::temp_root = root;
  ::setenv("XDG_STATE_HOME", (std::string(root) + "/state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (std::string(root) + "/config").c_str(), 1);
  // The recorder is owned by its own static pointer, so this second one gets a deleter that does
  // nothing; a normal one would delete the object twice.
  vudi::set_app_handle(std::shared_ptr<vudi::AppHandle>(&vudi::testing::recorder(), [](vudi::AppHandle*) {}));
  ::testing::InitGoogleTest(&argc, argv);
  // The result is kept across the cleanup, and an error while removing the folder is ignored, so
  // neither changes the exit status.
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return result;
}
