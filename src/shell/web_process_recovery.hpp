#pragma once
// What a window does when the web process behind its page ends without being asked to:
// it reloads the page, but only a bounded number of times in a row, so that a page that
// brings its process down at every start does not keep the machine busy for ever. A
// reload that gets as far as the page's first script counts as a recovery and starts the
// count again.
#include <string>
#include <string_view>

namespace vudi::shell {

enum class AfterWebProcessEnded { reload, show_error, nothing };

class WebProcessRecovery {
 public:
  static constexpr int kReloadsInARow = 3;

  // The web process ended: answers what the window does now.
  AfterWebProcessEnded on_ended();
  // The page's first script ran.
  void on_page_started();

  // Ends in a row since the page last started.
  int ends_in_a_row() const { return ends_in_a_row_; }

 private:
  int ends_in_a_row_ = 0;
  bool gave_up_ = false;
};

// The lifecycle line for one end of a window's web process; `reason` says how it ended
// ("crashed", "ran out of memory").
std::string web_process_ended_line(std::string_view window, std::string_view reason, AfterWebProcessEnded after,
                                   int ends_in_a_row);

// The text the window shows in place of its page once it has given up.
inline constexpr const char* kPageStoppedText =
    "Pellax Vudi stopped working in this window and could not start it again.\n"
    "Quit Pellax Vudi from its menu-bar icon and open it again.";

}  // namespace vudi::shell
