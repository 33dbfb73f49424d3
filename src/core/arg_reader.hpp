#pragma once
// Decodes a command's named arguments key by key. The first key that fails decides
// the rejection text; later reads then answer nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/command.hpp"

namespace vudi {

class ArgReader {
 public:
  ArgReader(std::string_view command, const CommandArgs& args);

  // Required keys.
  std::optional<std::string> text(std::string_view key);
  std::optional<std::int64_t> whole(std::string_view key);
  // Keys that may be left out or null: the outer optional is empty on failure,
  // the inner one when the key is missing or null.
  std::optional<std::optional<std::string>> optional_text(std::string_view key);
  // Any JSON value; missing reads as null.
  std::optional<Json> any(std::string_view key);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  Result<Json> rejection() const { return fail(error_); }

 private:
  const Json* present(std::string_view key, bool required);
  void fail_type(std::string_view key, std::string_view description);

  std::string command_;
  const CommandArgs& args_;
  std::string error_;
};

}  // namespace vudi
