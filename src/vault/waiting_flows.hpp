#pragma once
// The browser flows that wait for the merchant's return on a loopback listener (the
// first connection, adding a store) live in the library above this one. A disconnect
// must end them before it removes the record, so that library registers here how.
#include <functional>

namespace vudi::vault {

// Set at start by the browser flows' library; a later call replaces the earlier one.
void set_waiting_flows_ender(std::function<void()> end);

// Ends every waiting browser flow and returns once their listeners are closed and their
// waiting state is cleared. Nothing happens when no ender is registered.
void end_waiting_flows();

}  // namespace vudi::vault
