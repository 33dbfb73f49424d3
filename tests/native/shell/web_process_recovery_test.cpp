#include "shell/web_process_recovery.hpp"

#include <gtest/gtest.h>

using namespace vudi::shell;
using After = AfterWebProcessEnded;

namespace {
// Plays a history of 'e' (the web process ended) and 's' (the page's first script ran)
// and answers what each end led to.
std::vector<After> play(std::string_view history) {
  WebProcessRecovery recovery;
  std::vector<After> out;
  for (char step : history) {
    if (step == 'e') out.push_back(recovery.on_ended());
    else recovery.on_page_started();
  }
  return out;
}
constexpr After R = After::reload, E = After::show_error, N = After::nothing;
}  // namespace

TEST(WebProcessRecovery, ReloadsABoundedNumberOfTimesInARow) {
  ASSERT_EQ(WebProcessRecovery::kReloadsInARow, 3);
  struct Case { const char* history; std::vector<After> after; };
  const Case cases[] = {
      {"e", {R}},
      {"eee", {R, R, R}},
      {"eeee", {R, R, R, E}},
      {"eeeeee", {R, R, R, E, N, N}},
      // A reload that reached the page's first script starts the count again.
      {"eeeseeee", {R, R, R, R, R, R, E}},
      {"sesesesese", {R, R, R, R, R}},
      {"eseeeseeee", {R, R, R, R, R, R, R, E}},
      // Once the window gave up, a late start does not bring the reloads back.
      {"eeeeseee", {R, R, R, E, N, N, N}},
  };
  for (const auto& c : cases) EXPECT_EQ(play(c.history), c.after) << c.history;
}

TEST(WebProcessRecovery, OneLinePerEnd) {
  EXPECT_EQ(web_process_ended_line("main", "crashed", R, 2),
            "web process of window main crashed; reloading its page (2 of 3 in a row)");
  EXPECT_EQ(web_process_ended_line("mini", "ran out of memory", E, 4),
            "web process of window mini ran out of memory 4 times in a row; showing an error instead of the page");
  EXPECT_EQ(web_process_ended_line("main", "crashed", N, 5),
            "web process of window main crashed after the window gave up; nothing done");
}
