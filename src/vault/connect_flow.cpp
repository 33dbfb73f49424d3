/*
 * Carries a first connection from the stored-connection check to the saved record. run_connect
 * claims the pending login, binds a loopback port, sends the browser to the authorization address
 * and waits for its return; finish_with_code then trades the code for tokens and stores them. The
 * client id, verifier, state and redirect address stay in run_connect throughout, since the return
 * and the exchange must match what the browser was sent with. reopen_connect reaches the running
 * flow only through its pending address.
 */
#include "connect_flow.hpp"

#include <openssl/evp.h>

#include <boost/url/parse.hpp>
#include <fmt/format.h>

#include "clock_and_entropy.hpp"
#include "conn.hpp"
#include "connect_return.hpp"
#include "focus_main_window.hpp"
#include "http_client.hpp"
#include "core/app_handle.hpp"
#include "loopback_listener.hpp"
#include "mcp_client.hpp"
#include "pending_login.hpp"
#include "service_config.hpp"
#include "vault.hpp"

namespace vudi::vault {
namespace {

Result<Done> open_in_browser(const std::string& address) {
  const auto config = service_config();
  // The opener is optional in the configuration; without one the flow gets an error text instead
  // of calling nothing.
  if (!config->open_https) return fail("failed: links cannot be opened here");
  return config->open_https(address);
}

Result<std::string> stored_connection_check(const std::string& origin) {
  // The lock lasts only for this check, so it is not held during the long wait for the browser.
  VaultLock vault;
  if (auto loaded = load_connection(vault, origin); !loaded) return loaded.failure();
  if (vault.stored()) return fail(std::string(kAlreadyConnected));
  return origin;
}

std::string outcome_text(const ConnectReturn& back) {
  switch (back.kind) {
    case ConnectReturn::Kind::not_open: return std::string(kNotOpenForStore);
    case ConnectReturn::Kind::declined: return std::string(kMerchantDeclined);
    case ConnectReturn::Kind::failed: return fmt::format("failed: Pellax answered {}", back.value);
    // A code is no failure and has no text; run_connect asks only for the other kinds.
    case ConnectReturn::Kind::code: break;
  }
  return {};
}

// Steps after the browser had its page: the code becomes tokens, the connection is
// kept, and the connection's stores are described for the page.
Result<Json> finish_with_code(const std::string& origin, const std::string& client_id, const std::string& code,
                              const std::string& verifier, const std::string& redirect_uri) {
  // The redirect address and client id repeat those of the authorization request, and the verifier
  // is the text whose hash was sent there; the code is exchanged only if they match.
  const auto tokens = request_tokens(origin, {{"grant_type", "authorization_code"},
                                              {"code", code},
                                              {"code_verifier", verifier},
                                              {"redirect_uri", redirect_uri},
                                              {"client_id", client_id},
                                              {"resource", fmt::format("{}/mcp", origin)}});
  if (tokens.kind == TokenOutcome::Kind::refused) return fail(std::string(kApprovalRefused));
  if (tokens.kind == TokenOutcome::Kind::failed) return fail(tokens.error);

  const Conn conn = conn_from_tokens(client_id, tokens.tokens, service_now());
  {
    // Saving comes before keeping, so a failed save does not leave the vault holding a connection
    // that was never stored. The block ends the lock before the tool call below.
    VaultLock vault;
    if (auto saved = save_connection(origin, conn); !saved) return saved.failure();
    vault.keep(conn);
  }
  // The connection exists now; a failed description leaves the page to read it again.
  auto described = call_tool(origin, "get_connection", Json::object());
  return Json{{"scope", conn.scope}, {"connection", described ? *described : Json(nullptr)}};
}

}  // namespace

// The raw digest is encoded, not its hex form: 32 bytes become 43 characters.
std::string pkce_challenge(std::string_view verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr);
  return base64url(std::string_view(reinterpret_cast<const char*>(digest), length));
}

Result<std::string> authorization_address(const AuthorizationRequest& request) {
  const std::string address = fmt::format("{}/authorize?{}", request.origin,
                                          form_encode({{"response_type", "code"},
                                                       {"client_id", request.client_id},
                                                       {"redirect_uri", request.redirect_uri},
                                                       {"code_challenge", request.code_challenge},
                                                       {"code_challenge_method", "S256"},
                                                       {"state", request.state},
                                                       {"resource", request.resource}}));
  // Parsing serves only as a check; the text is returned as it was built.
  if (auto parsed = boost::urls::parse_absolute_uri(address); !parsed)
    return fail(fmt::format("failed: {}", parsed.error().message()));
  return address;
}

Result<Json> run_connect(const ConnectFlowOptions& options) {
  auto origin = service_origin();
  if (!origin) return origin.failure();
  if (auto checked = stored_connection_check(*origin); !checked) return checked.failure();

  // The sender goes to the pending login and the receiver stays here, so a cancel from another
  // thread can end the wait below.
  auto cancel = make_cancel_signal();
  if (!cancel) return cancel.failure();
  const auto flow = claim_pending_login(std::move(cancel->sender));
  if (!flow) return fail(std::string(kAlreadyWaiting));
  const PendingLoginClaim claim(*flow);

  const std::string client_id = client_id_for(*origin);
  // Bound before the address is built, because the redirect must carry the port the listener got.
  // The browser also cannot return before there is a listener.
  auto bound = LoopbackListener::bind();
  if (!bound) return bound.failure();
  auto& listener = *bound;
  const std::string redirect_uri = fmt::format("http://127.0.0.1:{}{}", listener.port(), kConnectReturnPath);

  // 32 random bytes encode to 43 characters, the shortest verifier that PKCE allows.
  auto verifier = random_bytes(32);
  if (!verifier) return verifier.failure();
  // Fresh for each run, so a return left over from an earlier attempt does not match this one.
  auto state = random_bytes(24);
  if (!state) return state.failure();

  auto address = authorization_address(
      {*origin, client_id, redirect_uri, pkce_challenge(*verifier), *state, fmt::format("{}/mcp", *origin)});
  if (!address) return address.failure();
  // Set before the browser is opened, so a reopen already has its address while the first page is
  // still coming up.
  set_pending_address(*flow, *address);
  if (auto opened = open_in_browser(*address); !opened) return opened.failure();

  // The limit is a fixed point in time counted from after the browser was opened; by default that
  // is 660 seconds, or 11 minutes.
  const LoopbackWaitLimits limits{std::chrono::steady_clock::now() + options.approval_wait, &cancel->receiver};
  auto returned = wait_for_loopback_return<ConnectReturn>(
      listener, limits,
      [&](const std::string& line) { return read_connect_return(line, *state, *origin); },
      [](const ConnectReturn& back) { return connect_answer(back.kind == ConnectReturn::Kind::code); });
  // The return has been answered or the wait is over, so the port is given up before the token
  // exchange.
  listener.close();
  // Cancelling has its own text; any other end of the wait is reported as no approval.
  if (const auto* end = std::get_if<LoopbackWaitEnd>(&returned))
    return fail(std::string(*end == LoopbackWaitEnd::cancelled ? kConnectCancelled : kNoApproval));

  // The browser has its page; the app comes forward and the page hears of it before
  // the exchange, which may take a while.
  const auto& back = std::get<ConnectReturn>(returned);
  focus_main_window();
  if (auto app = app_handle()) app->emit_all("pellax-returned", nullptr);
  // Tested only after the app came forward, so a declined or failed approval brings the user back
  // as well.
  if (back.kind != ConnectReturn::Kind::code) return fail(outcome_text(back));
  return finish_with_code(*origin, client_id, back.value, *verifier, redirect_uri);
}

// Opens the same address again, with the same state and challenge, so approval in either browser
// page fits the flow that is waiting.
Result<Done> reopen_connect() {
  const auto address = pending_address();
  if (!address) return fail(std::string(kNothingToReopen));
  return open_in_browser(*address);
}

}  // namespace vudi::vault
