/*
 * Carries out the application's service commands: each reads its arguments, finds the service
 * origin, checks the values and then uses the vault, the MCP client or the REST client. Nothing is
 * sent until the checks have passed. Failures come back as error texts, and successes as JSON,
 * which is null where there is nothing to tell. Stored connection data is read and changed under a
 * VaultLock.
 */
#include "service_commands.hpp"

#include <array>
#include <algorithm>

#include "arg_checks.hpp"
#include "fault_texts.hpp"
#include "core/arg_reader.hpp"
#include "link_guard.hpp"
#include "mcp_client.hpp"
#include "rest_client.hpp"
#include "service_config.hpp"
#include "vault.hpp"
#include "waiting_flows.hpp"

namespace vudi::vault {
namespace {

// A tool name must match one of these exactly; pellax_call refuses others before anything is sent.
constexpr std::array<std::string_view, 6> kAllowedTools{"get_connection",   "get_visitor_activity", "get_daily_summary",
                                                        "get_live_signals", "add_store",            "remove_store"};

Result<Json> reject(std::string_view text) { return fail(std::string(text)); }

template <class T>
Result<Json> answer_of(Result<T> result) {
  if (!result) return fail(result.error());
  // A REST answer is wrapped as an object with status and answer, so an HTTP 404 is a success here
  // with status 404. Other values pass through as they are.
  if constexpr (std::is_same_v<T, RestAnswer>) {
    return Result<Json>(result->to_json());
  } else {
    return Result<Json>(std::move(*result));
  }
}

}  // namespace

bool is_allowed_tool(std::string_view tool) {
  return std::find(kAllowedTools.begin(), kAllowedTools.end(), tool) != kAllowedTools.end();
}

Result<Json> pellax_status(const CommandArgs&) {
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  VaultLock vault;
  // A connection that cannot be loaded is an error, kept apart from the answer that none is
  // stored.
  if (auto loaded = load_connection(vault, *origin); !loaded) return fail(loaded.error());
  if (!vault.stored()) return Result<Json>(Json{{"connected", false}});
  return Result<Json>(Json{{"connected", true}, {"scope", vault.stored()->scope}});
}

Result<Json> pellax_call(const CommandArgs& args) {
  ArgReader reader("pellax_call", args);
  auto store = reader.optional_text("store");
  auto tool = reader.text("tool");
  auto given = reader.any("args");
  // The reader is asked for every argument first and checked once; the values may be dereferenced
  // only after this.
  if (reader.failed()) return reader.rejection();
  auto origin = service_origin();
  if (!origin) return fail(origin.error());

  if (!is_allowed_tool(*tool)) return reject(kToolNotAllowed);
  Json arguments = Json::object();
  if (given->is_object()) {
    arguments = *given;
    // The store may come only from the command's own store argument, which is checked below. With
    // args {"store": "a", "days": 7} and no store argument, just days is sent.
    arguments.erase("store");
  } else if (!given->is_null()) {
    return reject("failed: arguments must be an object");
  }
  // Without a store the other tools are still called, with no store key in their arguments; only
  // remove_store insists on one.
  if (!*store) {
    if (*tool == "remove_store") return reject("failed: name the store to take off");
  } else {
    if (!is_store_handle(**store)) return reject(kNotStoreHandle);
    arguments["store"] = **store;
  }
  return answer_of(call_tool(*origin, *tool, arguments));
}

Result<Json> pellax_recheck(const CommandArgs&) {
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  std::string current;
  {
    VaultLock vault;
    if (auto loaded = load_connection(vault, *origin); !loaded) return fail(loaded.error());
    if (!vault.stored()) return reject(kNotConnected);
    // Copied out so that the token can be used after the lock's scope ends.
    current = vault.stored()->access;
  }
  // Handing over the stored token as the refused one asks for a renewal, just as
  // send_renewing_once does after a 401.
  auto renewed = usable_access(*origin, current);
  if (!renewed) return fail(renewed.error());
  return Result<Json>(nullptr);
}

Result<Json> pellax_disconnect(const CommandArgs&) {
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  // A browser flow still waiting would otherwise complete for a connection that is gone.
  // Ended without VAULT held: a first connection past its wait stores its record under
  // VAULT, and the disconnect then removes it.
  end_waiting_flows();
  VaultLock vault;
  if (auto loaded = load_connection(vault, *origin); !loaded) return fail(loaded.error());
  // Copied before the vault is emptied, because the revocation still needs the record. The lock is
  // held until the stored entry has been deleted too.
  std::optional<Conn> taken = vault.stored();
  vault.keep(std::nullopt);
  if (taken) revoke_refresh(*origin, *taken);
  delete_connection_entry(*origin);
  return Result<Json>(nullptr);
}

Result<Json> pellax_spend(const CommandArgs& args) {
  ArgReader reader("pellax_spend", args);
  auto store = reader.text("store");
  auto item = reader.text("item");
  auto label = reader.text("label");
  auto amount = reader.whole("amount");
  auto key = reader.text("key");
  if (reader.failed()) return reader.rejection();
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  // One failed check refuses the whole purchase, with the same text whichever value was wrong.
  if (!is_store_handle(*store) || !is_purchase_amount(*amount) || !is_purchase_key(*key) || !is_purchase_item(*item) ||
      !is_purchase_label(*label))
    return reject(kNotPurchase);
  OrderedJson body;
  body["store"] = *store;
  body["item"] = *item;
  body["label"] = *label;  // as given, not trimmed
  body["amount"] = *amount;
  body["key"] = *key;
  return answer_of(call_rest(*origin, RestPath::spend, {}, body));
}

Result<Json> pellax_spends(const CommandArgs& args) {
  ArgReader reader("pellax_spends", args);
  auto store = reader.text("store");
  auto since = reader.optional_text("since");
  if (reader.failed()) return reader.rejection();
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  if (!is_store_handle(*store)) return reject(kNotStoreHandle);
  // The pairs are form-encoded by call_rest, so the values go in here unescaped.
  Pairs query{{"store", *store}};
  if (*since && is_since(**since)) query.emplace_back("since", **since);  // a bad since is dropped quietly
  return answer_of(call_rest(*origin, RestPath::spends, query, std::nullopt));
}

Result<Json> pellax_profile(const CommandArgs& args) {
  ArgReader reader("pellax_profile", args);
  auto store = reader.text("store");
  auto visitor = reader.text("visitor");
  if (reader.failed()) return reader.rejection();
  auto origin = service_origin();
  if (!origin) return fail(origin.error());
  // Both values share one refusal text, so a bad store handle is also reported with kNotVisitor.
  if (!is_store_handle(*store) || !is_visitor_id(*visitor)) return reject(kNotVisitor);
  OrderedJson body;
  body["store"] = *store;
  body["visitor_id"] = *visitor;
  return answer_of(call_rest(*origin, RestPath::visitor_profile, {}, body));
}

Result<Json> pellax_open_link(const CommandArgs& args) {
  ArgReader reader("pellax_open_link", args);
  auto url = reader.text("url");
  if (reader.failed()) return reader.rejection();
  auto config = service_config();
  auto origin = origin_of(config->base_address);
  if (!origin) return fail(origin.error());
  // The link is checked against the service origin before the opener is looked at, so a link that
  // is not allowed gets that refusal even where no opener is set.
  if (!guard_open_link(*origin, *url)) return reject(kLinkNotAllowed);
  if (!config->open_https) return reject("failed: links cannot be opened here");
  if (auto opened = config->open_https(*url); !opened) return opened.failure();
  return Result<Json>(nullptr);
}

}  // namespace vudi::vault
