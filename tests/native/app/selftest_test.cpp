/*
 * Checks the self-test settings, which are read from environment variables, and the commands that
 * pass them to the page. The tests set variables and then call the readers directly or through the
 * commands. The environment is shared by the whole process, so the fixture clears it before each
 * test. Malformed values give no value, and outside self-test mode the commands answer null or
 * false and write no notes.
 */
#include "app/selftest.hpp"

#include <gtest/gtest.h>

#include "log_folder.hpp"

using namespace vudi;

namespace {
// A null value removes the variable, so the tables can tell unset from set but empty.
void set(const char* name, const char* value) {
  if (value) ::setenv(name, value, 1);
  else ::unsetenv(name);
}
CommandArgs note_args(const std::string& text) { return CommandArgs{Json{{"text", text}}, false, ""}; }
// Clears what the runner's environment or an earlier test left behind; without this the unset rows
// and the tests that expect the mode off would depend on test order.
struct SelftestTest : ::testing::Test {
  void SetUp() override {
    for (auto* v : {"VANTOR_SELFTEST", "VANTOR_SELFTEST_FULL", "VANTOR_SELFTEST_LOOK", "VANTOR_SELFTEST_TYPE",
                    "VANTOR_SELFTEST_SHOPPERS", "VANTOR_SELFTEST_PACE"})
      set(v, nullptr);
  }
};
}  // namespace

TEST_F(SelftestTest, ModeNeedsExactlyTheOneCharacterOne) {
  struct Case { const char* value; bool on; };
  // The value is compared whole: no trimming, no other words for yes, no reading as a number.
  for (auto c : {Case{"1", true}, Case{nullptr, false}, Case{"true", false}, Case{" 1", false}, Case{"1 ", false},
                 Case{"01", false}, Case{"", false}, Case{"yes", false}}) {
    set("VANTOR_SELFTEST", c.value);
    EXPECT_EQ(selftest_mode(), c.on) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(selftest_wanted_command({}).value(), c.on);
  }
}

TEST_F(SelftestTest, WordsAreOneToTwentyFourLowerCaseLettersOrHyphens) {
  struct Case { const char* value; std::optional<std::string> word; };
  // The letters a to x are exactly 24 and pass; adding y makes 25 and fails. An accented letter is
  // two bytes outside a to z.
  const Case cases[] = {
      {"village", "village"}, {"soft-clay", "soft-clay"}, {"-", "-"},
      {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
      {"abcdefghijklmnopqrstuvwxy", std::nullopt}, {"Village", std::nullopt}, {"vil_lage", std::nullopt},
      {"toys2", std::nullopt}, {"", std::nullopt}, {"caf\xc3\xa9", std::nullopt}, {" toys", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    set("VANTOR_SELFTEST_LOOK", c.value);
    // The mode is off here, so the reader itself does not check it; the shop command does.
    EXPECT_EQ(selftest_word("VANTOR_SELFTEST_LOOK"), c.word) << (c.value ? c.value : "(unset)");
  }
}

TEST_F(SelftestTest, CountsAreWholeNumbersInDigitsUpToTheMost) {
  struct Case { const char* value; std::optional<int> count; };
  // Leading zeros are allowed only within limits: "007" is 7, but the four digits of "0060" are
  // refused although their value is 60.
  const Case cases[] = {
      {"0", 0}, {"60", 60}, {"007", 7}, {"61", std::nullopt}, {"0060", std::nullopt}, {"-1", std::nullopt},
      {"+5", std::nullopt}, {" 5", std::nullopt}, {"5.0", std::nullopt}, {"", std::nullopt}, {"many", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    set("VANTOR_SELFTEST_SHOPPERS", c.value);
    EXPECT_EQ(selftest_count("VANTOR_SELFTEST_SHOPPERS", 60), c.count) << (c.value ? c.value : "(unset)");
  }
}

// The quick clock is for tests alone: read only in self-test mode, and only a pace that
// speeds the page up.
TEST_F(SelftestTest, TimePaceIsAWholeNumberFromTwoToAHundredInSelftestModeOnly) {
  struct Case { const char* mode; const char* pace; std::optional<int> answer; };
  const Case cases[] = {
      {"1", "20", 20}, {"1", "2", 2}, {"1", "100", 100}, {"1", "1", std::nullopt}, {"1", "0", std::nullopt},
      {"1", "101", std::nullopt}, {"1", "2.5", std::nullopt}, {"1", "fast", std::nullopt}, {"1", nullptr, std::nullopt},
      {nullptr, "20", std::nullopt}, {"true", "20", std::nullopt},
  };
  for (const auto& c : cases) {
    set("VANTOR_SELFTEST", c.mode);
    set("VANTOR_SELFTEST_PACE", c.pace);
    EXPECT_EQ(selftest_time_pace(), c.answer) << (c.mode ? c.mode : "(unset)") << " " << (c.pace ? c.pace : "(unset)");
  }
}

TEST_F(SelftestTest, ShopAndFullAnswerOnlyInSelftestMode) {
  set("VANTOR_SELFTEST_LOOK", "village");
  set("VANTOR_SELFTEST_TYPE", "Toys");
  set("VANTOR_SELFTEST_FULL", "1");
  set("VANTOR_SELFTEST_SHOPPERS", "60");
  // The answer holds look, type and shoppers in that order. "Toys" has a capital, so its place
  // stays null even once the mode is on.
  EXPECT_EQ(selftest_shop_command({}).value(), Json::array({nullptr, nullptr, nullptr}));
  EXPECT_EQ(selftest_full_command({}).value(), false);
  set("VANTOR_SELFTEST", "1");
  EXPECT_EQ(selftest_shop_command({}).value(), Json::array({"village", nullptr, 60}));
  set("VANTOR_SELFTEST_SHOPPERS", "0");
  // Zero is a real count and must not turn into null.
  EXPECT_EQ(selftest_shop_command({}).value(), Json::array({"village", nullptr, 0}));
  EXPECT_EQ(selftest_full_command({}).value(), true);
  set("VANTOR_SELFTEST_FULL", "true");
  EXPECT_EQ(selftest_full_command({}).value(), false);
}

TEST_F(SelftestTest, NotesAreWrittenOnlyWhenPrintableShortAndInSelftestMode) {
  // Has to exist before the first note, since it points the log at an empty temporary folder.
  TempLog log;
  struct Case { std::string text; bool written; };
  // The limit is 500 characters, and an empty note still gives a line with just the prefix.
  const Case cases[] = {
      {"", true}, {"boot ok", true}, {std::string(500, 'a'), true}, {std::string(501, 'a'), false},
      {"two\nlines", false}, {"caf\xc3\xa9", false}, {"tab\there", false}, {"~ok!", true},
  };
  set("VANTOR_SELFTEST", "1");
  std::string expected;
  for (const auto& c : cases) {
    // A refused note also succeeds with null, so the answer does not reveal whether it was
    // written.
    auto outcome = selftest_note_command(note_args(c.text));
    EXPECT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.value().is_null());
    if (c.written) expected += "selftest " + c.text + "\n";
  }
  set("VANTOR_SELFTEST", nullptr);
  EXPECT_TRUE(selftest_note_command(note_args("outside")).ok());
  // Comparing the whole log also proves that the refused notes and the one outside the mode left
  // nothing.
  EXPECT_EQ(log.messages(), expected);
}
