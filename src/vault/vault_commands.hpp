#pragma once
// The link to Pellax's thirteen commands: the service commands answered through the
// stored connection and the two browser flows. Start-up registers them after
// configure_service when the defaults do not do.
#include "core/command.hpp"

namespace vudi::vault {
CommandTable vault_commands();
}
