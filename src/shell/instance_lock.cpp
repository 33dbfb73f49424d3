/*
 * Chooses a per-user path for a lock file and takes an exclusive flock on it without waiting. The
 * path comes from the environment when it can, else from the temporary directory, where a folder
 * is made and then checked for owner and mode. No lock state is kept in the program: on success
 * the open descriptor alone holds the lock.
 */
#include "shell/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace vudi::shell {

bool take_instance_lock(const std::filesystem::path& file) {
  // A failure here needs no handling of its own, since the open below then fails too and decides
  // the answer.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the lock
  // after this process ends. O_NOFOLLOW refuses a link as the last part of the path.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  return true;  // the descriptor stays open: the lock lives as long as the process
}

bool private_folder(const std::filesystem::path& folder) {
  struct stat info {};
  // lstat looks at the link itself, so a link to a private folder still fails the directory test.
  if (::lstat(folder.c_str(), &info) != 0) return false;
  // Mode 0700 passes; 0750 fails, because 0750 & 077 leaves 050.
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<std::filesystem::path> own_private_folder(const std::filesystem::path& base, std::string_view name) {
  const auto folder = base / std::string(name);
  // A folder someone else made first, or a link put in its place, is not taken over.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // Checked after a fresh mkdir and after EEXIST alike, as EEXIST may also mean a file, a link or
  // another user's folder.
  if (!private_folder(folder)) return std::nullopt;
  return folder;
}

std::optional<std::filesystem::path> instance_lock_file(std::string_view identifier) {
  const std::string id(identifier);
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over, so the lock's place never depends on the working directory
  // here.
  if (data && *data == '/') return std::filesystem::path(data) / id / "instance.lock";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / id / "instance.lock";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/' && private_folder(runtime)) return std::filesystem::path(runtime) / id / "instance.lock";
  std::error_code failed;
  const auto temp = std::filesystem::temp_directory_path(failed);
  if (failed) return std::nullopt;
  // The user id keeps users of a shared temporary directory apart: "app" for user 1000 gives
  // "app-1000".
  auto own = own_private_folder(temp, id + "-" + std::to_string(::geteuid()));
  if (!own) return std::nullopt;
  return *own / "instance.lock";
}

}  // namespace vudi::shell
