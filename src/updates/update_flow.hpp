#pragma once
// Publishing statuses, the preferences, and the check/download routine with its
// background loop. Every function takes the state it works on; the spine uses the
// process-wide one (process_updates()).
#include <optional>
#include <stop_token>
#include <string>
#include <variant>

#include "updates_state.hpp"

namespace vudi::updates {

inline constexpr std::string_view kUpdateStatusEvent = "vantor-update-status";

// Logs "update: {json}", then stores and emits the status.
void publish_update_status(Updates& u, const UpdateStatus& status);
// Stores the status, then emits it to the web view of `main` only. No log line.
void store_and_emit_update_status(Updates& u, const UpdateStatus& status);

// The version of the update downloaded and waiting (or being installed), if any.
std::optional<std::string> held_update_version(Updates& u = process_updates());

Prefs read_update_prefs(Updates& u);
// Writes updates.json, then keeps the preferences, wakes the loop and logs the choice.
Result<Prefs> save_update_prefs(Updates& u, const Prefs& prefs);
// Start-up: reads updates.json into the state; both preferences on when it is missing or bad.
void load_update_prefs(Updates& u = process_updates());

// One check; downloads a newer version when `download` holds. Callers hold `busy`.
UpdateStatus check_for_update(Updates& u, bool download);
// One download of a found update. Callers hold `busy`.
UpdateStatus download_and_hold(Updates& u, FoundUpdate update);

// The background task: a pass at once, then one every check interval or on a wake-up.
// Runs until stopped: by quitting, or by its state's destructor, which waits for it.
void update_loop(Updates& u, std::stop_token stop = {});
// Start-up: spawns the loop on the runtime when the updater is configured, once per
// process; when updating is off for a reason of its own, logs "updates are off: {reason}".
void start_update_loop(Updates& u = process_updates());
// Quitting: ends the loop and cancels a transfer in flight, so the runtime can shut down.
// Does not wait; the state's destructor does.
void stop_update_loop(Updates& u = process_updates());

}  // namespace vudi::updates
