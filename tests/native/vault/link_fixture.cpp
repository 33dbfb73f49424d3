#include "link_fixture.hpp"

#include <fstream>
#include <sstream>

#include "core/app_handle.hpp"
#include "core/lifecycle_log.hpp"
#include "vault/clock_and_entropy.hpp"
#include "vault/service_config.hpp"
#include "vault/vault.hpp"

namespace vudi::testing {
namespace {

// Lets the link write its log lines, as it does once the application has started.
class QuietHandle final : public AppHandle {
 public:
  void emit_to(std::string_view, std::string_view, const Json&) override {}
  void emit_all(std::string_view, const Json&) override {}
  void show_main() override {}
  void request_exit(int) override {}
};

std::string log_file() { return (*lifecycle_log_folder() / "lifecycle.log").string(); }

}  // namespace

// Static because GoogleTest makes a new fixture object for every test, while the server has to
// outlive them until the suite ends.
FakePellax* LinkTest::fake = nullptr;

// Failed reads are counted too. With failing_reads at 2, the first two calls fail and the third
// reaches the real keychain.
vudi::Result<std::vector<std::string>> SwitchableKeychain::read(const std::string& account) {
  ++reads;
  if (failing_reads > 0) {
    --failing_reads;
    return vudi::fail("failed: keychain: the keyring is locked");
  }
  return real_->read(account);
}

vudi::Result<vudi::Done> SwitchableKeychain::write(const std::string& account, const std::string& secret) {
  // Unlike failing_reads this stays on until the test clears it, and the stored item is left
  // untouched.
  if (failing_writes) return vudi::fail("failed: keychain: the keyring refused the item");
  return real_->write(account, secret);
}

vudi::Result<vudi::Done> SwitchableKeychain::remove(const std::string& account) { return real_->remove(account); }

void LinkTest::SetUpTestSuite() {
  set_app_handle(std::make_shared<QuietHandle>());
  fake = new FakePellax();
}

void LinkTest::TearDownTestSuite() {
  delete fake;
  fake = nullptr;
}

void LinkTest::SetUp() {
  fake->reset();
  // Must come before configure, which passes this wrapper to the link and clears the account
  // through it.
  keychain = std::make_shared<SwitchableKeychain>(vault::secret_service_keychain(std::chrono::seconds(10)));
  now = vault::now_secs();
  configure(fake->origin());
  // Removed last, so that the check in TearDown sees only lines written after set-up.
  std::remove(log_file().c_str());
}

void LinkTest::TearDown() {
  // Whatever a test did, no token or refresh token of the fake reached the log.
  const std::string log = log_text();
  // Searching for the prefixes finds any token, without a list of those issued during the test.
  EXPECT_EQ(log.find("acc_"), std::string::npos) << log;
  EXPECT_EQ(log.find("ref_"), std::string::npos) << log;
  EXPECT_EQ(log.find("code_"), std::string::npos) << log;
  keychain->real().remove(account());
}

void LinkTest::configure(const std::string& target) {
  // Set first, because account() is derived from origin and the removal below must hit the new
  // target's item.
  origin = target;
  vault::ServiceConfig config;
  config.base_address = target;
  config.extra_ca_file = fake->ca_file();
  config.keychain = keychain;
  // Reads now at every call, so a test that adds 3600 to it moves the link an hour ahead at once.
  config.clock = [this] { return now; };
  config.open_https = [this](const std::string& address) -> Result<Done> {
    std::lock_guard guard(opened_lock);
    // Recorded before the error is considered, so a refused opening shows up in opened as well.
    opened.push_back(address);
    if (opener_error) return fail(*opener_error);
    return Done{};
  };
  vault::configure_service(std::move(config));
  vault::forget_vault_for_tests();
  keychain->real().remove(account());
}

// The tokens are real ones of the server, but access_exp is the test's choice and is not sent to
// it. With now + 30 the record is due for renewal although its tokens were only just granted.
vault::Conn LinkTest::plant(std::uint64_t access_exp, const std::string& client_id) {
  Json tokens = fake->admin("grant", Json::object());
  vault::Conn conn{client_id.empty() ? vault::client_id_for(origin) : client_id, tokens["access_token"].get<std::string>(),
                   access_exp, tokens["refresh_token"].get<std::string>(), tokens["scope"].get<std::string>()};
  auto written = keychain->real().write(account(), vault::write_conn(conn));
  EXPECT_TRUE(written) << (written ? "" : written.error());
  vault::forget_vault_for_tests();
  return conn;
}

// No item gives nullopt without failing the test, while a failed read does both. More than one
// item fails the test, yet the first is still returned.
std::optional<std::string> LinkTest::stored_text() {
  auto read = keychain->real().read(account());
  EXPECT_TRUE(read);
  if (!read || read->empty()) return std::nullopt;
  EXPECT_EQ(read->size(), 1u) << "one keychain item under the attributes";
  return read->front();
}

// Also nullopt when an item exists but read_conn refuses its text; stored_text tells the two
// apart.
std::optional<vault::Conn> LinkTest::stored_record() {
  auto text = stored_text();
  return text ? vault::read_conn(*text) : std::nullopt;
}

std::string LinkTest::account() const { return vault::keychain_account(origin); }

std::string LinkTest::log_text() const {
  std::ifstream in(log_file());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Control requests are expected to be left out: the locked keyring test wants 0 here after plant
// has asked for a grant.
int LinkTest::total_requests() const { return static_cast<int>(fake->log()["requests"].size()); }

// Calls the command's function directly on the test's thread, with args as its argument object.
Result<Json> LinkTest::run(Result<Json> (*body)(const CommandArgs&), Json args) {
  CommandArgs given;
  given.object = std::move(args);
  return body(given);
}

}  // namespace vudi::testing
