/*
 * Replaces the application's folder with the content of an update archive. The archive is unpacked
 * into a fresh folder beside the installed one, checked and marked, then swapped in, and what the
 * old install owned is removed. The mark file ties these steps together: it lists the paths an
 * install owns, so that check_install_folder can refuse a folder holding anything else and
 * remove_owned can leave unlisted files alone. A failure before the swap discards the fresh folder
 * and leaves the installed one untouched.
 */
#include "install_folder.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace vudi::updates {
namespace {

namespace fs = std::filesystem;

std::string os_text(int err) { return std::system_category().message(err); }

std::string error_of(struct archive* a) {
  // Null when libarchive recorded no text, and a std::string cannot be made from null.
  const char* text = archive_error_string(a);
  return text ? text : "unknown error";
}

// Swaps two paths in one step where the file system can; otherwise moves the old one
// aside first and puts it back if the new one cannot take its place. `old` is where the
// replaced folder ends up.
Result<Done> swap_in(const fs::path& fresh, const fs::path& installed, fs::path& old) {
  // After an exchange the replaced folder sits under the fresh folder's former name.
  old = fresh;
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) == 0) return Done{};
  // These three codes say that the exchange is not supported here. Any other error ends the
  // attempt with both folders where they were.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(os_text(errno));

  const fs::path aside = fs::path(fresh).concat(".old");
  if (::rename(installed.c_str(), aside.c_str()) != 0) return fail(os_text(errno));
  if (::rename(fresh.c_str(), installed.c_str()) != 0) {
    // Kept before the move back, which may overwrite errno.
    const int err = errno;
    ::rename(aside.c_str(), installed.c_str());
    return fail(os_text(err));
  }
  // The new folder is already in place, so a failure here is no error: the old one just keeps its
  // .old name and the caller is told so.
  if (::rename(aside.c_str(), fresh.c_str()) != 0) old = aside;
  return Done{};
}

using OwnedPaths = std::set<std::string>;

// The paths the folder's mark lists, or why the folder has no readable mark.
Result<OwnedPaths> read_install_mark(const fs::path& folder) {
  const fs::path mark = folder / kInstallMarkFile;
  std::error_code err;
  // symlink_status does not follow links, so a mark that is a symbolic link does not count.
  if (!fs::is_regular_file(fs::symlink_status(mark, err)))
    return fail(fmt::format("{} is not a folder of the application's own: it has no {}", folder.string(), kInstallMarkFile));
  std::ifstream in(mark);
  std::string line;
  if (!std::getline(in, line) || line != kInstallMarkHeader)
    return fail(fmt::format("{} in {} is not an install mark", kInstallMarkFile, folder.string()));
  OwnedPaths owned;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto clean = safe_entry_path(line);
    // An empty result stands for the folder itself, as for a line ".", and that cannot be an owned
    // path.
    if (!clean || clean->empty())
      return fail(fmt::format("{} in {} lists a path outside the folder: {}", kInstallMarkFile, folder.string(), line));
    owned.insert(*clean);
  }
  return owned;
}

// The folders on the way to the listed paths.
OwnedPaths parent_folders(const OwnedPaths& listed) {
  // "lib/a/b.so" gives "lib" and "lib/a", but not the path itself.
  OwnedPaths parents;
  for (const auto& path : listed)
    for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
      parents.insert(path.substr(0, slash));
  return parents;
}

// Removes what the folder's mark lists, deepest first, then the mark and the folder
// itself. Anything the mark does not list stays, and the folder with it.
void remove_owned(const fs::path& folder) {
  auto listed = read_install_mark(folder);
  if (!listed) return;
  OwnedPaths owned = parent_folders(*listed);
  owned.insert(listed->begin(), listed->end());
  std::error_code ignored;
  // A folder's name sorts before the paths inside it, so the reverse order empties "lib/a" before
  // it reaches "lib". fs::remove takes only empty folders, so one with an unlisted file in it
  // stays.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) fs::remove(folder / *it, ignored);
  fs::remove(folder / kInstallMarkFile, ignored);
  fs::remove(folder, ignored);
}

}  // namespace

// Normalises a relative path: "./a//b/" gives "a/b" and "." gives empty text. Any ".." is refused,
// even in "a/../b", which would stay inside.
std::optional<std::string> safe_entry_path(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // With <= the loop also runs when `at` equals the size, as after the slash of "a/"; that empty
  // last part is dropped, and the next `at` lies past the end.
  while (at <= name.size()) {
    auto end = name.find('/', at);
    if (end == std::string_view::npos) end = name.size();
    auto part = name.substr(at, end - at);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    at = end + 1;
  }
  if (parts.empty()) return std::string();  // the archive's own root folder
  std::string clean;
  for (auto part : parts) {
    if (!clean.empty()) clean += '/';
    clean += part;
  }
  return clean;
}

Result<Done> extract_archive_safely(const Bytes& archive, const fs::path& into) {
  std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_disk_new(), archive_write_free);
  if (!reader || !writer) return fail("the archive reader could not start");
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_zip(reader.get());
  // The two SECURE options make libarchive itself refuse ".." and writing through symbolic links,
  // on top of the checks made for each entry.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                   ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  if (archive_read_open_memory(reader.get(), archive.data(), archive.size()) != ARCHIVE_OK)
    return fail(fmt::format("the update archive is unreadable: {}", error_of(reader.get())));

  int entries = 0;
  while (true) {
    struct archive_entry* entry = nullptr;
    const int got = archive_read_next_header(reader.get(), &entry);
    if (got == ARCHIVE_EOF) break;
    // Even a mere warning from the reader stops the unpacking.
    if (got != ARCHIVE_OK) return fail(fmt::format("the update archive is unreadable: {}", error_of(reader.get())));

    const char* raw_name = archive_entry_pathname(entry);
    const std::string name = raw_name ? raw_name : "";
    auto clean = raw_name ? safe_entry_path(name) : std::nullopt;
    if (!clean) return fail(fmt::format("the update archive holds an unsafe path: {}", name));
    const auto type = archive_entry_filetype(entry);
    // A link could lead a later entry's data out of `into`. The link fields are asked separately
    // because a hard link may carry the type of a regular file.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
      return fail(fmt::format("the update archive holds something other than files and folders: {}", name));
    // The root entry is neither written nor counted, so an archive holding only that is reported
    // as empty.
    if (clean->empty()) continue;

    const fs::path target = into / *clean;
    archive_entry_set_pathname(entry, target.c_str());
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);  // no set-id bits
    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
      return fail(fmt::format("could not write {}: {}", name, error_of(writer.get())));
    if (type == AE_IFREG) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      // Each block brings its own offset, so the gaps of a sparse file stay gaps.
      while (true) {
        const int r = archive_read_data_block(reader.get(), &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK)
          return fail(fmt::format("the update archive is unreadable: {}", error_of(reader.get())));
        if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
          return fail(fmt::format("could not write {}: {}", name, error_of(writer.get())));
      }
    }
    if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
      return fail(fmt::format("could not write {}: {}", name, error_of(writer.get())));
    ++entries;
  }
  // libarchive puts off some folder permissions and times until the close, so its result matters
  // as much as that of each entry.
  if (archive_write_close(writer.get()) != ARCHIVE_OK)
    return fail(fmt::format("could not finish the update: {}", error_of(writer.get())));
  if (entries == 0) return fail("the update archive is empty");
  return Done{};
}

Result<Done> mark_install_folder(const fs::path& folder) {
  std::vector<std::string> paths;
  std::error_code err;
  // An error ends the walk just as the last entry does; only `err`, looked at after the loop,
  // tells the two apart.
  for (fs::recursive_directory_iterator it(folder, err), end; !err && it != end; it.increment(err)) {
    const std::string path = it->path().lexically_relative(folder).generic_string();
    // A mark that came with the archive is not listed, and is overwritten below.
    if (path == kInstallMarkFile) continue;
    // The mark holds one path per line, so such a name would be read back as two.
    if (path.find('\n') != std::string::npos) return fail(fmt::format("a file name holds a line break: {}", path));
    paths.push_back(path);
  }
  if (err) return fail(fmt::format("{} cannot be read: {}", folder.string(), err.message()));
  std::sort(paths.begin(), paths.end());
  std::ofstream out(folder / kInstallMarkFile, std::ios::trunc);
  out << kInstallMarkHeader << '\n';
  for (const auto& path : paths) out << path << '\n';
  // Closed by hand so that a write failing at the last flush still shows in the stream's state.
  out.close();
  if (!out) return fail(fmt::format("the install mark could not be written in {}", folder.string()));
  return Done{};
}

Result<Done> check_install_folder(const fs::path& folder) {
  auto mark = read_install_mark(folder);
  if (!mark) return mark.failure();
  const OwnedPaths& listed = *mark;
  const OwnedPaths parents = parent_folders(listed);
  std::error_code err;
  for (fs::recursive_directory_iterator it(folder, err), end; !err && it != end; it.increment(err)) {
    const std::string path = it->path().lexically_relative(folder).generic_string();
    // Parent folders pass although the mark may not name them. Listed paths that are missing from
    // the folder are not noticed.
    if (path == kInstallMarkFile || listed.count(path) || parents.count(path)) continue;
    return fail(fmt::format("{} holds {}, which is not part of the application; an update replaces only a folder "
                            "that holds nothing else",
                            folder.string(), path));
  }
  if (err) return fail(fmt::format("{} cannot be read: {}", folder.string(), err.message()));
  return Done{};
}

Result<Done> replace_install_folder(const fs::path& install_dir, const Bytes& archive, std::string_view required_file) {
  struct stat installed {};
  if (::stat(install_dir.c_str(), &installed) != 0) return fail(os_text(errno));
  if (!S_ISDIR(installed.st_mode)) return fail("the installed application is not a folder");
  if (auto owned = check_install_folder(install_dir); !owned) return owned;

  // A sibling of the installed folder, because a rename cannot cross file systems: "/opt/app"
  // gives "/opt/.app.update-XXXXXX". mkdtemp writes the chosen name over the X's, hence the
  // writable copy with its closing zero.
  std::string pattern = (install_dir.parent_path() / fmt::format(".{}.update-XXXXXX", install_dir.filename().string()));
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return fail(os_text(errno));
  const fs::path fresh(buffer.data());
  auto discard = [&] {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
  };

  if (auto extracted = extract_archive_safely(archive, fresh); !extracted) {
    discard();
    return extracted;
  }
  std::error_code err;
  // Asked before the swap, since without this file there would be no program to start afterwards.
  if (!fs::is_regular_file(fresh / required_file, err)) {
    discard();
    return fail(fmt::format("the update does not hold {}", required_file));
  }
  // Marked before the swap, so that the folder goes into place with its mark; without one the next
  // update would refuse it.
  if (auto marked = mark_install_folder(fresh); !marked) {
    discard();
    return marked;
  }
  ::chmod(fresh.c_str(), installed.st_mode & 07777);
  // Looked at again just before the swap: the unpacking may have taken a while.
  if (auto owned = check_install_folder(install_dir); !owned) {
    discard();
    return owned;
  }
  fs::path old;
  if (auto swapped = swap_in(fresh, install_dir, old); !swapped) {
    discard();
    return fail(fmt::format("could not put the update in place: {}", swapped.error()));
  }
  // Only what the old install owned goes; a file put there since the last look stays.
  remove_owned(old);
  return Done{};
}

}  // namespace vudi::updates
