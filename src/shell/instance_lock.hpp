#pragma once
// The single-instance guard where there is no session bus (GApplication is then
// silently not unique): an exclusive lock on a file in a folder of this user's own, held
// for the life of the process.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vudi::shell {

// Answers true when this process now holds the lock; false when another copy holds it.
// When the file cannot be made at all, answers true: a missing guard must not stop start.
bool take_instance_lock(const std::filesystem::path& file);

// The lock file of the application, <folder>/<identifier>/instance.lock, in the first of:
// $XDG_DATA_HOME, ~/.local/share, $XDG_RUNTIME_DIR (when it is this user's private folder),
// else <temp>/<identifier>-<uid>/instance.lock in a private folder of this user. Never in a
// folder others may write to: nothing when no such folder can be had.
std::optional<std::filesystem::path> instance_lock_file(std::string_view identifier);

// Whether a folder is this user's alone: a real folder (not a link), owned by this user,
// with no rights for group or others.
bool private_folder(const std::filesystem::path& folder);

// <base>/<name>, made with mode 0700 when missing; nothing unless it is then private.
std::optional<std::filesystem::path> own_private_folder(const std::filesystem::path& base, std::string_view name);

}  // namespace vudi::shell
