#pragma once
// The host's one log: lifecycle.log in $XDG_STATE_HOME/io.brenvoll.kelvane/ (or
// ~/.local/state/...). Best effort: no failure ever reaches the caller.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vudi {

inline constexpr std::string_view kAppIdentifier = "io.brenvoll.kelvane";
inline constexpr std::uintmax_t kLifecycleLogLimit = 65536;

// The folder of the log, or nothing when neither XDG_STATE_HOME nor HOME is set.
std::optional<std::filesystem::path> lifecycle_log_folder();

// Appends "{unix seconds} pid={pid} {message}\n".
void lifecycle_log(std::string_view message);

// The service link's lines: written only once start-up has set the application handle.
void lifecycle_log_if_started(std::string_view message);

}  // namespace vudi
