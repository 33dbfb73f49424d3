#pragma once
// Flow tests against the fake Pellax over HTTPS, with the real Secret Service (run
// inside run-with-keyring.sh). The browser is played by the test: it opens the
// service's pages with the fake's CA and follows their redirect to the loopback.
#include "fake_pellax.hpp"
#include "flow_fixture.hpp"
#include "test_browser.hpp"

namespace vudi::testing {

struct ServiceFlowTest : FlowTest {
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Opens an https page of the fake and, when it redirects to the loopback, follows it:
  // the loopback's raw answer (or the visit's error or status when it went elsewhere).
  std::string browse(const std::string& address);
  // The last "tools/call" arguments the fake received for a tool.
  Json last_tool_arguments(const std::string& tool);
  std::optional<std::string> stored_secret();

  static FakePellax* fake;
  std::shared_ptr<vault::Keychain> secret_service;
};

}  // namespace vudi::testing
