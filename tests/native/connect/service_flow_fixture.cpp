/*
 * Runs one fake service for the whole suite and resets it before each test, so tests share its
 * origin and certificate but not its request log. The keychain account is derived from that
 * origin, which makes the stored item shared state too: it is removed both before and after a
 * test.
 */
#include "service_flow_fixture.hpp"

#include "vault/keychain.hpp"

namespace vudi::testing {

FakePellax* ServiceFlowTest::fake = nullptr;

void ServiceFlowTest::SetUpTestSuite() {
  recording_app();
  fake = new FakePellax();
}

void ServiceFlowTest::TearDownTestSuite() {
  delete fake;
  fake = nullptr;
}

void ServiceFlowTest::SetUp() {
  FlowTest::SetUp();
  fake->reset();
  secret_service = vault::secret_service_keychain(std::chrono::seconds(10));
  configure(fake->origin(), fake->ca_file(), secret_service);
  // An aborted earlier run may have left an item, which stored_secret would take for this test's
  // own.
  secret_service->remove(vault::keychain_account(fake->origin()));
}

void ServiceFlowTest::TearDown() {
  // No token, refresh token or code of the fake ever reaches the log.
  const auto log = lifecycle_log_text();
  for (const char* secret : {"acc_", "ref_", "code_"}) EXPECT_EQ(log.find(secret), std::string::npos) << log;
  if (secret_service) secret_service->remove(vault::keychain_account(fake->origin()));
  FlowTest::TearDown();
}

std::string ServiceFlowTest::browse(const std::string& address) {
  const auto visit = visit_https(address, fake->ca_file());
  if (!visit.error.empty()) return "(visit failed: " + visit.error + ")";
  if (visit.location.empty()) return "(no redirect: " + std::to_string(visit.status) + ")";
  return visit_loopback(visit.location);
}

// Later matches overwrite earlier ones, so the newest call wins; null means there was none. Bodies
// that do not parse are skipped, since parsing is told not to throw.
Json ServiceFlowTest::last_tool_arguments(const std::string& tool) {
  Json found = nullptr;
  const Json log = fake->log();  // kept: the loop reads into it
  for (const auto& request : log["requests"]) {
    if (request["path"] != "/mcp") continue;
    const Json body = Json::parse(request["body"].get<std::string>(), nullptr, false);
    if (body.is_object() && body["params"]["name"] == tool) found = body["params"]["arguments"];
  }
  return found;
}

std::optional<std::string> ServiceFlowTest::stored_secret() {
  auto read = secret_service->read(vault::keychain_account(fake->origin()));
  EXPECT_TRUE(read) << (read ? "" : read.error());
  if (!read || read->empty()) return std::nullopt;
  EXPECT_EQ(read->size(), 1u) << "one keychain item under the attributes";
  return read->front();
}

}  // namespace vudi::testing
