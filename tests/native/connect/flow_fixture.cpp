#include "flow_fixture.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "vault/add_store_flow.hpp"
#include "vault/vault.hpp"

namespace vudi::testing {

vudi::Result<std::vector<std::string>> MemoryKeychain::read(const std::string& account) {
  std::lock_guard guard(lock_);
  if (fail_reads) return vudi::fail("failed: keychain: the test keychain is locked");
  auto it = items_.find(account);
  // An unknown account is a success with an empty list, which keeps "nothing stored" distinct from
  // the failure of a locked keychain.
  if (it == items_.end()) return std::vector<std::string>();
  return std::vector<std::string>{it->second};
}

vudi::Result<vudi::Done> MemoryKeychain::write(const std::string& account, const std::string& secret) {
  std::lock_guard guard(lock_);
  if (fail_writes) return vudi::fail("failed: keychain: the test keychain refused the item");
  items_[account] = secret;
  return vudi::Done{};
}

vudi::Result<vudi::Done> MemoryKeychain::remove(const std::string& account) {
  std::lock_guard guard(lock_);
  items_.erase(account);
  return vudi::Done{};
}

std::map<std::string, std::string> MemoryKeychain::items() {
  std::lock_guard guard(lock_);
  return items_;
}

vudi::Result<vudi::Done> BrowserOpener::open(const std::string& address) {
  std::lock_guard guard(lock_);
  // Counted before the failure check, so count() includes refused attempts, while next() hands out
  // just the accepted addresses.
  ++count_;
  if (fail_with) return vudi::fail(*fail_with);
  waiting_.push_back(address);
  arrived_.notify_all();
  return vudi::Done{};
}

std::optional<std::string> BrowserOpener::next(std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  // The predicate is tested before sleeping, so an address queued before this call is returned at
  // once and a spurious wakeup is ignored.
  if (!arrived_.wait_for(guard, limit, [&] { return !waiting_.empty(); })) return std::nullopt;
  auto address = waiting_.front();
  waiting_.pop_front();
  return address;
}

std::size_t BrowserOpener::count() {
  std::lock_guard guard(lock_);
  return count_;
}

RecordingAppHandle& recording_app() {
  static const std::shared_ptr<RecordingAppHandle> handle = [] {
    auto made = std::make_shared<RecordingAppHandle>();
    set_app_handle(made);
    return made;
  }();
  return *handle;
}

void FlowTest::configure(const std::string& base_address, const std::string& ca_file,
                         std::shared_ptr<vault::Keychain> chain) {
  vault::ServiceConfig config;
  config.base_address = base_address;
  config.extra_ca_file = ca_file;
  config.keychain = chain ? std::move(chain) : keychain;
  // Capturing a copy of the shared pointer keeps the opener alive for as long as the configuration
  // holds this callback, even after the fixture is gone.
  config.open_https = [opener = browser](const std::string& address) { return opener->open(address); };
  vault::configure_service(std::move(config));
  vault::forget_vault_for_tests();
}

void FlowTest::SetUp() {
  // Process id plus test name keeps test processes running side by side out of each other's
  // folders; the removal below covers a reused id.
  state_home = std::filesystem::temp_directory_path() /
               ("vudi-connect-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(state_home);
  ::setenv("XDG_STATE_HOME", state_home.c_str(), 1);
  vault::cancel_add_store_return();
  recording_app().clear();
  configure();
}

void FlowTest::TearDown() {
  vault::cancel_add_store_return();
  std::filesystem::remove_all(state_home);
}

std::string FlowTest::lifecycle_log_text() const {
  std::ifstream in(state_home / "io.brenvoll.kelvane" / "lifecycle.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<RecordedCall> FlowTest::events_named(const std::string& event) {
  std::vector<RecordedCall> found;
  for (auto& call : recording_app().calls())
    if (call.event == event) found.push_back(call);
  return found;
}

}  // namespace vudi::testing
