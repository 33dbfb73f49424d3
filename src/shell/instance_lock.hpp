#pragma once
// The single-instance guard where there is no session bus (GApplication is then
// silently not unique): an exclusive lock on a file in the data folder, held for the
// life of the process.
#include <filesystem>

namespace vudi::shell {

// Answers true when this process now holds the lock; false when another copy holds it.
// When the file cannot be made at all, answers true: a missing guard must not stop start.
bool take_instance_lock(const std::filesystem::path& file);

// The lock file of the application: $XDG_DATA_HOME (or ~/.local/share)/<identifier>/instance.lock.
std::filesystem::path instance_lock_file(std::string_view identifier);

}  // namespace vudi::shell
