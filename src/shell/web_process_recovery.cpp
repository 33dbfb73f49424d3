/*
 * Counts how often a window's web process has ended since its page last started, answers each end
 * with what the window does next, and words the log line for that answer. Giving up is final:
 * nothing here clears it.
 */
#include "shell/web_process_recovery.hpp"

#include <fmt/format.h>

namespace vudi::shell {

AfterWebProcessEnded WebProcessRecovery::on_ended() {
  if (gave_up_) return AfterWebProcessEnded::nothing;
  ++ends_in_a_row_;
  // With the limit of 3, ends one to three answer reload, the fourth answers show_error and later
  // ones nothing.
  if (ends_in_a_row_ <= kReloadsInARow) return AfterWebProcessEnded::reload;
  gave_up_ = true;
  return AfterWebProcessEnded::show_error;
}

void WebProcessRecovery::on_page_started() {
  if (!gave_up_) ends_in_a_row_ = 0;
}

std::string web_process_ended_line(std::string_view window, std::string_view reason, AfterWebProcessEnded after,
                                   int ends_in_a_row) {
  switch (after) {
    case AfterWebProcessEnded::reload:
      return fmt::format("web process of window {} {}; reloading its page ({} of {} in a row)", window, reason,
                         ends_in_a_row, WebProcessRecovery::kReloadsInARow);
    case AfterWebProcessEnded::show_error:
      return fmt::format("web process of window {} {} {} times in a row; showing an error instead of the page", window,
                         reason, ends_in_a_row);
    case AfterWebProcessEnded::nothing:
      break;
  }
  return fmt::format("web process of window {} {} after the window gave up; nothing done", window, reason);
}

}  // namespace vudi::shell
