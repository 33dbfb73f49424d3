#pragma once
// Shared set-up of the tests that run the service link against the fake Pellax and the
// real Secret Service (inside run-with-keyring.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fake_pellax.hpp"
#include "core/command.hpp"
#include "core/json.hpp"
#include "vault/conn.hpp"
#include "vault/keychain.hpp"
#include "core/result.hpp"

namespace vudi::testing {

// The service call that reads the connection, as the page sends it.
inline const Json kGetConnection = {{"tool", "get_connection"}, {"args", nullptr}, {"store", nullptr}};

// The real keychain, with switches that make reads or writes fail.
class SwitchableKeychain final : public vault::Keychain {
 public:
  explicit SwitchableKeychain(std::shared_ptr<vault::Keychain> real) : real_(std::move(real)) {}
  vudi::Result<std::vector<std::string>> read(const std::string& account) override;
  vudi::Result<vudi::Done> write(const std::string& account, const std::string& secret) override;
  vudi::Result<vudi::Done> remove(const std::string& account) override;

  std::atomic<int> failing_reads{0};
  std::atomic<bool> failing_writes{false};
  std::atomic<int> reads{0};
  vault::Keychain& real() { return *real_; }

 private:
  std::shared_ptr<vault::Keychain> real_;
};

class LinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Points the link at an origin (the fake's unless given).
  void configure(const std::string& origin);
  // A connection issued by the fake, stored in the keychain, with this access end.
  vault::Conn plant(std::uint64_t access_exp, const std::string& client_id = "");
  std::optional<vault::Conn> stored_record();
  std::optional<std::string> stored_text();
  std::string account() const;
  std::string log_text() const;
  int total_requests() const;

  static Result<Json> run(Result<Json> (*body)(const CommandArgs&), Json args = Json::object());

  static FakePellax* fake;
  std::string origin;
  std::uint64_t now = 0;
  std::shared_ptr<SwitchableKeychain> keychain;
  std::mutex opened_lock;
  std::vector<std::string> opened;
  std::optional<std::string> opener_error;
};

}  // namespace vudi::testing
