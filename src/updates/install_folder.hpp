#pragma once
// Installing an update archive: unpacked with care into a fresh folder beside the
// installed one, then swapped in atomically; the old folder goes only once the swap held.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "updater.hpp"

namespace vudi {

// The entry's path made relative and clean ("./a//b" -> "a/b"), or nothing when it is
// absolute, climbs with "..", or is empty.
std::optional<std::string> safe_entry_path(std::string_view name);

// Unpacks a tar (gzip, xz, bzip2, zstd or plain) or zip archive into an existing empty
// folder. Only regular files and folders are accepted; links, devices, absolute paths
// and ".." end the whole unpacking. Answers the reason on failure.
std::optional<std::string> extract_archive_safely(const Bytes& archive, const std::filesystem::path& into);

// Unpacks the archive beside `install_dir`, checks that `required_file` came with it,
// and swaps the new folder in. On any failure the installed folder is left as it was
// and nothing of the attempt is kept.
std::optional<std::string> replace_install_folder(const std::filesystem::path& install_dir, const Bytes& archive,
                                                  std::string_view required_file);

}  // namespace vudi
