#pragma once
// The command bodies of the two browser flows: pellax_connect, pellax_connect_reopen,
// pellax_connect_cancel, pellax_add_store and pellax_add_cancel.
#include "core/command.hpp"

namespace vudi::vault {
Result<Json> pellax_connect(const CommandArgs& args);
Result<Json> pellax_connect_reopen(const CommandArgs& args);
Result<Json> pellax_connect_cancel(const CommandArgs& args);
Result<Json> pellax_add_store(const CommandArgs& args);
Result<Json> pellax_add_cancel(const CommandArgs& args);
}  // namespace vudi::vault
