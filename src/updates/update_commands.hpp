#pragma once
// The six update commands of the page and the install when the application quits.
#include <functional>

#include "core/command.hpp"
#include "updates_state.hpp"

namespace vudi::updates {

// update_status, update_prefs, set_update_prefs (quick) and check_update,
// download_update, restart_app (tasks), answered on the given state.
CommandTable update_commands(Updates& u);

Result<Json> update_status_command(Updates& u);
Result<Json> update_prefs_command(Updates& u);
Result<Json> set_update_prefs_command(Updates& u, const CommandArgs& args);
Result<Json> check_update_command(Updates& u);
Result<Json> download_update_command(Updates& u);
Result<Json> restart_app_command(Updates& u);

// The exit was asked for: an install that restart_app is running still finishes, but
// the application then exits as asked instead of restarting.
void note_exit_requested(Updates& u = process_updates());

// The exit event: installs a downloaded update so that the next launch opens it. Waits
// for an install that restart_app is running. Never fails; writes its own log lines.
void install_before_quitting(Updates& u = process_updates());

}  // namespace vudi::updates
