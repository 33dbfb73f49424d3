/*
 * Covers the update status as text, as JSON and as an event, then the test for whether updating is
 * configured, and last the ordering of versions. The publishing tests watch three effects of one
 * call: the log line, the stored status and the event sent to the window. The recorder and the log
 * are shared by the whole process, so those tests empty both before they publish. The remaining
 * tests are tables of inputs with the expected answers.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "updates/feed_updater.hpp"
#include "updates/semver.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"
#include "updates/update_status.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;

TEST(UpdateStatusJson, EveryStateInItsCompactForm) {
  // An unknown total is written as null and not left out. The received count 18446744073709551615
  // is the largest 64-bit unsigned value; going through a signed or floating-point number would
  // change it.
  const std::pair<UpdateStatus, const char*> cases[] = {
      {UpdateStatus::off(), R"({"state":"off"})"},
      {UpdateStatus::idle(), R"({"state":"idle"})"},
      {UpdateStatus::checking(), R"({"state":"checking"})"},
      {UpdateStatus::current(), R"({"state":"current"})"},
      {UpdateStatus::available("0.3.0"), R"({"state":"available","version":"0.3.0"})"},
      {UpdateStatus::downloading("0.3.0", 0, std::nullopt),
       R"({"state":"downloading","version":"0.3.0","received":0,"total":null})"},
      {UpdateStatus::downloading("0.3.0", 1024, 4096),
       R"({"state":"downloading","version":"0.3.0","received":1024,"total":4096})"},
      {UpdateStatus::downloading("1.0.0", 18446744073709551615ull, std::nullopt),
       R"({"state":"downloading","version":"1.0.0","received":18446744073709551615,"total":null})"},
      {UpdateStatus::ready("0.3.0"), R"({"state":"ready","version":"0.3.0"})"},
      {UpdateStatus::failed(), R"({"state":"failed"})"},
      {UpdateStatus::download_failed("0.3.0-rc.1"), R"({"state":"download-failed","version":"0.3.0-rc.1"})"},
  };
  for (const auto& [status, text] : cases) {
    // The text comparison also fixes the order of the keys and the absence of spaces; the next one
    // checks that the JSON form carries the same content.
    EXPECT_EQ(update_status_text(status), text);
    EXPECT_EQ(update_status_json(status), Json::parse(text)) << text;
  }
}

TEST(UpdateStatusJson, AVersionThatIsNotUtf8IsLoggedEmptyAndStillEmitted) {
  Updates u;
  clear_log();
  recorder().take();
  // The bytes 0xff and 0xfe never occur in UTF-8, so the status cannot be written as JSON text.
  // The text becomes empty instead of throwing, and storing and emitting still go ahead.
  const auto status = UpdateStatus::available("\xff\xfe");
  EXPECT_EQ(update_status_text(status), "");
  publish_update_status(u, status);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"update: "});
  EXPECT_EQ(u.status.get().value(), status);
  EXPECT_EQ(recorder().take().size(), 1u);
}

TEST(UpdateStatusJson, PublishLogsStoresAndEmitsToMainOnly) {
  Updates u;
  clear_log();
  recorder().take();
  publish_update_status(u, UpdateStatus::available("0.3.0"));
  // Stores and emits without logging, which is why the log below has one line for two events.
  // Progress reported this way does not fill the log.
  store_and_emit_update_status(u, UpdateStatus::downloading("0.3.0", 5, 10));
  EXPECT_EQ(log_lines(), std::vector<std::string>{R"(update: {"state":"available","version":"0.3.0"})"});
  auto emitted = recorder().take();
  ASSERT_EQ(emitted.size(), 2u);
  for (const auto& e : emitted) {
    EXPECT_EQ(e.label, "main");
    EXPECT_EQ(e.event, "vantor-update-status");
  }
  EXPECT_EQ(emitted[1].payload, update_status_json(UpdateStatus::downloading("0.3.0", 5, 10)));
  EXPECT_EQ(u.status.get().value(), UpdateStatus::downloading("0.3.0", 5, 10));
}

TEST(UpdaterConfigured, ReadsThePluginEntry) {
  // Both the endpoints and the key must be present and not empty. Either may be a single string or
  // an array, but a number, an empty array or an empty string counts as not configured. A plugins
  // value that is not an object gives false and does not throw.
  const std::pair<const char*, bool> cases[] = {
      {R"({})", false},
      {R"({"updater":"on"})", false},
      {R"({"updater":null})", false},
      {R"({"updater":{"endpoints":["https://x/latest.json"]}})", false},
      {R"({"updater":{"endpoints":["https://x/latest.json"],"pubkey":""}})", false},
      {R"({"updater":{"endpoints":["https://x/latest.json"],"pubkey":[]}})", false},
      {R"({"updater":{"endpoints":[],"pubkey":"RWQ"}})", false},
      {R"({"updater":{"endpoints":"","pubkey":"RWQ"}})", false},
      {R"({"updater":{"pubkey":"RWQ"}})", false},
      {R"({"updater":{"endpoints":7,"pubkey":"RWQ"}})", false},
      {R"({"updater":{"endpoints":["https://x/latest.json"],"pubkey":"RWQ"}})", true},
      {R"({"updater":{"endpoints":"https://x/latest.json","pubkey":["RWQ"]}})", true},
      {R"([])", false},
  };
  for (const auto& [plugins, expected] : cases) EXPECT_EQ(updater_configured_in(Json::parse(plugins)), expected) << plugins;
}

TEST(UpdaterConfigured, DevelopmentBuildsLeaveUpdatesOff) {
  // Development and CI builds leave the feed and the key empty in the CMake cache.
  if (!packaged_updater_plugins()["updater"]["endpoints"].empty()) GTEST_SKIP() << "a release build";
  // With an empty feed and key, the three places that depend on them must agree: the configured
  // check, the building of the updater, and the process-wide state, which reports off.
  EXPECT_FALSE(updater_configured());
  EXPECT_FALSE(build_feed_updater(packaged_updater_config()));
  auto& process = process_updates();
  EXPECT_FALSE(process.services.configured);
  EXPECT_EQ(update_status_command(process).value(), update_status_json(UpdateStatus::off()));
}

TEST(SemverPrecedence, OrdersAsSemanticVersioningSays) {
  // Each is lower than the next.
  const char* ordered[] = {"0.2.0-alpha",      "0.2.0-alpha.1", "0.2.0-alpha.beta", "0.2.0-beta",
                           "0.2.0-beta.2",     "0.2.0-beta.4",  "0.2.0-beta.11",    "0.2.0-rc.1",
                           "0.2.0",            "0.2.1",         "0.10.0",           "1.0.0"};
  // Compares each neighbouring pair in both directions, so a comparison that always says true or
  // always says false fails. Numeric parts compare as numbers: beta.11 comes after beta.4 and
  // 0.10.0 after 0.2.1, where comparing text would reverse both.
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_EQ(is_newer_version(ordered[i + 1], ordered[i]), true) << ordered[i + 1] << " > " << ordered[i];
    EXPECT_EQ(is_newer_version(ordered[i], ordered[i + 1]), false) << ordered[i] << " < " << ordered[i + 1];
  }
  EXPECT_EQ(is_newer_version("0.2.0-beta.4", "0.2.0-beta.4"), false);
  EXPECT_EQ(is_newer_version("0.3.0+build.7", "0.3.0"), false) << "build metadata has no precedence";
  // A malformed version gives no answer at all, which a caller can tell apart from "not newer".
  // The list includes leading zeros, empty identifiers, and a major number of twenty nines, which
  // does not fit in 64 bits.
  for (const char* bad : {"", "1", "1.2", "v1.2.3", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3-a..b", "1.2.3+", "1.2.x",
                          "1.2.3.4", "99999999999999999999.0.0"})
    EXPECT_EQ(is_newer_version(bad, "0.1.0"), std::nullopt) << bad;
}
