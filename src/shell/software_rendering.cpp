/*
 * Decides from the GPU render nodes and the environment whether drawing falls to software, then
 * lists the variable that choice calls for.
 */
#include "shell/software_rendering.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace vudi::shell {

namespace {

bool set_and_not_off(const char* value) {
  // The match is exact: "0" and "false" are off, "FALSE" is on.
  if (!value || !*value) return false;
  const std::string_view v(value);
  return v != "0" && v != "false";
}

}  // namespace

bool renders_in_software(bool render_node_opens, const EnvironmentReader& env) {
  return !render_node_opens || set_and_not_off(env("LIBGL_ALWAYS_SOFTWARE"));
}

std::vector<std::pair<std::string, std::string>> web_process_environment(bool software, const EnvironmentReader& env) {
  std::vector<std::pair<std::string, std::string>> settings;
  if (!software) return settings;
  const char* cpu = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
  // Only null counts as unset, so even an empty value is left alone.
  if (!env(cpu)) settings.emplace_back(cpu, "1");
  return settings;
}

bool render_node_opens() {
  std::error_code error;
  // With the error argument a missing directory gives no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) != 0) continue;
    const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    ::close(fd);
    return true;
  }
  return false;
}

}  // namespace vudi::shell
