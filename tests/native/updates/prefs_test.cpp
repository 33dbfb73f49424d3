/*
 * Covers the two update choices, autoCheck and autoDownload, from their JSON text through the file
 * on disk to the commands that read and set them. The fixture points an Updates object at a file
 * in a folder of its own, and the tests then compare three places: the prefs kept in memory, the
 * text of the file and the log. Loading falls back to both choices on, while a failed save has to
 * leave memory as it was. The commands are called directly with hand-made arguments.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "test_support.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"
#include "updates/update_prefs.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;

// A missing key counts as true and an unknown key is ignored. An array is read by position and
// must have exactly two elements. A known key with a value that is not a boolean, a repeated key,
// or text after the closing brace makes the whole text unreadable instead of half applied.
TEST(PrefsText, ReadsLenientlyAndRefusesWhatIsAmbiguous) {
  struct Case {
    const char* text;
    std::optional<Prefs> expected;
  };
  const Case cases[] = {
      {"{}", Prefs{true, true}},
      {R"({"autoCheck":false})", Prefs{false, true}},
      {R"({"autoDownload":false})", Prefs{true, false}},
      {R"({"autoCheck":false,"autoDownload":false})", Prefs{false, false}},
      {" \n\t{\"autoCheck\" : false }\r\n ", Prefs{false, true}},
      {R"({"autoCheck":false,"other":"kept out"})", Prefs{false, true}},
      {"[false,true]", Prefs{false, true}},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {R"({"autoCheck":"false"})", std::nullopt},
      {R"({"autoCheck":null})", std::nullopt},
      {R"({"autoCheck":0})", std::nullopt},
      {R"({"autoCheck":false,"autoCheck":true})", std::nullopt},
      {R"({"autoCheck":false} x)", std::nullopt},
      {R"({"autoCheck":false}{})", std::nullopt},
      {"[true]", std::nullopt},
      {"[true,true,true]", std::nullopt},
      {"true", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_prefs_text(c.text), c.expected) << c.text;
}

TEST(PrefsText, WritesCompactWithAutoCheckFirst) {
  EXPECT_EQ(prefs_text({false, true}), R"({"autoCheck":false,"autoDownload":true})");
  EXPECT_EQ(prefs_text({true, false}), R"({"autoCheck":true,"autoDownload":false})");
}

// The second argument is the path to the object to look in. Duplicates elsewhere in the text are
// passed over, as are those in objects inside an array at that path, and the same key in two
// different objects is no duplicate. An empty path means the top-level object.
TEST(PrefsText, DuplicateKeysAreFoundOnlyWhereAsked) {
  EXPECT_EQ(duplicate_key_at(R"({"prefs":{"autoCheck":true,"autoCheck":false}})", {"prefs"}), "autoCheck");
  EXPECT_EQ(duplicate_key_at(R"({"prefs":{"autoCheck":true},"x":{"a":1,"a":2}})", {"prefs"}), std::nullopt);
  EXPECT_EQ(duplicate_key_at(R"({"prefs":[{"a":1,"a":2}]})", {"prefs"}), std::nullopt);
  EXPECT_EQ(duplicate_key_at(R"({"a":{"b":1},"prefs":{"b":1}})", {"prefs"}), std::nullopt);
  EXPECT_EQ(duplicate_key_at(R"({"a":1,"a":2})", {}), "a");
  EXPECT_EQ(duplicate_key_at("not json", {}), std::nullopt);
}

// The last two parts of the folder do not exist at the start, so a save has to create both. The
// path function reads the member at each call through the captured this, which ties it to the life
// of the fixture.
struct PrefsFile : ::testing::Test {
  Updates u;
  std::filesystem::path folder = fresh_folder("config") / "not-yet" / "io.brenvoll.kelvane";
  void SetUp() override {
    clear_log();
    u.services.prefs_path = [this] { return std::optional(folder / "updates.json"); };
  }
};

TEST_F(PrefsFile, MissingOrBrokenFileStartsWithBothOnAndWritesNothing) {
  load_update_prefs(u);
  EXPECT_EQ(read_update_prefs(u), (Prefs{true, true}));
  // write_text creates the folder first. The value is a string where a boolean belongs, so loading
  // must fall back to both on and leave the user's file byte for byte as it was.
  write_text(folder / "updates.json", R"({"autoCheck": "no"})");
  load_update_prefs(u);
  EXPECT_EQ(read_update_prefs(u), (Prefs{true, true}));
  EXPECT_EQ(read_text(folder / "updates.json"), R"({"autoCheck": "no"})");
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PrefsFile, NoConfigFolderReadsBothOn) {
  u.services.prefs_path = [] { return std::optional<std::filesystem::path>(); };
  load_update_prefs(u);
  EXPECT_EQ(read_update_prefs(u), (Prefs{true, true}));
}

TEST_F(PrefsFile, SavingCreatesTheFolderWritesWholeWakesAndLogs) {
  auto saved = save_update_prefs(u, {false, true});
  ASSERT_TRUE(saved);
  EXPECT_EQ(read_text(folder / "updates.json"), R"({"autoCheck":false,"autoDownload":true})");
  EXPECT_EQ(read_update_prefs(u), (Prefs{false, true}));
  // The wait has a zero timeout, so it can succeed only if the save has already signalled the
  // wake.
  EXPECT_TRUE(u.wake.wait_for(std::chrono::seconds(0), {})) << "the loop is woken";
  EXPECT_EQ(log_lines(), std::vector<std::string>{"update choices: check false, download true"});

  // A shorter text replaces a longer one whole, and no temporary file stays behind.
  ASSERT_TRUE(save_update_prefs(u, {true, true}));
  EXPECT_EQ(read_text(folder / "updates.json"), R"({"autoCheck":true,"autoDownload":true})");
  // Counts the folder's entries; one means that updates.json stands there alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  load_update_prefs(u);
  EXPECT_EQ(read_update_prefs(u), (Prefs{true, true}));
}

TEST_F(PrefsFile, AFailedWriteKeepsTheOldPrefsAndTheOldFile) {
  ASSERT_TRUE(save_update_prefs(u, {false, false}));
  // Drops the line logged by the first save, so that the empty log checked below speaks for the
  // failed save.
  clear_log();
  // A folder where the file should be: the rename over it fails.
  std::filesystem::remove(folder / "updates.json");
  std::filesystem::create_directories(folder / "updates.json" / "inside");
  auto saved = save_update_prefs(u, {true, true});
  ASSERT_FALSE(saved);
  EXPECT_FALSE(saved.error().empty());
  // The new choices must not reach memory before the file is in place; otherwise the application
  // would act on choices that are gone after a restart.
  EXPECT_EQ(read_update_prefs(u), (Prefs{false, false}));
  EXPECT_TRUE(log_lines().empty());
  // The one entry counted here is the folder named updates.json.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
}

TEST_F(PrefsFile, NoConfigFolderFailsSaving) {
  u.services.prefs_path = [] { return std::optional<std::filesystem::path>(); };
  auto saved = save_update_prefs(u, {false, false});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "no config folder");
}

TEST_F(PrefsFile, BrokenSlotReadsBothOn) {
  u.prefs.set({false, false});
  // An exception thrown inside update leaves the slot broken. The read that follows must answer
  // the defaults, not throw and not return the false values set before.
  EXPECT_THROW(u.prefs.update([](Prefs&) { throw std::runtime_error("task failed inside"); }), std::runtime_error);
  EXPECT_EQ(read_update_prefs(u), (Prefs{true, true}));
}

// The command gets its arguments twice, parsed and as raw text. A parsed object holds one value
// per key, so the repeated autoCheck can be seen only in the raw text.
TEST_F(PrefsFile, SetUpdatePrefsCommandDecodesItsArgument) {
  struct Case {
    const char* raw;
    std::optional<Prefs> saved;
    const char* error;
  };
  const Case cases[] = {
      {R"({"prefs":{"autoCheck":false}})", Prefs{false, true}, ""},
      {R"({"prefs":{}})", Prefs{true, true}, ""},
      {R"({"prefs":{"autoCheck":true,"autoDownload":false,"extra":1}})", Prefs{true, false}, ""},
      {R"({"prefs":[false,false]})", Prefs{false, false}, ""},
      {R"({"prefs":{"autoCheck":"yes"}})", std::nullopt,
       "invalid args `prefs` for command `set_update_prefs`: invalid type: string \"yes\", expected a boolean"},
      {R"({"prefs":{"autoCheck":true,"autoCheck":false}})", std::nullopt,
       "invalid args `prefs` for command `set_update_prefs`: duplicate field `autoCheck`"},
      {R"({"prefs":"on"})", std::nullopt,
       "invalid args `prefs` for command `set_update_prefs`: invalid type: string \"on\", expected struct Prefs"},
      {R"({"prefs":[true]})", std::nullopt,
       "invalid args `prefs` for command `set_update_prefs`: invalid length 1, expected struct Prefs with 2 elements"},
      {R"({"prefs":null})", std::nullopt,
       "invalid args `prefs` for command `set_update_prefs`: invalid type: null, expected struct Prefs"},
      {R"({})", std::nullopt, "command set_update_prefs missing required key prefs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    // Starting from both off makes a wrongly applied default visible in the rows that must fail.
    // The row that saves both off matches this start, but the file still holds the previous row's
    // true and false, so the file check below shows that it was written.
    u.prefs.set({false, false});
    CommandArgs args;
    args.object = Json::parse(c.raw);
    args.raw_text = c.raw;
    auto outcome = set_update_prefs_command(u, args);
    if (c.saved) {
      ASSERT_TRUE(outcome.ok()) << outcome.error();
      EXPECT_EQ(outcome.value(), prefs_json(*c.saved));
      EXPECT_EQ(read_update_prefs(u), *c.saved);
      EXPECT_EQ(read_text(folder / "updates.json"), prefs_text(*c.saved));
    } else {
      ASSERT_FALSE(outcome.ok());
      EXPECT_EQ(outcome.error(), c.error);
      EXPECT_EQ(read_update_prefs(u), (Prefs{false, false})) << "nothing changes";
    }
  }
}

TEST_F(PrefsFile, UpdatePrefsCommandAnswersTheKeptPrefs) {
  // Sets the slot directly and writes no file, so the answer has to come from memory.
  u.prefs.set({false, true});
  auto outcome = update_prefs_command(u);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.value(), (Json{{"autoCheck", false}, {"autoDownload", true}}));
}
