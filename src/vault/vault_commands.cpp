#include "vault_commands.hpp"

#include "lib/dispatch.hpp"
#include "service_commands.hpp"

namespace vudi {

void register_vault_commands() {
  register_command_body("pellax_status", vault::pellax_status);
  register_command_body("pellax_call", vault::pellax_call);
  register_command_body("pellax_recheck", vault::pellax_recheck);
  register_command_body("pellax_disconnect", vault::pellax_disconnect);
  register_command_body("pellax_spend", vault::pellax_spend);
  register_command_body("pellax_spends", vault::pellax_spends);
  register_command_body("pellax_profile", vault::pellax_profile);
  register_command_body("pellax_open_link", vault::pellax_open_link);
}

}  // namespace vudi
