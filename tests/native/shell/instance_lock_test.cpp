#include "shell/instance_lock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

namespace {
// Sets the variables the lock file depends on for one test, and puts them back after.
struct LockPlaces : ::testing::Test {
  fs::path dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vudi-lock-places-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
    for (const char* name : {"XDG_DATA_HOME", "HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    fs::remove_all(dir);
  }
  fs::path folder(const std::string& name, fs::perms mode) {
    fs::create_directories(dir / name);
    fs::permissions(dir / name, mode);
    return dir / name;
  }
  std::string own_name() const { return "io.brenvoll.kelvane-" + std::to_string(::geteuid()); }
};
}  // namespace

// Without a data folder or a home: the runtime folder when it is private, else a private
// folder of this user's in the temporary folder; never a folder others can write to.
TEST_F(LockPlaces, WithoutAHomeTheLockStaysInAFolderOfThisUsersOwn) {
  const auto id = "io.brenvoll.kelvane";
  ::setenv("XDG_RUNTIME_DIR", folder("run", fs::perms::owner_all).c_str(), 1);
  EXPECT_EQ(vudi::shell::instance_lock_file(id), dir / "run" / id / "instance.lock");

  // A runtime folder others may write to, or a relative one, is passed over.
  for (const std::string runtime : {folder("open-run", fs::perms::all).string(), std::string("relative/run")}) {
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const auto file = vudi::shell::instance_lock_file(id);
    ASSERT_TRUE(file) << runtime;
    EXPECT_EQ(*file, dir / "tmp" / own_name() / "instance.lock") << runtime;
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "tmp" / own_name()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  ::unsetenv("XDG_RUNTIME_DIR");
  const auto file = vudi::shell::instance_lock_file(id);
  ASSERT_TRUE(file);
  EXPECT_TRUE(vudi::shell::take_instance_lock(*file));
  EXPECT_FALSE(vudi::shell::take_instance_lock(*file));
}

TEST_F(LockPlaces, AFolderMadeByAnotherOrOpenToOthersIsNotTaken) {
  const auto id = "io.brenvoll.kelvane";
  const fs::path own = dir / "tmp" / own_name();
  // Made before us, open to everybody.
  fs::create_directories(own);
  fs::permissions(own, fs::perms::all);
  EXPECT_EQ(vudi::shell::instance_lock_file(id), std::nullopt);
  fs::remove_all(own);
  // A link to a private folder in its place.
  fs::create_symlink(folder("elsewhere", fs::perms::owner_all), own);
  EXPECT_EQ(vudi::shell::instance_lock_file(id), std::nullopt);
  fs::remove(own);
  // Owned by another user (only root can arrange that).
  if (::geteuid() == 0) {
    fs::create_directories(own);
    fs::permissions(own, fs::perms::owner_all);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    EXPECT_EQ(vudi::shell::instance_lock_file(id), std::nullopt);
    fs::remove_all(own);
  }
  // Ours and private: taken.
  EXPECT_EQ(vudi::shell::instance_lock_file(id), own / "instance.lock");
  EXPECT_TRUE(vudi::shell::private_folder(own));
}
