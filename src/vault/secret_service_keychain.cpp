// The keychain on the desktop's Secret Service (libsecret). Each operation runs the
// asynchronous API on a main context of its own, so it can give up after a time-out
// instead of hanging on a password prompt, and never touches the shell's main loop.
#include <libsecret/secret.h>

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "keychain.hpp"

namespace vudi::vault {
namespace {

const SecretSchema* connection_schema() {
  static const SecretSchema schema = {
      "io.brenvoll.kelvane.pellax.Connection",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// A private main context, the thread's default for one keychain operation. The items a
// search makes subscribe to D-Bus signals on it, and releasing an item queues the end of
// those subscriptions on it as well, so it is run until nothing is left before it goes;
// declared before the items, it outlives them.
class OperationContext {
 public:
  OperationContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
  ~OperationContext() {
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  OperationContext(const OperationContext&) = delete;
  OperationContext& operator=(const OperationContext&) = delete;

  GMainContext* get() const { return context_; }

 private:
  GMainContext* context_;
};

// One asynchronous call of an operation, waited for on its context with a deadline.
class PendingCall {
 public:
  PendingCall(const OperationContext& operation, std::chrono::milliseconds timeout)
      : context_(operation.get()), cancel_(g_cancellable_new()) {
    timer_ = g_timeout_source_new(static_cast<guint>(timeout.count()));
    g_source_set_callback(timer_, &PendingCall::on_deadline, this, nullptr);
    g_source_attach(timer_, context_);
  }
  ~PendingCall() {
    g_source_destroy(timer_);
    g_source_unref(timer_);
    g_object_unref(cancel_);
    release_result();
  }
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  GCancellable* cancellable() const { return cancel_; }
  // Runs the context until the call's callback has fired (a cancelled call fires too).
  void wait() {
    while (!finished_) g_main_context_iteration(context_, TRUE);
  }
  void finish(GAsyncResult* result) {
    result_ = G_ASYNC_RESULT(g_object_ref(result));
    finished_ = true;
  }
  GAsyncResult* result() const { return result_; }
  bool timed_out() const { return timed_out_; }
  void release_result() {
    if (result_) g_object_unref(result_);
    result_ = nullptr;
  }

  static void on_done(GObject*, GAsyncResult* result, gpointer self) { static_cast<PendingCall*>(self)->finish(result); }

 private:
  static gboolean on_deadline(gpointer self) {
    auto* call = static_cast<PendingCall*>(self);
    call->timed_out_ = true;
    g_cancellable_cancel(call->cancel_);
    return G_SOURCE_REMOVE;
  }

  GMainContext* context_;
  GCancellable* cancel_;
  GSource* timer_ = nullptr;
  GAsyncResult* result_ = nullptr;
  bool finished_ = false;
  bool timed_out_ = false;
};

Failure keychain_failure(GError* error, bool timed_out) {
  std::string text = timed_out ? "the keychain did not answer in time"
                               : (error && error->message ? error->message : "unknown keychain error");
  if (error) g_error_free(error);
  return fail(fmt::format("failed: keychain: {}", text));
}

// The items found under the two attributes, whatever schema made them, with their
// secrets loaded where the keyring could be unlocked.
struct FoundItems {
  SecretService* service = nullptr;
  GList* items = nullptr;
  FoundItems() = default;
  FoundItems(const FoundItems&) = delete;
  FoundItems& operator=(const FoundItems&) = delete;
  ~FoundItems() {
    g_list_free_full(items, g_object_unref);
    if (service) g_object_unref(service);
  }
};

// The item's secret as text; nothing when it could not be loaded (a keyring that stayed
// locked) or is not text.
std::optional<std::string> secret_text(SecretItem* item) {
  SecretValue* value = secret_item_get_secret(item);
  if (!value) return std::nullopt;
  const gchar* text = secret_value_get_text(value);
  std::optional<std::string> secret;
  if (text) secret = std::string(text);
  secret_value_unref(value);
  return secret;
}

class SecretServiceKeychain final : public Keychain {
 public:
  explicit SecretServiceKeychain(std::chrono::milliseconds timeout) : timeout_(timeout) {}

  Result<std::vector<std::string>> read(const std::string& account) override {
    OperationContext operation;
    FoundItems found;
    if (auto failure = search(operation, account, found)) return *failure;
    std::vector<std::string> secrets;
    for (GList* at = found.items; at; at = at->next) {
      auto* item = SECRET_ITEM(at->data);
      // A secret that could not be loaded sits in a keyring whose unlock prompt was
      // dismissed or could not be shown: a failure to read, not an empty keychain.
      SecretValue* loaded = secret_item_get_secret(item);
      if (!loaded || secret_item_get_locked(item)) {
        if (loaded) secret_value_unref(loaded);
        return fail(std::string("failed: keychain: the keyring is locked"));
      }
      secret_value_unref(loaded);
      if (auto text = secret_text(item)) secrets.push_back(std::move(*text));
    }
    if (!found.items) {
      // An unlock that failed hides the locked items from the search: look without it.
      FoundItems present;
      if (auto failure = search(operation, account, present, SECRET_SEARCH_ALL)) return *failure;
      if (present.items) return fail(std::string("failed: keychain: the keyring is locked"));
    }
    return secrets;
  }

  Result<Done> write(const std::string& account, const std::string& secret) override {
    OperationContext operation;
    {
      PendingCall call(operation, timeout_);
      const std::string label = fmt::format("Pellax Vudi {}", account);
      secret_password_store(connection_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                            call.cancellable(), &PendingCall::on_done, &call, "service",
                            std::string(kKeychainService).c_str(), "account", account.c_str(), nullptr);
      call.wait();
      GError* error = nullptr;
      const gboolean stored = secret_password_store_finish(call.result(), &error);
      call.release_result();
      if (!stored || error || call.timed_out()) return keychain_failure(error, call.timed_out());
    }
    // The store replaces only an item of exactly the same attributes and schema. Any
    // other item under the service and account (one made by the desktop's secret tool,
    // say) goes now, so no later read can take an older record. The new one is stored
    // either way; a leftover that cannot be removed is older, and reading passes it over.
    FoundItems found;
    if (search(operation, account, found)) return Done{};
    bool kept = false;
    for (GList* at = found.items; at; at = at->next) {
      auto* item = SECRET_ITEM(at->data);
      if (!kept && secret_text(item) == secret) {
        kept = true;
        continue;
      }
      delete_item(operation, item);
    }
    return Done{};
  }

  Result<Done> remove(const std::string& account) override {
    OperationContext operation;
    PendingCall call(operation, timeout_);
    secret_password_clear(connection_schema(), call.cancellable(), &PendingCall::on_done, &call, "service",
                          std::string(kKeychainService).c_str(), "account", account.c_str(), nullptr);
    call.wait();
    GError* error = nullptr;
    secret_password_clear_finish(call.result(), &error);  // FALSE with no error: nothing was there
    call.release_result();
    if (error || call.timed_out()) return keychain_failure(error, call.timed_out());
    return Done{};
  }

 private:
  // Every item with the service and the account; by default unlocking where the keyring
  // lets it and loading the secrets.
  std::optional<Failure> search(const OperationContext& operation, const std::string& account, FoundItems& found,
                                SecretSearchFlags flags = static_cast<SecretSearchFlags>(
                                    SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS)) {
    {
      PendingCall call(operation, timeout_);
      secret_service_get(SECRET_SERVICE_OPEN_SESSION, call.cancellable(), &PendingCall::on_done, &call);
      call.wait();
      GError* error = nullptr;
      found.service = secret_service_get_finish(call.result(), &error);
      call.release_result();
      if (!found.service || error || call.timed_out()) return keychain_failure(error, call.timed_out());
    }
    GHashTable* attributes = secret_attributes_build(connection_schema(), "service", std::string(kKeychainService).c_str(),
                                                     "account", account.c_str(), nullptr);
    PendingCall call(operation, timeout_);
    secret_service_search(found.service, connection_schema(), attributes, flags, call.cancellable(),
                          &PendingCall::on_done, &call);
    call.wait();
    g_hash_table_unref(attributes);
    GError* error = nullptr;
    found.items = secret_service_search_finish(found.service, call.result(), &error);
    call.release_result();
    if (error || call.timed_out()) return keychain_failure(error, call.timed_out());
    return std::nullopt;
  }

  // Removal of one found item; its failure leaves an older record that reading passes over.
  void delete_item(const OperationContext& operation, SecretItem* item) {
    PendingCall call(operation, timeout_);
    secret_item_delete(item, call.cancellable(), &PendingCall::on_done, &call);
    call.wait();
    GError* error = nullptr;
    secret_item_delete_finish(item, call.result(), &error);
    call.release_result();
    if (error) g_error_free(error);
  }

  std::chrono::milliseconds timeout_;
};

}  // namespace

std::shared_ptr<Keychain> secret_service_keychain(std::chrono::milliseconds timeout) {
  return std::make_shared<SecretServiceKeychain>(timeout);
}

}  // namespace vudi::vault
