#include "shell/instance_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

TEST(InstanceLock, TheSecondTakerIsRefusedAndAMissingFolderIsNoGuard) {
  const fs::path dir = fs::temp_directory_path() / ("vudi-lock-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "io.brenvoll.kelvane" / "instance.lock";
  EXPECT_TRUE(vudi::shell::take_instance_lock(file));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(vudi::shell::take_instance_lock(file));
  EXPECT_TRUE(vudi::shell::take_instance_lock("/proc/no-such-folder/instance.lock"));
  fs::remove_all(dir);
}

TEST(InstanceLock, FileFollowsTheDataFolder) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", "/data/here", 1);
  EXPECT_EQ(vudi::shell::instance_lock_file("io.brenvoll.kelvane"), fs::path("/data/here/io.brenvoll.kelvane/instance.lock"));
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/m", 1);
  EXPECT_EQ(vudi::shell::instance_lock_file("io.brenvoll.kelvane"), fs::path("/home/m/.local/share/io.brenvoll.kelvane/instance.lock"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.c_str(), 1);
}
