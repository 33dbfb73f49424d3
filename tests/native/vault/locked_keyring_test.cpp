// A keyring that stays locked (its unlock prompt could not be shown or was dismissed)
// is a keychain failure, not an empty keychain. Runs in a keyring session of its own,
// since the keyring cannot be unlocked again without a prompt.
#include <libsecret/secret.h>

#include "link_fixture.hpp"
#include "vault/fault_texts.hpp"
#include "vault/service_commands.hpp"

namespace vudi::testing {
namespace {

bool lock_default_collection() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  if (!service) return false;
  SecretCollection* collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                  SECRET_COLLECTION_NONE, nullptr, &error);
  if (!collection) {
    g_object_unref(service);
    return false;
  }
  GList* objects = g_list_append(nullptr, collection);
  const gint locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);
  if (error) g_error_free(error);
  return locked > 0;
}

TEST_F(LinkTest, LockedKeyringIsAKeychainFailure) {
  plant(now + 3600);
  ASSERT_TRUE(lock_default_collection());
  auto answer = run(vault::pellax_call, {{"tool", "get_connection"}});
  EXPECT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().rfind("failed: keychain: ", 0), 0u) << answer.error();
  auto status = run(vault::pellax_status);
  EXPECT_EQ(status.error().rfind("failed: keychain: ", 0), 0u) << status.error();  // read again, not cached as empty
  EXPECT_EQ(total_requests(), 0);
}

}  // namespace
}  // namespace vudi::testing
