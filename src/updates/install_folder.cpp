#include "install_folder.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <system_error>
#include <vector>

namespace vudi {
namespace {

namespace fs = std::filesystem;

std::string os_text(int err) { return std::system_category().message(err); }

std::string error_of(struct archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "unknown error";
}

// Swaps two paths in one step where the file system can; otherwise moves the old one
// aside first and puts it back if the new one cannot take its place.
std::optional<std::string> swap_in(const fs::path& fresh, const fs::path& installed) {
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) == 0) return std::nullopt;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return os_text(errno);

  const fs::path aside = fs::path(fresh).concat(".old");
  if (::rename(installed.c_str(), aside.c_str()) != 0) return os_text(errno);
  if (::rename(fresh.c_str(), installed.c_str()) != 0) {
    const int err = errno;
    ::rename(aside.c_str(), installed.c_str());
    return os_text(err);
  }
  // The old folder now sits where the cleanup looks for it.
  if (::rename(aside.c_str(), fresh.c_str()) != 0) {
    std::error_code ignored;
    fs::remove_all(aside, ignored);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> safe_entry_path(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t at = 0;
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

std::optional<std::string> extract_archive_safely(const Bytes& archive, const fs::path& into) {
  std::unique_ptr<struct archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  std::unique_ptr<struct archive, decltype(&archive_write_free)> writer(archive_write_disk_new(), archive_write_free);
  if (!reader || !writer) return "the archive reader could not start";
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_zip(reader.get());
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                   ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  if (archive_read_open_memory(reader.get(), archive.data(), archive.size()) != ARCHIVE_OK)
    return fmt::format("the update archive is unreadable: {}", error_of(reader.get()));

  int entries = 0;
  while (true) {
    struct archive_entry* entry = nullptr;
    const int got = archive_read_next_header(reader.get(), &entry);
    if (got == ARCHIVE_EOF) break;
    if (got != ARCHIVE_OK) return fmt::format("the update archive is unreadable: {}", error_of(reader.get()));

    const char* raw_name = archive_entry_pathname(entry);
    const std::string name = raw_name ? raw_name : "";
    auto clean = raw_name ? safe_entry_path(name) : std::nullopt;
    if (!clean) return fmt::format("the update archive holds an unsafe path: {}", name);
    const auto type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
      return fmt::format("the update archive holds something other than files and folders: {}", name);
    if (clean->empty()) continue;

    const fs::path target = into / *clean;
    archive_entry_set_pathname(entry, target.c_str());
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);  // no set-id bits
    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
      return fmt::format("could not write {}: {}", name, error_of(writer.get()));
    if (type == AE_IFREG) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      while (true) {
        const int r = archive_read_data_block(reader.get(), &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK)
          return fmt::format("the update archive is unreadable: {}", error_of(reader.get()));
        if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
          return fmt::format("could not write {}: {}", name, error_of(writer.get()));
      }
    }
    if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
      return fmt::format("could not write {}: {}", name, error_of(writer.get()));
    ++entries;
  }
  if (archive_write_close(writer.get()) != ARCHIVE_OK)
    return fmt::format("could not finish the update: {}", error_of(writer.get()));
  if (entries == 0) return "the update archive is empty";
  return std::nullopt;
}

std::optional<std::string> replace_install_folder(const fs::path& install_dir, const Bytes& archive,
                                                  std::string_view required_file) {
  struct stat installed {};
  if (::stat(install_dir.c_str(), &installed) != 0) return os_text(errno);
  if (!S_ISDIR(installed.st_mode)) return "the installed application is not a folder";

  std::string pattern = (install_dir.parent_path() / fmt::format(".{}.update-XXXXXX", install_dir.filename().string()));
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return os_text(errno);
  const fs::path fresh(buffer.data());
  auto discard = [&] {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
  };

  if (auto why = extract_archive_safely(archive, fresh)) {
    discard();
    return why;
  }
  std::error_code err;
  if (!fs::is_regular_file(fresh / required_file, err)) {
    discard();
    return fmt::format("the update does not hold {}", required_file);
  }
  ::chmod(fresh.c_str(), installed.st_mode & 07777);
  if (auto why = swap_in(fresh, install_dir)) {
    discard();
    return fmt::format("could not put the update in place: {}", *why);
  }
  discard();  // now the old installation
  return std::nullopt;
}

}  // namespace vudi
