/*
 * Builds the table that ties each command name the page may invoke to its body;
 * register_all_commands adds it to the dispatcher's commands.
 */
#include "app/app_commands.hpp"

#include "app/links.hpp"
#include "app/selftest.hpp"
#include "core/app_handle.hpp"

namespace vudi {

CommandTable app_commands() {
  return {
      {"open_url", CommandMode::quick, open_url_command},
      {"open_main", CommandMode::quick,
       [](const CommandArgs&) -> Result<Json> {
         // Without an app handle nothing is shown, yet the page still gets a null success.
         if (auto handle = app_handle()) handle->show_main();
         return Json(nullptr);
       }},
      {"selftest_wanted", CommandMode::quick, selftest_wanted_command},
      {"selftest_full", CommandMode::quick, selftest_full_command},
      {"selftest_shop", CommandMode::quick, selftest_shop_command},
      {"selftest_note", CommandMode::quick, selftest_note_command},
  };
}

}  // namespace vudi
