// The application's start-up registers every subsystem's command table, and together
// they are exactly the allowed commands.
#include <gtest/gtest.h>

#include "app/app.hpp"
#include "core/dispatch.hpp"

using namespace vudi;

TEST(AppCommands, EverySubsystemTableTogetherIsExactlyTheAllowList) {
  auto registered = register_all_commands();
  EXPECT_TRUE(registered) << (registered ? "" : registered.error());
  clear_commands();
}
