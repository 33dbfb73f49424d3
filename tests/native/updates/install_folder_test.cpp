#include <gtest/gtest.h>

#include <sys/stat.h>

#include "test_support.hpp"
#include "update_fixtures.hpp"
#include "updates/install_folder.hpp"

using namespace vudi;
using namespace vudi::testing;
namespace fs = std::filesystem;
using Kind = ArchiveEntry::Kind;

TEST(SafeEntryPath, CleansOrRefuses) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"app", "app"},
      {"./app", "app"},
      {"lib//a.so", "lib/a.so"},
      {"lib/./a.so", "lib/a.so"},
      {"lib/", "lib"},
      {"./", ""},
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"../evil", std::nullopt},
      {"lib/../../evil", std::nullopt},
      {"lib/..", std::nullopt},
      {"..", std::nullopt},
      {"a..b", "a..b"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(safe_entry_path(name), expected) << name;
}

namespace {

struct InstallFolder : ::testing::Test {
  fs::path parent = fresh_folder("installed");
  fs::path app = parent / "Pellax Vudi";
  void SetUp() override {
    write_text(app / "pellax-vudi", "old program");
    write_text(app / "data" / "old.txt", "old data");
  }
  std::vector<std::string> beside() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(parent)) names.push_back(e.path().filename().string());
    return names;
  }
};

}  // namespace

TEST_F(InstallFolder, ReplacesTheWholeFolder) {
  const auto archive = make_tar_gz({{"./", "", Kind::folder, 0755},
                                    {"./pellax-vudi", "new program", Kind::file, 0755},
                                    {"./lib", "", Kind::folder, 0755},
                                    {"./lib/part.txt", "new part", Kind::file, 04755}});
  ::chmod(app.c_str(), 0750);
  ASSERT_EQ(replace_install_folder(app, archive, "pellax-vudi"), std::nullopt);
  EXPECT_EQ(tree_listing(app), "lib dir\nlib/part.txt file:new part\npellax-vudi file:new program\n");
  EXPECT_EQ(beside(), std::vector<std::string>{"Pellax Vudi"}) << "the old folder and the staging are gone";
  struct stat st {};
  ASSERT_EQ(::stat((app / "pellax-vudi").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  ASSERT_EQ(::stat((app / "lib/part.txt").c_str(), &st), 0);
  EXPECT_FALSE(st.st_mode & S_ISUID) << "no set-id bits from an archive";
  ASSERT_EQ(::stat(app.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u) << "the folder keeps its own mode";
}

TEST_F(InstallFolder, UnsafeOrIncompleteArchivesLeaveTheOldFolderWhole) {
  const std::string before = tree_listing(app);
  struct Case {
    const char* name;
    Bytes archive;
  };
  const Case cases[] = {
      {"entry with ..", make_tar_gz({{"pellax-vudi", "new"}, {"../escaped", "out"}})},
      {"nested ..", make_tar_gz({{"pellax-vudi", "new"}, {"lib/../../escaped", "out"}})},
      {"absolute path", make_tar_gz({{"pellax-vudi", "new"}, {"/tmp/escaped-absolute", "out"}})},
      {"symbolic link", make_tar_gz({{"pellax-vudi", "new"}, {"link", "/etc", Kind::symlink}})},
      {"hard link", make_tar_gz({{"pellax-vudi", "new"}, {"copy", "/etc/passwd", Kind::hardlink}})},
      {"named pipe", make_tar_gz({{"pellax-vudi", "new"}, {"pipe", "", Kind::fifo}})},
      {"program missing", make_tar_gz({{"other", "new"}})},
      {"program is a folder", make_tar_gz({{"pellax-vudi", "", Kind::folder, 0755}})},
      {"not an archive", bytes_of("this is not an archive at all")},
      {"empty archive", make_tar_gz({})},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(replace_install_folder(app, c.archive, "pellax-vudi")) << c.name;
    EXPECT_EQ(tree_listing(app), before) << c.name;
    EXPECT_EQ(beside(), std::vector<std::string>{"Pellax Vudi"}) << c.name;
  }
  EXPECT_FALSE(fs::exists(parent / "escaped"));
  EXPECT_FALSE(fs::exists("/tmp/escaped-absolute"));
}

TEST_F(InstallFolder, AMissingInstallFolderIsAnError) {
  EXPECT_TRUE(replace_install_folder(parent / "nowhere", make_tar_gz({{"pellax-vudi", "new"}}), "pellax-vudi"));
}
