/*
 * Builds the table that ties each command name to its mode and its body. Before returning it,
 * vault_commands registers how the waiting browser flows are ended, so that is in place before a
 * command from this table can run. Calling it again registers the same ender once more.
 */
#include "vault/vault_commands.hpp"

#include "vault/add_store_flow.hpp"
#include "vault/connect_commands.hpp"
#include "vault/pending_login.hpp"
#include "vault/service_commands.hpp"
#include "vault/waiting_flows.hpp"

namespace vudi::vault {

CommandTable vault_commands() {
  // A disconnect ends both browser flows first, so neither completes for a connection
  // that is gone.
  set_waiting_flows_ender([] {
    end_pending_login();
    end_add_store_return();
  });
  // A body that waits for the network or the vault lock needs task mode, since it blocks the
  // thread it runs on.
  return {
      {"pellax_status", CommandMode::task, pellax_status},
      {"pellax_connect", CommandMode::task, pellax_connect},
      {"pellax_connect_reopen", CommandMode::quick, pellax_connect_reopen},
      {"pellax_connect_cancel", CommandMode::quick, pellax_connect_cancel},
      {"pellax_add_store", CommandMode::task, pellax_add_store},
      {"pellax_add_cancel", CommandMode::quick, pellax_add_cancel},
      {"pellax_open_link", CommandMode::quick, pellax_open_link},
      {"pellax_call", CommandMode::task, pellax_call},
      {"pellax_spend", CommandMode::task, pellax_spend},
      {"pellax_spends", CommandMode::task, pellax_spends},
      {"pellax_profile", CommandMode::task, pellax_profile},
      {"pellax_recheck", CommandMode::task, pellax_recheck},
      {"pellax_disconnect", CommandMode::task, pellax_disconnect},
  };
}

}  // namespace vudi::vault
