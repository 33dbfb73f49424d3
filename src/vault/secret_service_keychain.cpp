// The keychain on the desktop's Secret Service (libsecret). Each call runs the
// asynchronous API on a main context of its own, so it can give up after a time-out
// instead of hanging on a password prompt, and never touches the shell's main loop.
#include <libsecret/secret.h>

#include <fmt/format.h>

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

// One asynchronous call, waited for on a private main context with a deadline.
class PendingCall {
 public:
  explicit PendingCall(std::chrono::milliseconds timeout) : context_(g_main_context_new()), cancel_(g_cancellable_new()) {
    g_main_context_push_thread_default(context_);
    timer_ = g_timeout_source_new(static_cast<guint>(timeout.count()));
    g_source_set_callback(timer_, &PendingCall::on_deadline, this, nullptr);
    g_source_attach(timer_, context_);
  }
  ~PendingCall() {
    g_source_destroy(timer_);
    g_source_unref(timer_);
    g_main_context_pop_thread_default(context_);
    g_object_unref(cancel_);
    g_main_context_unref(context_);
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

class SecretServiceKeychain final : public Keychain {
 public:
  explicit SecretServiceKeychain(std::chrono::milliseconds timeout) : timeout_(timeout) {}

  Result<std::optional<std::string>> read(const std::string& account) override {
    PendingCall call(timeout_);
    secret_password_lookup(connection_schema(), call.cancellable(), &PendingCall::on_done, &call, "service",
                           std::string(kKeychainService).c_str(), "account", account.c_str(), nullptr);
    call.wait();
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_finish(call.result(), &error);
    call.release_result();
    if (error || call.timed_out()) {
      if (secret) secret_password_free(secret);
      return keychain_failure(error, call.timed_out());
    }
    if (!secret) {
      // No secret can also mean a locked keyring whose unlock prompt was dismissed or
      // could not be shown: that is a failure to read, not an empty keychain.
      auto present = item_exists(account);
      if (!present) return present.failure();
      if (*present) return fail(std::string("failed: keychain: the keyring is locked"));
      return std::optional<std::string>{};
    }
    std::optional<std::string> text{std::string(secret)};
    secret_password_free(secret);
    return text;
  }

  Result<Done> write(const std::string& account, const std::string& secret) override {
    PendingCall call(timeout_);
    const std::string label = fmt::format("Pellax Vudi {}", account);
    secret_password_store(connection_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                          call.cancellable(), &PendingCall::on_done, &call, "service",
                          std::string(kKeychainService).c_str(), "account", account.c_str(), nullptr);
    call.wait();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_finish(call.result(), &error);
    call.release_result();
    if (!stored || error || call.timed_out()) return keychain_failure(error, call.timed_out());
    return Done{};
  }

  Result<Done> remove(const std::string& account) override {
    PendingCall call(timeout_);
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
  // Whether an item exists, locked or not, without unlocking anything.
  Result<bool> item_exists(const std::string& account) {
    PendingCall call(timeout_);
    secret_password_search(connection_schema(), SECRET_SEARCH_ALL, call.cancellable(), &PendingCall::on_done, &call,
                           "service", std::string(kKeychainService).c_str(), "account", account.c_str(), nullptr);
    call.wait();
    GError* error = nullptr;
    GList* items = secret_password_search_finish(call.result(), &error);
    call.release_result();
    const bool found = items != nullptr;
    g_list_free_full(items, g_object_unref);
    if (error || call.timed_out()) return keychain_failure(error, call.timed_out());
    return found;
  }

  std::chrono::milliseconds timeout_;
};

}  // namespace

std::shared_ptr<Keychain> secret_service_keychain(std::chrono::milliseconds timeout) {
  return std::make_shared<SecretServiceKeychain>(timeout);
}

}  // namespace vudi::vault
