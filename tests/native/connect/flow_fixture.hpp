#pragma once
// What the flow tests share: a service configuration per test (origin, keychain,
// a browser opener that records the pages it was asked to open), the recording
// application handle, and a private lifecycle-log folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "recording_app_handle.hpp"
#include "vault/keychain.hpp"
#include "vault/service_config.hpp"

namespace vudi::testing {

// The keychain kept in memory, with switches that make reads or writes fail.
class MemoryKeychain : public vault::Keychain {
 public:
  vudi::Result<std::vector<std::string>> read(const std::string& account) override;
  vudi::Result<vudi::Done> write(const std::string& account, const std::string& secret) override;
  vudi::Result<vudi::Done> remove(const std::string& account) override;
  std::map<std::string, std::string> items();
  std::atomic<bool> fail_reads{false};
  std::atomic<bool> fail_writes{false};

 private:
  std::mutex lock_;
  std::map<std::string, std::string> items_;
};

// Records what the flow asked the browser to open; can be told to fail.
class BrowserOpener {
 public:
  vudi::Result<vudi::Done> open(const std::string& address);
  std::optional<std::string> next(std::chrono::milliseconds limit = std::chrono::seconds(20));
  std::size_t count();
  std::optional<std::string> fail_with;

 private:
  std::mutex lock_;
  std::condition_variable arrived_;
  std::deque<std::string> waiting_;
  std::size_t count_ = 0;
};

// The handle is process-wide and can be set once, so all tests share one.
RecordingAppHandle& recording_app();

struct FlowTest : ::testing::Test {
  std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
  std::shared_ptr<BrowserOpener> browser = std::make_shared<BrowserOpener>();
  std::filesystem::path state_home;

  // Points the link at `base_address` (by default a loopback port where nothing listens).
  void configure(const std::string& base_address = "https://127.0.0.1:1", const std::string& ca_file = {},
                 std::shared_ptr<vault::Keychain> chain = nullptr);
  void SetUp() override;
  void TearDown() override;
  std::string lifecycle_log_text() const;
  // The events recorded so far, by name, in order.
  std::vector<RecordedCall> events_named(const std::string& event);
};

}  // namespace vudi::testing
