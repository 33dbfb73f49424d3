/*
 * Reads the self-test switches from environment variables and answers the page's questions about
 * them. The variables are read afresh on each call, and a value that breaks its rule counts as
 * absent instead of raising an error. The command bodies first ask selftest_mode, so outside a
 * self-test they give false or nulls and write no note.
 */
#include "app/selftest.hpp"

#include <cstdlib>

#include "core/arg_reader.hpp"
#include "core/lifecycle_log.hpp"

namespace vudi {
namespace {

bool exactly_one(const char* variable) {
  const char* value = std::getenv(variable);
  return value && std::string_view(value) == "1";
}

}  // namespace

bool selftest_mode() { return exactly_one("VANTOR_SELFTEST"); }

// Accepts 1 to 24 lowercase letters or hyphens; an uppercase letter, digit or space rejects the
// whole value.
std::optional<std::string> selftest_word(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value) return std::nullopt;
  std::string_view v(value);
  if (v.empty() || v.size() > 24) return std::nullopt;
  for (char c : v)
    if (!((c >= 'a' && c <= 'z') || c == '-')) return std::nullopt;
  return std::string(v);
}

std::optional<int> selftest_count(const char* variable, int most) {
  const char* value = std::getenv(variable);
  if (!value) return std::nullopt;
  std::string_view v(value);
  // Three digits at most keeps n within 999, so the sum below cannot overflow. Leading zeros pass:
  // "007" gives 7.
  if (v.empty() || v.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > most) return std::nullopt;
  return n;
}

std::optional<int> selftest_time_pace() {
  if (!selftest_mode()) return std::nullopt;
  auto pace = selftest_count("VANTOR_SELFTEST_PACE", 100);
  // The accepted range is 2 to 100; 0 and 1 count as no pace.
  if (!pace || *pace < 2) return std::nullopt;
  return pace;
}

bool selftest_note_accepted(std::string_view text) {
  if (text.size() > 500) return false;
  // Only printable ASCII passes, so a note cannot break its log line; bytes of accented letters
  // are refused as well. Empty text is accepted.
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

Result<Json> selftest_wanted_command(const CommandArgs&) { return Result<Json>(selftest_mode()); }

Result<Json> selftest_full_command(const CommandArgs&) {
  return Result<Json>(selftest_mode() && exactly_one("VANTOR_SELFTEST_FULL"));
}

Result<Json> selftest_shop_command(const CommandArgs&) {
  // The page gets three places in either case, so their order and number must stay as they are.
  if (!selftest_mode()) return Result<Json>(Json::array({nullptr, nullptr, nullptr}));
  auto as_json = [](const std::optional<std::string>& w) { return w ? Json(*w) : Json(nullptr); };
  // The frame benchmark asks for a steady crowd of this many shoppers (0 for the empty shop).
  auto shoppers = selftest_count("VANTOR_SELFTEST_SHOPPERS", 60);
  return Result<Json>(Json::array({as_json(selftest_word("VANTOR_SELFTEST_LOOK")),
                                   as_json(selftest_word("VANTOR_SELFTEST_TYPE")),
                                   shoppers ? Json(*shoppers) : Json(nullptr)}));
}

Result<Json> selftest_note_command(const CommandArgs& args) {
  ArgReader reader("selftest_note", args);
  auto text = reader.text("text");
  if (!text) return reader.rejection();
  // A note that is not logged still returns null, so the page cannot tell the difference.
  if (selftest_mode() && selftest_note_accepted(*text)) lifecycle_log("selftest " + *text);
  return Result<Json>(nullptr);
}

}  // namespace vudi
