/*
 * Checks how an install folder is swapped for the contents of an update archive, on real folders
 * in the file system. A mark file lists what the install owns; the check compares it with what is
 * there, and the replacement goes ahead only when nothing foreign is found. Refusals are tested by
 * comparing the whole tree before and after, and by looking for leftovers beside the folder. One
 * test runs the install script to show that it and the updater agree on the mark.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fmt/format.h>

#include <functional>

#include "test_support.hpp"
#include "update_fixtures.hpp"
#include "updates/install_folder.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;
namespace fs = std::filesystem;
using Kind = ArchiveEntry::Kind;

TEST(SafeEntryPath, CleansOrRefuses) {
  // Empty parts and "." are dropped, so "lib//a.so" becomes "lib/a.so" and "./" becomes the empty
  // path, the folder itself. A ".." part is refused even where it would stay inside, as in
  // "lib/..", while "a..b" is an ordinary name.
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
    // The mark is written last so that it lists both files; a file added afterwards would count as
    // foreign and block the update.
    ASSERT_EQ(error_of(mark_install_folder(app)), std::nullopt);
  }
  // Lists what lies next to the install folder, where a forgotten staging folder or a copy of the
  // old install would show up.
  std::vector<std::string> beside() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(parent)) names.push_back(e.path().filename().string());
    return names;
  }
};

}  // namespace

TEST_F(InstallFolder, ReplacesTheWholeFolder) {
  // The last entry carries the set-user-id bit (04755), which must not survive unpacking. The
  // folder entry asks for 0755, while the folder on disk is given 0750 to show which of the two
  // wins.
  const auto archive = make_tar_gz({{"./", "", Kind::folder, 0755},
                                    {"./pellax-vudi", "new program", Kind::file, 0755},
                                    {"./lib", "", Kind::folder, 0755},
                                    {"./lib/part.txt", "new part", Kind::file, 04755}});
  ::chmod(app.c_str(), 0750);
  ASSERT_EQ(error_of(replace_install_folder(app, archive, "pellax-vudi")), std::nullopt);
  // The listing starts with the mark's content: its header, then the sorted paths from the
  // archive. The mark does not list itself, and the old data file appears nowhere.
  EXPECT_EQ(tree_listing(app), fmt::format(".pellax-vudi-install file:{}\nlib\nlib/part.txt\npellax-vudi\n"
                                           "\nlib dir\nlib/part.txt file:new part\npellax-vudi file:new program\n",
                                           kInstallMarkHeader))
      << "the new folder is marked with what the archive brought";
  EXPECT_EQ(beside(), std::vector<std::string>{"Pellax Vudi"}) << "the old folder and the staging are gone";
  struct stat st {};
  ASSERT_EQ(::stat((app / "pellax-vudi").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  ASSERT_EQ(::stat((app / "lib/part.txt").c_str(), &st), 0);
  EXPECT_FALSE(st.st_mode & S_ISUID) << "no set-id bits from an archive";
  ASSERT_EQ(::stat(app.c_str(), &st), 0);
  // The mask keeps the permission and special bits and drops the file type, which `st_mode` also
  // holds.
  EXPECT_EQ(st.st_mode & 07777, 0750u) << "the folder keeps its own mode";
}

TEST_F(InstallFolder, TheFolderAnUpdateMadeTakesTheNextUpdate) {
  // The second archive brings a file that the third lacks. The mark written by the first
  // replacement must cover it, or the next update would refuse the folder because of `res/a.txt`.
  ASSERT_EQ(error_of(replace_install_folder(app, make_tar_gz({{"pellax-vudi", "second"}, {"res/a.txt", "a"}}), "pellax-vudi")),
            std::nullopt);
  EXPECT_EQ(error_of(check_install_folder(app)), std::nullopt);
  ASSERT_EQ(error_of(replace_install_folder(app, make_tar_gz({{"pellax-vudi", "third"}}), "pellax-vudi")), std::nullopt);
  EXPECT_EQ(read_text(app / "pellax-vudi"), "third");
  EXPECT_FALSE(fs::exists(app / "res")) << "what the old install owned went with it";
  EXPECT_EQ(beside(), std::vector<std::string>{"Pellax Vudi"});
}

// A folder shared with anything else (a file placed beside the program, another
// program's folder) is never swapped: its files would go with the old install.
TEST(InstallFolderRefusal, AFolderNotOfItsOwnIsRefusedAndLeftAsItWas) {
  const auto archive = make_tar_gz({{"pellax-vudi", "new program", Kind::file, 0755}});
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> arrange;
    const char* reason_names;  // what the refusal must name
  };
  // Every case starts from a correctly marked folder and changes one thing, so the refusal can
  // only come from that change and its text must name it.
  const Case cases[] = {
      {"no mark", [](const fs::path& app) { fs::remove(app / kInstallMarkFile); }, ".pellax-vudi-install"},
      {"a mark of another first line",
       [](const fs::path& app) { write_text(app / kInstallMarkFile, "my notes\npellax-vudi\n"); }, "not an install mark"},
      {"a mark that lists a path outside",
       [](const fs::path& app) {
         write_text(app / kInstallMarkFile, std::string(kInstallMarkHeader) + "\npellax-vudi\n../elsewhere\n");
       },
       "../elsewhere"},
      {"a file placed beside the program", [](const fs::path& app) { write_text(app / "notes.txt", "mine"); },
       "notes.txt"},
      {"a file placed in the install's own folder",
       [](const fs::path& app) { write_text(app / "data" / "mine.txt", "mine"); }, "data/mine.txt"},
      {"a folder of another program", [](const fs::path& app) { write_text(app / "other" / "tool", "#!/bin/sh"); },
       "other"},
      {"a symbolic link put there", [](const fs::path& app) { fs::create_directory_symlink("/etc", app / "etc"); },
       "etc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path parent = fresh_folder("refused");
    const fs::path app = parent / "bin";
    write_text(app / "pellax-vudi", "old program");
    write_text(app / "data" / "old.txt", "old data");
    ASSERT_EQ(error_of(mark_install_folder(app)), std::nullopt);
    c.arrange(app);
    // Taken after the change, so the comparison below also covers the foreign file and not just
    // the old install.
    const std::string before = tree_listing(app);

    const auto refusal = error_of(check_install_folder(app));
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(c.reason_names), std::string::npos) << *refusal;
    // Replacing gives the same refusal as the check alone, so a caller can ask beforehand and get
    // the answer the update would give.
    EXPECT_EQ(error_of(replace_install_folder(app, archive, "pellax-vudi")), refusal);
    EXPECT_EQ(tree_listing(app), before) << "every file as it was";
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(parent)) beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"bin"}) << "nothing made beside it";
  }
}

// tools/install-app.sh writes the mark the updater reads, and refuses a shared folder.
TEST(InstallApp, InstallsIntoAFolderOfItsOwnOnly) {
  const fs::path work = fresh_folder("install-app");
  const fs::path program = work / "built-program";
  write_text(program, "#!/bin/sh\necho built\n");
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
  // Yields the script's exit status: 0 when it installed, 3 when it refused a folder that holds
  // something not its own.
  auto install = [&](const fs::path& into) {
    return run(fmt::format("bash '{}' '{}' '{}' 2>/dev/null", INSTALL_APP_SCRIPT, into.string(), program.string()));
  };

  const fs::path own = work / "Pellax Vudi";
  ASSERT_EQ(install(own), 0);
  EXPECT_EQ(error_of(check_install_folder(own)), std::nullopt) << "the updater takes the installed folder";
  EXPECT_EQ(read_text(own / "pellax-vudi"), read_text(program));

  // Again over an install, also one that an update left with more files of its own.
  write_text(own / "resources" / "VERSION", "0.3.0");
  // Marking again makes the added file part of the install, so the script may replace it. The note
  // written further down gets no new mark and leads to a refusal.
  ASSERT_EQ(error_of(mark_install_folder(own)), std::nullopt);
  ASSERT_EQ(install(own), 0);
  EXPECT_EQ(error_of(check_install_folder(own)), std::nullopt);
  EXPECT_FALSE(fs::exists(own / "resources"));

  const fs::path shared = work / "bin";
  // This folder has no mark at all, so the script has to treat its content as belonging to someone
  // else.
  write_text(shared / "other-tool", "someone else's");
  const std::string shared_before = tree_listing(shared);
  EXPECT_EQ(install(shared), 3);
  EXPECT_EQ(tree_listing(shared), shared_before);

  write_text(own / "notes.txt", "mine");
  const std::string own_before = tree_listing(own);
  EXPECT_EQ(install(own), 3);
  EXPECT_EQ(tree_listing(own), own_before);
}

TEST_F(InstallFolder, UnsafeOrIncompleteArchivesLeaveTheOldFolderWhole) {
  const std::string before = tree_listing(app);
  struct Case {
    const char* name;
    Bytes archive;
  };
  // The cases with a bad entry also carry a proper program, so it is that entry which makes the
  // archive fail, not a missing program. The whole archive is refused; the good entries are not
  // installed without the bad one.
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
    EXPECT_FALSE(replace_install_folder(app, c.archive, "pellax-vudi")) << c.name;
    EXPECT_EQ(tree_listing(app), before) << c.name;
    // A failure partway through unpacking must also clear away its staging, or each failed update
    // would leave a folder behind.
    EXPECT_EQ(beside(), std::vector<std::string>{"Pellax Vudi"}) << c.name;
  }
  // The two places the escaping entries aim at: next to the install folder, and an absolute path
  // outside it.
  EXPECT_FALSE(fs::exists(parent / "escaped"));
  EXPECT_FALSE(fs::exists("/tmp/escaped-absolute"));
}

// The archive here is a good one, so the error comes from the missing folder: an update replaces
// an install and does not make a first one.
TEST_F(InstallFolder, AMissingInstallFolderIsAnError) {
  EXPECT_FALSE(replace_install_folder(parent / "nowhere", make_tar_gz({{"pellax-vudi", "new"}}), "pellax-vudi"));
}
