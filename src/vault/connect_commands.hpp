#pragma once
// The command bodies of the two browser flows: pellax_connect, pellax_connect_reopen,
// pellax_connect_cancel, pellax_add_store and pellax_add_cancel.
#include "lib/command.hpp"

namespace vudi::vault {
CommandOutcome pellax_connect(const CommandArgs& args);
CommandOutcome pellax_connect_reopen(const CommandArgs& args);
CommandOutcome pellax_connect_cancel(const CommandArgs& args);
CommandOutcome pellax_add_store(const CommandArgs& args);
CommandOutcome pellax_add_cancel(const CommandArgs& args);
}  // namespace vudi::vault

namespace vudi {
// Registers the five bodies with the dispatcher; called once at start-up, beside
// register_vault_commands.
void register_connect_commands();
}  // namespace vudi
