#pragma once
// Installing an update archive: unpacked with care into a fresh folder beside the
// installed one, then swapped in atomically; the old folder goes only once the swap held.
// Only a folder of the application's own is ever swapped: one that carries the install
// mark and holds nothing the mark does not list, so no other program's files are lost.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "updater.hpp"

namespace vudi::updates {

// The entry's path made relative and clean ("./a//b" -> "a/b"), or nothing when it is
// absolute, climbs with "..", or is empty.
std::optional<std::string> safe_entry_path(std::string_view name);

// Unpacks a tar (gzip, xz, bzip2, zstd or plain) or zip archive into an existing empty
// folder. Only regular files and folders are accepted; links, devices, absolute paths
// and ".." end the whole unpacking.
Result<Done> extract_archive_safely(const Bytes& archive, const std::filesystem::path& into);

// The install mark: a file in the application's folder, written by the installer
// (tools/install-app.sh) and by every update. Its first line is the header below; each
// further line is a path, relative to the folder, of a file or folder the install owns.
inline constexpr std::string_view kInstallMarkFile = ".pellax-vudi-install";
inline constexpr std::string_view kInstallMarkHeader =
    "Pellax Vudi install folder: an update replaces everything listed here; keep nothing else in this folder";

// Writes the mark into `folder`, listing every file and folder now in it.
Result<Done> mark_install_folder(const std::filesystem::path& folder);

// Done when an update may replace `folder`: it carries the mark and everything in it is
// listed there. Else why it may not.
Result<Done> check_install_folder(const std::filesystem::path& folder);

// Unpacks the archive beside `install_dir`, checks that `required_file` came with it,
// and swaps the new folder, marked with what the archive brought, in. Refuses a folder
// that is not the application's own (check_install_folder). On any failure the
// installed folder is left as it was and nothing of the attempt is kept.
Result<Done> replace_install_folder(const std::filesystem::path& install_dir, const Bytes& archive,
                                    std::string_view required_file);

}  // namespace vudi::updates
