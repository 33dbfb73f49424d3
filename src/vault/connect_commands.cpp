#include "connect_commands.hpp"

#include "add_store_flow.hpp"
#include "connect_flow.hpp"
#include "lib/arg_reader.hpp"
#include "lib/dispatch.hpp"
#include "pending_login.hpp"

namespace vudi::vault {
namespace {

CommandOutcome outcome_of(Result<Json> result) {
  if (!result) return CommandOutcome::reject(result.error());
  return CommandOutcome::answer(std::move(*result));
}

}  // namespace

CommandOutcome pellax_connect(const CommandArgs&) { return outcome_of(run_connect()); }

CommandOutcome pellax_connect_reopen(const CommandArgs&) {
  if (auto error = reopen_connect()) return CommandOutcome::reject(*error);
  return CommandOutcome::answer(nullptr);
}

CommandOutcome pellax_connect_cancel(const CommandArgs&) {
  cancel_pending_login();
  return CommandOutcome::answer(nullptr);
}

CommandOutcome pellax_add_store(const CommandArgs& args) {
  ArgReader reader("pellax_add_store", args);
  auto store = reader.optional_text("store");
  if (reader.failed()) return reader.rejection();
  return outcome_of(add_store(*store));
}

CommandOutcome pellax_add_cancel(const CommandArgs&) {
  cancel_add_store_return();
  return CommandOutcome::answer(nullptr);
}

}  // namespace vudi::vault

namespace vudi {

void register_connect_commands() {
  register_command_body("pellax_connect", vault::pellax_connect);
  register_command_body("pellax_connect_reopen", vault::pellax_connect_reopen);
  register_command_body("pellax_connect_cancel", vault::pellax_connect_cancel);
  register_command_body("pellax_add_store", vault::pellax_add_store);
  register_command_body("pellax_add_cancel", vault::pellax_add_cancel);
}

}  // namespace vudi
