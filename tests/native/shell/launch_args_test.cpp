/*
 * Checks how launch arguments are sorted: an address counts as ours only by its scheme, compared
 * without regard to case, and the rest are dropped from the list.
 */
#include "shell/launch_args.hpp"

#include <gtest/gtest.h>

using namespace vudi::shell;

TEST(LaunchArgs, OnlyTheLinkSchemeInAnyCaseIsOurs) {
  struct Case { const char* address; bool ours; };
  // The near misses add a letter, drop one or put something in front of the scheme. "viderirodo:"
  // with nothing after it still counts.
  for (auto c : {Case{"viderirodo://open", true}, Case{"VIDERIRODO://open", true}, Case{"ViderIrodo:x", true},
                 Case{"viderirodo:", true}, Case{"viderirodox://open", false}, Case{"viderirod://open", false},
                 Case{"https://viderirodo.example/", false}, Case{"mailto:someone@example.com", false},
                 Case{"x-viderirodo://open", false}, Case{"--viderirodo://open", false}, Case{"", false}}) {
    EXPECT_EQ(has_link_scheme(c.address), c.ours) << c.address;
  }
}

TEST(LaunchArgs, ForeignAddressesMakeAPlainLaunch) {
  struct Case { std::vector<std::string> args; std::vector<std::string> ours; };
  const Case cases[] = {
      {{}, {}},
      {{"https://example.com/"}, {}},
      {{"https://example.com/", "mailto:a@example.com"}, {}},
      {{"mailto:a@example.com", "viderirodo://open", "https://example.com/", "VIDERIRODO://b"},
       {"viderirodo://open", "VIDERIRODO://b"}},
      {{"--flag", "viderirodo://open"}, {"viderirodo://open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(link_addresses(c.args), c.ours) << c.args.size();
}
