#pragma once
// The merchant's two update preferences and their file updates.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"

namespace vudi::updates {

struct Prefs {
  bool auto_check = true;     // "autoCheck"
  bool auto_download = true;  // "autoDownload"
  bool operator==(const Prefs&) const = default;
};

// {"autoCheck":..,"autoDownload":..}, compact, in that order.
std::string prefs_text(const Prefs& prefs);
Json prefs_json(const Prefs& prefs);

// Reads one JSON value as Prefs: an object whose keys may be missing (read as true) and
// whose other keys are ignored, or the two values as a two-element array. Answers the
// Prefs, or why not (in the argument decoder's words).
Result<Prefs> decode_prefs_value(const Json& value);

// Reads a whole text as Prefs (white space around allowed, nothing after it); the same
// key twice or anything unreadable gives nothing.
std::optional<Prefs> parse_prefs_text(std::string_view text);

// The first key given twice inside the object reached through `path` (object keys from
// the top), or nothing. Text that is not JSON has no duplicate.
std::optional<std::string> duplicate_key_at(std::string_view json_text, const std::vector<std::string>& path);

// $XDG_CONFIG_HOME/io.brenvoll.kelvane/updates.json (or ~/.config/...), or nothing.
std::optional<std::filesystem::path> default_update_prefs_path();

// The preferences in a file; both true when it is missing or unreadable.
Prefs read_prefs_file(const std::filesystem::path& file);

// Writes the preferences through a temporary file renamed over the old one, creating
// the folder. Fails with the system's error text.
Result<Done> write_prefs_file(const std::filesystem::path& file, const Prefs& prefs);

}  // namespace vudi::updates
