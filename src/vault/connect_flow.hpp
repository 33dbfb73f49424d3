#pragma once
// The first connection: the merchant approves the app at Pellax in the browser
// (OAuth 2.0 authorization code with PKCE S256), the browser comes back to the
// loopback listener, the code becomes tokens, and the connection is kept in the keychain.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/result.hpp"

namespace vudi::vault {

inline constexpr std::chrono::seconds kApprovalWait{660};

inline constexpr std::string_view kAlreadyConnected = "already: this app already has a connection; add stores to it";
inline constexpr std::string_view kAlreadyWaiting = "waiting: a connection is already being made";
inline constexpr std::string_view kConnectCancelled = "cancelled: connecting was cancelled";
inline constexpr std::string_view kNoApproval = "timeout: no approval arrived";
inline constexpr std::string_view kMerchantDeclined = "declined: the merchant cancelled in Pellax";
inline constexpr std::string_view kNotOpenForStore = "not-open: Pellax MCP is not available for that store yet";
inline constexpr std::string_view kApprovalRefused = "failed: Pellax did not accept the approval; connect again";
inline constexpr std::string_view kNothingToReopen = "failed: no connection is being made";

struct ConnectFlowOptions {
  // How long the browser's approval is waited for; shorter only in tests.
  std::chrono::milliseconds approval_wait = kApprovalWait;
};

// {"scope", "connection"} once the connection is stored, or the flow's error text.
Result<Json> run_connect(const ConnectFlowOptions& options = {});

// Opens the approval page of the flow under way again: nothing, or the error text.
Result<Done> reopen_connect();

// SHA-256 over the verifier's characters, base64url without padding.
std::string pkce_challenge(std::string_view verifier);

struct AuthorizationRequest {
  std::string origin, client_id, redirect_uri, code_challenge, state, resource;
};
// "{origin}/authorize" with the seven pairs in their order, form-encoded; or
// "failed: " and the parser's text when the result is not an address.
Result<std::string> authorization_address(const AuthorizationRequest& request);

}  // namespace vudi::vault
