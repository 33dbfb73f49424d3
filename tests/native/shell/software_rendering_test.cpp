/*
 * Checks when drawing falls back to the CPU and what the web process's environment gains from it.
 * Both functions read variables through a callable, so a map stands in for the real environment
 * and the tests change no process-wide state.
 */
#include "shell/software_rendering.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using vudi::shell::renders_in_software;
using vudi::shell::web_process_environment;

namespace {

struct FakeEnvironment {
  std::map<std::string, std::string> values;
  // A missing name gives nullptr, as getenv does, while a stored "" gives a pointer to an empty
  // string, so the table can tell unset from empty.
  const char* operator()(const char* name) const {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  }
};

}  // namespace

TEST(SoftwareRendering, WithoutARenderNodeOrWithMesaToldSo) {
  struct Case { bool node; const char* forced; bool software; };
  const Case cases[] = {
      {true, nullptr, false},
      {false, nullptr, true},
      {true, "1", true},
      {true, "true", true},
      {true, "0", false},
      {true, "false", false},
      {true, "", false},
      {false, "0", true},  // nothing else to draw with
  };
  for (const auto& c : cases) {
    FakeEnvironment env;
    if (c.forced) env.values["LIBGL_ALWAYS_SOFTWARE"] = c.forced;
    EXPECT_EQ(renders_in_software(c.node, env), c.software) << c.node << " " << (c.forced ? c.forced : "unset");
  }
}

TEST(SoftwareRendering, PaintsOnTheCpuUnlessAGpuDrawsOrTheUserChose) {
  FakeEnvironment env;
  // Without software rendering there is nothing to add.
  EXPECT_TRUE(web_process_environment(false, env).empty());
  const auto software = web_process_environment(true, env);
  ASSERT_EQ(software.size(), 1u);
  EXPECT_EQ(software[0].first, "WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  EXPECT_EQ(software[0].second, "1");
  // The user's own choice stands, even one that turns it off.
  env.values["WEBKIT_SKIA_ENABLE_CPU_RENDERING"] = "0";
  EXPECT_TRUE(web_process_environment(true, env).empty());
}
