#pragma once
// The six update commands of the page and the install when the application quits.
#include <functional>

#include "lib/command.hpp"
#include "updates_state.hpp"

namespace vudi {

// Registers update_status, update_prefs, set_update_prefs (quick) and check_update,
// download_update, restart_app (tasks) on the process-wide state. `let_go_of_single_instance`
// runs just before the process turns into the newly installed version.
void register_update_commands(std::function<void()> let_go_of_single_instance);
// The same bodies on a given state (tests).
void register_update_commands_on(Updates& u);

CommandOutcome update_status_command(Updates& u);
CommandOutcome update_prefs_command(Updates& u);
CommandOutcome set_update_prefs_command(Updates& u, const CommandArgs& args);
CommandOutcome check_update_command(Updates& u);
CommandOutcome download_update_command(Updates& u);
CommandOutcome restart_app_command(Updates& u);

// The exit event: installs a downloaded update so that the next launch opens it. Waits
// for an install that restart_app is running. Never fails; writes its own log lines.
void install_before_quitting(Updates& u = updates());

}  // namespace vudi
