#pragma once
// VAULT: the process-wide lock over the cached connection record, loading it once per
// process, saving and deleting it, and handing out a usable access token, renewing it
// when it ends soon or was refused. The lock is held across a whole renewal (token
// request and keychain write included), so renewals never overlap.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "conn.hpp"
#include "http_client.hpp"
#include "core/result.hpp"

namespace vudi::vault {

// Holds VAULT while it lives. Blocks the calling worker thread until the lock is free.
class VaultLock {
 public:
  VaultLock();
  // Whether the keychain was read successfully in this process (or emptied by a disconnect).
  bool loaded() const;
  // The cached record; nothing when nothing is stored or not loaded yet.
  const std::optional<Conn>& stored() const;
  // Puts a record (or nothing) into the cache and sets the loaded mark.
  void keep(std::optional<Conn> conn);

 private:
  std::unique_lock<std::mutex> guard_;
};

// Reads the keychain once per process (a failed read is tried again next time). A
// record issued to another origin's client is revoked, deleted and reads as nothing.
Result<Done> load_connection(VaultLock& vault, std::string_view origin);

// "failed: {}" when the record cannot be written as JSON, "failed: keychain: {}" when
// the keychain refuses it.
Result<Done> save_connection(std::string_view origin, const Conn& conn);
// Every keychain error is ignored, a missing item included.
void delete_connection_entry(std::string_view origin);

// An access token for a request; with a refused token, renews only when that token is
// still the stored one.
Result<std::string> usable_access(std::string_view origin, std::optional<std::string> refused = std::nullopt);

struct TokenOutcome {
  enum class Kind { tokens, refused, failed } kind = Kind::failed;
  TokenSet tokens;
  std::string error;
};

// Posts a grant to "{origin}/token" with up to three tries.
TokenOutcome request_tokens(std::string_view origin, const Pairs& form);
// Posts the refresh token to "{origin}/revoke" once; the outcome is ignored.
void revoke_refresh(std::string_view origin, const Conn& conn);

std::string client_id_for(std::string_view origin);

// Tests only: back to "not loaded" with nothing cached.
void forget_vault_for_tests();

}  // namespace vudi::vault
