/*
 * Reads named arguments out of one call's JSON object and turns a bad one into an error text. The
 * public readers find their key through present(), then check its type and word a mismatch with
 * fail_type(). The stored error doubles as the failed flag, so a caller can read several keys in a
 * row and test failed() once.
 */
#include "core/arg_reader.hpp"

#include <fmt/format.h>
#include <limits>

namespace vudi {

// The name is copied but the arguments are only referenced, so they must outlive the reader.
ArgReader::ArgReader(std::string_view command, const CommandArgs& args) : command_(command), args_(args) {}

// The pointer leads into the caller's arguments. Null with no error set means an optional key was
// missing.
const Json* ArgReader::present(std::string_view key, bool required) {
  if (failed()) return nullptr;
  if (args_.bytes_payload) {
    error_ = fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", command_, key);
    return nullptr;
  }
  const Json& object = args_.object;
  if (object.is_object()) {
    auto it = object.find(std::string(key));
    if (it != object.end()) return &*it;
  }
  // Arguments that are not an object end here too, as if the key were missing.
  if (required) error_ = fmt::format("command {} missing required key {}", command_, key);
  return nullptr;
}

void ArgReader::fail_type(std::string_view key, std::string_view description) {
  error_ = fmt::format("invalid args `{}` for command `{}`: {}", key, command_, description);
}

// Numbers and booleans are quoted in the text, while a string's content is left out.
static std::string kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>());
    case Json::value_t::string: return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return fmt::format("integer `{}`", value.dump());
    case Json::value_t::number_float: return fmt::format("floating point `{}`", value.dump());
    case Json::value_t::array: return "a sequence";
    case Json::value_t::object: return "a map";
    default: return "an unexpected value";
  }
}

std::optional<std::string> ArgReader::text(std::string_view key) {
  const Json* v = present(key, true);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    fail_type(key, fmt::format("invalid type: {}, expected a string", kind_of(*v)));
    return std::nullopt;
  }
  return v->get<std::string>();
}

std::optional<std::int64_t> ArgReader::whole(std::string_view key) {
  const Json* v = present(key, true);
  if (!v) return std::nullopt;
  // is_number_integer() also holds for unsigned values, so those are checked first.
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    // Above 9223372036854775807 the cast would not keep the value, so 9223372036854775808 is
    // refused as an invalid value.
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(u);
    fail_type(key, fmt::format("invalid value: integer `{}`, expected i64", u));
    return std::nullopt;
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  // A float is refused even when it is whole: 3.0 gives "invalid type: floating point `3.0`,
  // expected i64".
  fail_type(key, fmt::format("invalid type: {}, expected i64", kind_of(*v)));
  return std::nullopt;
}

std::optional<std::optional<std::string>> ArgReader::optional_text(std::string_view key) {
  if (failed()) return std::nullopt;
  if (args_.bytes_payload) {
    // Called for its error text alone. Without this branch, the null from present() would read as
    // a key left out.
    present(key, true);
    return std::nullopt;
  }
  const Json* v = present(key, false);
  if (!v || v->is_null()) return std::optional<std::string>{};
  if (!v->is_string()) {
    fail_type(key, fmt::format("invalid type: {}, expected a string", kind_of(*v)));
    return std::nullopt;
  }
  return std::optional<std::string>{v->get<std::string>()};
}

std::optional<Json> ArgReader::any(std::string_view key) {
  if (failed()) return std::nullopt;
  if (args_.bytes_payload) {
    present(key, true);
    return std::nullopt;
  }
  const Json* v = present(key, false);
  // Hands out a copy; the caller cannot tell a missing key from an explicit null.
  return v ? *v : Json(nullptr);
}

}  // namespace vudi
