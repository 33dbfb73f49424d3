#pragma once
// The self-test switches: environment variables read at each use (nothing cached) that
// put a launched copy into the page's scripted self-test.
#include <optional>
#include <string>
#include <string_view>

#include "core/command.hpp"

namespace vudi {

// True exactly when VANTOR_SELFTEST is "1".
bool selftest_mode();
// The variable's value when it is 1 to 24 characters of "a" to "z" and "-"; else nothing.
std::optional<std::string> selftest_word(const char* variable);
// The variable's value when it is a whole number from 0 to `most` written in digits; else nothing.
std::optional<int> selftest_count(const char* variable, int most);
// In self-test mode, how many times faster the pages' clocks run for a test of the whole
// application: VANTOR_SELFTEST_PACE as a whole number from 2 to 100; else nothing (real time).
std::optional<int> selftest_time_pace();
// Whether a self-test note may be written: at most 500 bytes, printable ASCII only.
bool selftest_note_accepted(std::string_view text);

// The four command bodies.
Result<Json> selftest_wanted_command(const CommandArgs& args);
Result<Json> selftest_full_command(const CommandArgs& args);
Result<Json> selftest_shop_command(const CommandArgs& args);
Result<Json> selftest_note_command(const CommandArgs& args);

}  // namespace vudi
