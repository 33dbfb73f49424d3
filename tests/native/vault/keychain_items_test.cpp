// Items under the connection's two attributes that another program made, under a schema
// of its own (the desktop's secret tool, here): saving leaves one item, reading never
// takes an older record, disconnecting leaves none. Seeded with secret-tool into the
// test's own keyring.
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>

#include "link_fixture.hpp"
#include "vault/service_commands.hpp"
#include "vault/vault.hpp"

namespace vudi::testing {
namespace {

using namespace vault;

struct KeychainItems : LinkTest {
  // A record of live tokens from the fake, with this access end.
  Conn issued(std::uint64_t access_exp) {
    const Json tokens = fake->admin("grant", Json::object());
    return Conn{client_id_for(origin), tokens["access_token"].get<std::string>(), access_exp,
                tokens["refresh_token"].get<std::string>(), tokens["scope"].get<std::string>()};
  }

  // Stores the record as an outside program would, under the given schema name.
  void seed(const Conn& conn, const std::string& schema) {
    const std::string secret_file = fmt::format("{}/seeded-secret", std::getenv("HOME"));
    std::ofstream(secret_file) << write_conn(conn);
    const int status = std::system(
        fmt::format("secret-tool store --label='seeded from outside' xdg:schema '{}' service '{}' account '{}' < '{}'",
                    schema, kKeychainService, account(), secret_file)
            .c_str());
    ASSERT_EQ(status, 0) << "secret-tool store";
    forget_vault_for_tests();
  }

  std::vector<std::string> items() {
    auto read = keychain->real().read(account());
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? *read : std::vector<std::string>{};
  }

  std::optional<Conn> loaded() {
    forget_vault_for_tests();
    VaultLock vault;
    auto done = load_connection(vault, origin);
    EXPECT_TRUE(done) << (done ? "" : done.error());
    return vault.stored();
  }
};

TEST_F(KeychainItems, SavingReplacesAnItemMadeUnderAnotherSchema) {
  seed(issued(now + 3600), "org.freedesktop.Secret.Generic");
  const Conn fresh = issued(now + 7200);
  ASSERT_TRUE(save_connection(origin, fresh));
  EXPECT_EQ(items(), std::vector<std::string>{write_conn(fresh)});
}

TEST_F(KeychainItems, ARenewalReplacesTheSeededItemAndARestartKeepsTheConnection) {
  const Conn seeded = issued(now + 30);  // renewed on first use
  seed(seeded, "org.freedesktop.Secret.Generic");
  ASSERT_TRUE(run(pellax_call, kGetConnection).ok());
  ASSERT_EQ(fake->count("/token"), 1);
  ASSERT_EQ(items().size(), 1u) << "the renewal left one item";

  // After a restart the renewed record loads; the seeded refresh token is dead at the
  // service, and a renewal with it would end the connection.
  const auto after_restart = loaded();
  ASSERT_TRUE(after_restart);
  EXPECT_NE(after_restart->refresh, seeded.refresh);
  now += 3600;  // the renewed access ends too: renewing again needs the live refresh token
  auto answer = run(pellax_call, kGetConnection);
  EXPECT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(fake->count("/token"), 2);
}

TEST_F(KeychainItems, ReadingWithTwoItemsTakesTheRecordIssuedLast) {
  const struct {
    const char* name;
    bool stale_first;
  } orders[] = {{"older record stored first", true}, {"older record stored last", false}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    keychain->real().remove(account());
    const Conn stale = issued(now + 600), fresh = issued(now + 3600);
    if (order.stale_first) seed(stale, "org.freedesktop.Secret.Generic");
    seed(fresh, "io.brenvoll.kelvane.pellax.Connection");
    if (!order.stale_first) seed(stale, "org.freedesktop.Secret.Generic");
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(loaded(), fresh);
  }
}

TEST_F(KeychainItems, DisconnectingRemovesEveryItem) {
  plant(now + 3600);
  seed(issued(now + 600), "org.freedesktop.Secret.Generic");
  ASSERT_TRUE(run(pellax_disconnect).ok());
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(loaded(), std::nullopt);
}

}  // namespace
}  // namespace vudi::testing
