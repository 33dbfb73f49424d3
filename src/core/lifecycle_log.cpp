#include "core/lifecycle_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <system_error>

#include "core/app_handle.hpp"

namespace vudi {

std::optional<std::filesystem::path> lifecycle_log_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::filesystem::path(state) / kAppIdentifier;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home) / ".local" / "state" / kAppIdentifier;
}

void lifecycle_log(std::string_view message) {
  auto folder = lifecycle_log_folder();
  if (!folder) return;
  std::error_code ignored;
  std::filesystem::create_directories(*folder, ignored);
  const auto file = *folder / "lifecycle.log";
  auto size = std::filesystem::file_size(file, ignored);
  if (!ignored && size > kLifecycleLogLimit) std::filesystem::remove(file, ignored);

  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long secs = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  const std::string line = fmt::format("{} pid={} {}\n", secs, static_cast<long>(::getpid()), message);

  // One write on an O_APPEND descriptor keeps concurrent lines whole.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const auto written = ::write(fd, line.data(), line.size());
  if (written > 0 && static_cast<std::size_t>(written) < line.size()) {
    // A short write (a full disk, a file-size limit) would leave a line without its end:
    // take the part back off, unless another line has been appended after it meanwhile.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat info {};
    if (end >= written && ::fstat(fd, &info) == 0 && info.st_size == end) {
      [[maybe_unused]] int rolled_back = ::ftruncate(fd, end - written);
    }
  }
  ::close(fd);
}

void lifecycle_log_if_started(std::string_view message) {
  if (app_handle()) lifecycle_log(message);
}

}  // namespace vudi
