#pragma once
// Registers the service commands answered through the stored connection with the
// dispatcher. Called once at start-up, after configure_service when the defaults do not do.
namespace vudi {
void register_vault_commands();
}
