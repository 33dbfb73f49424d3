/*
 * Reads command arguments through one ArgReader per call and checks the exact texts of its
 * refusals. The reader keeps the first error and answers nothing after it, so a command can read
 * its keys in a row and look at the error once.
 */
#include "core/arg_reader.hpp"

#include <gtest/gtest.h>

using vudi::ArgReader;
using vudi::CommandArgs;
using vudi::Json;

namespace {
CommandArgs args_of(const char* text) { return CommandArgs{Json::parse(text), false, text}; }
}  // namespace

TEST(ArgReader, MissingRequiredKeyNamesCommandAndKey) {
  auto args = args_of("{}");
  ArgReader reader("open_url", args);
  EXPECT_FALSE(reader.text("url"));
  EXPECT_EQ(reader.error(), "command open_url missing required key url");
}

TEST(ArgReader, WrongTypeUsesInvalidArgsText) {
  struct Case { const char* json; const char* key; };
  for (auto c : {Case{R"({"url":5})", "url"}, Case{R"({"url":null})", "url"}, Case{R"({"url":[1]})", "url"},
                 Case{R"({"url":{"a":1}})", "url"}, Case{R"({"url":true})", "url"}}) {
    auto args = args_of(c.json);
    ArgReader reader("open_url", args);
    EXPECT_FALSE(reader.text(c.key)) << c.json;
    EXPECT_TRUE(reader.error().starts_with("invalid args `url` for command `open_url`: ")) << reader.error();
  }
}

TEST(ArgReader, BytesPayloadIsRefusedForTheFirstKey) {
  CommandArgs args;
  args.bytes_payload = true;
  ArgReader reader("pellax_spend", args);
  EXPECT_FALSE(reader.text("store"));
  EXPECT_EQ(reader.error(), "command pellax_spend expected a value for key store but the IPC call used a bytes payload");
}

// label is missing as well, yet the error still names item: a later failure does not replace the
// first.
TEST(ArgReader, FirstFailingKeyDecidesAndLaterReadsAnswerNothing) {
  auto args = args_of(R"({"store":"a","item":7})");
  ArgReader reader("pellax_spend", args);
  EXPECT_EQ(reader.text("store"), "a");
  EXPECT_FALSE(reader.text("item"));
  EXPECT_FALSE(reader.text("label"));
  EXPECT_TRUE(reader.error().starts_with("invalid args `item`")) << reader.error();
}

// The answer has two layers: the outer one is empty when reading failed, the inner one when no
// value was given. A number is therefore an error, not an absent store.
TEST(ArgReader, OptionalTextTreatsMissingAndNullAlike) {
  for (const char* text : {"{}", R"({"store":null})"}) {
    auto args = args_of(text);
    ArgReader reader("pellax_call", args);
    auto store = reader.optional_text("store");
    ASSERT_TRUE(store) << text;
    EXPECT_FALSE(*store) << text;
  }
  auto args = args_of(R"({"store":3})");
  ArgReader reader("pellax_call", args);
  EXPECT_FALSE(reader.optional_text("store"));
  EXPECT_TRUE(reader.failed());
}

// 18446744073709551615 is the largest unsigned 64-bit number and does not fit a signed one, so it
// is refused instead of wrapping to -1. The string "5" is not converted either.
TEST(ArgReader, WholeNumbersRefuseFractionsAndHugeValues) {
  struct Case { const char* json; bool ok; };
  for (auto c : {Case{R"({"amount":5})", true}, Case{R"({"amount":-3})", true}, Case{R"({"amount":1.5})", false},
                 Case{R"({"amount":18446744073709551615})", false}, Case{R"({"amount":"5"})", false},
                 Case{R"({"amount":1e400})", false}}) {
    CommandArgs args;
    // 1e400 is beyond the range of a double, so the parser itself may throw.
    try {
      args = args_of(c.json);
    } catch (const Json::exception&) {
      continue;  // not JSON at all: the bridge refuses it before any command
    }
    ArgReader reader("pellax_spend", args);
    EXPECT_EQ(reader.whole("amount").has_value(), c.ok) << c.json << " " << args.object.dump();
  }
}
