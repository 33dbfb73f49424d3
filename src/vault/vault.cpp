/*
 * Caches the connection record, renews its access token and keeps the keychain in step.
 * usable_access takes the lock, loads the record on first need, and returns the stored token or
 * trades the refresh token for a new set. request_tokens sorts the service's answer into tokens,
 * refused or failed, and that outcome decides whether the record is replaced, dropped or left
 * alone. Cache and loaded mark are shared by the whole process and are reached through VaultLock.
 */
#include "vault.hpp"

#include <cstdio>
#include <fmt/format.h>

#include "fault_texts.hpp"
#include "keychain.hpp"
#include "core/json.hpp"
#include "service_config.hpp"

namespace vudi::vault {
namespace {

// An empty conn has two meanings that loaded tells apart: true means there is no connection, false
// means the keychain has not been read yet.
struct VaultState {
  std::mutex lock;
  bool loaded = false;
  std::optional<Conn> conn;
};

VaultState& vault_state() {
  static VaultState* state = new VaultState();  // created on first use, never dropped
  return *state;
}

// Parsing runs with exceptions off, so a body that is not JSON gives a discarded value, fails the
// object test and ends as an empty string.
std::string token_error_member(const std::string& body) {
  Json value = Json::parse(body, nullptr, false);
  if (value.is_object()) {
    auto it = value.find("error");
    if (it != value.end() && it->is_string()) return it->get<std::string>();
  }
  return {};
}

TokenOutcome failed(std::string text) { return {TokenOutcome::Kind::failed, {}, std::move(text)}; }

}  // namespace

// The mutex is not recursive: a thread that already holds a VaultLock must not call usable_access
// or make a second one.
VaultLock::VaultLock() : guard_(vault_state().lock) {}
bool VaultLock::loaded() const { return vault_state().loaded; }
const std::optional<Conn>& VaultLock::stored() const { return vault_state().conn; }
void VaultLock::keep(std::optional<Conn> conn) {
  vault_state().conn = std::move(conn);
  vault_state().loaded = true;
}

std::string client_id_for(std::string_view origin) { return fmt::format("{}/clients/pellax-vodu.json", origin); }

Result<Done> load_connection(VaultLock& vault, std::string_view origin) {
  if (vault.loaded()) return Done{};
  auto read = service_keychain()->read(keychain_account(origin));
  if (!read) return read.failure();
  std::optional<Conn> conn = freshest_conn(*read);  // an unreadable item stays and reads as nothing
  vault.keep(conn);
  if (conn && conn->client_id != client_id_for(origin)) {
    vault.keep(std::nullopt);
    revoke_refresh(origin, *conn);
    delete_connection_entry(origin);
  }
  return Done{};
}

Result<Done> save_connection(std::string_view origin, const Conn& conn) {
  std::string text;
  try {
    text = write_conn(conn);
  } catch (const std::exception& e) {
    return fail(fmt::format("failed: {}", e.what()));
  }
  return service_keychain()->write(keychain_account(origin), text);
}

void delete_connection_entry(std::string_view origin) { (void)service_keychain()->remove(keychain_account(origin)); }

Result<std::string> usable_access(std::string_view origin, std::optional<std::string> refused) {
  VaultLock vault;
  if (auto loaded = load_connection(vault, origin); !loaded) return loaded.failure();
  if (!vault.stored()) return fail(std::string(kNotConnected));
  // A copy, because keep() below replaces the record that stored() refers to.
  const Conn stored = *vault.stored();
  // A caller whose token was refused passes it back here. If the stored token differs, that one is
  // returned without a request; if it is the same, it is renewed even when its time is not up.
  if (refused) {
    if (*refused != stored.access) return stored.access;  // renewed meanwhile
  } else if (!needs_renewal(stored, service_now())) {
    return stored.access;
  }
  auto answer = request_tokens(origin, {{"grant_type", "refresh_token"},
                                        {"refresh_token", stored.refresh},
                                        {"client_id", stored.client_id},
                                        {"resource", fmt::format("{}/mcp", origin)}});
  switch (answer.kind) {
    // Only a refusal removes the record. A failed outcome leaves cache and keychain untouched, so
    // a later call can try the same refresh token again.
    case TokenOutcome::Kind::refused:
      delete_connection_entry(origin);
      vault.keep(std::nullopt);
      return fail(std::string(kDisconnected));
    case TokenOutcome::Kind::failed: return fail(answer.error);
    case TokenOutcome::Kind::tokens: break;
  }
  Conn renewed = conn_from_tokens(stored.client_id, answer.tokens, service_now());
  // The cache is set before the keychain write, so if that write fails this process still goes on
  // with the renewed tokens.
  vault.keep(renewed);
  if (auto saved = save_connection(origin, renewed); !saved)
    std::fprintf(stderr, "pellax: the renewed access could not be kept in the keychain: %s\n", saved.error().c_str());
  return renewed.access;
}

TokenOutcome request_tokens(std::string_view origin, const Pairs& form) {
  HttpRequest request;
  request.method = "POST";
  request.url = fmt::format("{}/token", origin);
  request.headers = {{"content-type", "application/x-www-form-urlencoded"}, {"accept", "application/json"}};
  request.body = form_encode(form);
  auto sent = send_with_tries(request);
  if (!sent) return failed(sent.error());
  const HttpResponse& response = *sent;
  // A response can have a status and still a body error, so this is checked before the body is
  // read as tokens or as an error.
  if (response.body_error) return failed(request_failure_text(*response.body_error));
  const long status = response.status;
  if (status >= 200 && status <= 299) {
    auto tokens = read_token_set(response.body);
    if (!tokens) return failed(std::string(kTokensUnreadable));
    return {TokenOutcome::Kind::tokens, std::move(*tokens), {}};
  }
  const std::string error = token_error_member(response.body);
  // Both the status and the error name must match. A 400 with "invalid_request" falls through to
  // the last line and ends as failed, which keeps the connection.
  if ((status == 400 || status == 401) && (error == "invalid_grant" || error == "invalid_client"))
    return {TokenOutcome::Kind::refused, {}, {}};
  if (status == 429) return failed(std::string(kBusy));
  if (status >= 500) return failed(std::string(kServiceDown));
  return failed(fmt::format("failed: Pellax refused the request ({} {})", status, error));
}

// Goes straight to the client instead of through send_with_tries, and gives up quietly when there
// is no client.
void revoke_refresh(std::string_view origin, const Conn& conn) {
  auto client = http_client();
  if (!client) return;
  HttpRequest request;
  request.method = "POST";
  request.url = fmt::format("{}/revoke", origin);
  request.headers = {{"content-type", "application/x-www-form-urlencoded"}};
  request.body = form_encode({{"token", conn.refresh}, {"token_type_hint", "refresh_token"}, {"client_id", conn.client_id}});
  (void)client->send(request);
}

// Resets the fields directly because keep() would set the loaded mark.
void forget_vault_for_tests() {
  VaultLock vault;
  vault_state().conn.reset();
  vault_state().loaded = false;
}

}  // namespace vudi::vault
