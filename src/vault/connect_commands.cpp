/*
 * Adapts the two browser flows to the command signature. Flow errors pass through as their texts,
 * and commands with nothing to report answer JSON null. Only pellax_add_store reads its arguments.
 */
#include "connect_commands.hpp"

#include "add_store_flow.hpp"
#include "connect_flow.hpp"
#include "core/arg_reader.hpp"
#include "pending_login.hpp"
#include "waiting_flows.hpp"

namespace vudi::vault {
namespace {

Result<Json> outcome_of(Result<Json> result) {
  if (!result) return fail(result.error());
  return Result<Json>(std::move(*result));
}

}  // namespace

Result<Json> pellax_connect(const CommandArgs&) { return outcome_of(run_connect()); }

Result<Json> pellax_connect_reopen(const CommandArgs&) {
  if (auto reopened = reopen_connect(); !reopened) return reopened.failure();
  return Result<Json>(nullptr);
}

// Nothing is read back from the cancelling call, so this answers null whatever was waiting.
Result<Json> pellax_connect_cancel(const CommandArgs&) {
  cancel_pending_login();
  return Result<Json>(nullptr);
}

Result<Json> pellax_add_store(const CommandArgs& args) {
  ArgReader reader("pellax_add_store", args);
  auto store = reader.optional_text("store");
  // Checked before add_store is called, so a rejected argument starts no flow.
  if (reader.failed()) return reader.rejection();
  return outcome_of(add_store(*store));
}

Result<Json> pellax_add_cancel(const CommandArgs&) {
  cancel_add_store_return();
  return Result<Json>(nullptr);
}

}  // namespace vudi::vault
