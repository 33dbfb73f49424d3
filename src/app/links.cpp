#include "app/links.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>
#include <cstring>
#include <thread>

#include "core/arg_reader.hpp"
#include "app/store_hosts.hpp"

extern char** environ;

namespace vudi {
namespace {

bool store_home_host(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '.' || host.back() == '.') return false;
  if (host.find('.') == std::string_view::npos || host.find("..") != std::string_view::npos) return false;
  for (char c : host)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

}  // namespace

bool open_url_allowed(std::string_view address, std::string_view admin_host, std::string_view apps_host) {
  constexpr std::string_view scheme = "https://";
  if (!address.starts_with(scheme)) return false;
  const auto rest = address.substr(scheme.size());
  for (auto host : {admin_host, apps_host})
    if (!host.empty() && rest.size() > host.size() && rest.starts_with(host) && rest[host.size()] == '/') return true;
  if (rest.empty() || rest.back() != '/') return false;
  const auto host = rest.substr(0, rest.size() - 1);
  return host.find('/') == std::string_view::npos && store_home_host(host);
}

Result<Done> start_detached(const std::string& program, const std::string& argument) {
  std::string prog = program, arg = argument;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  // The child gets the standard streams and nothing else: the host's sockets, pipes and
  // files opened without close-on-exec must not live on in the browser.
  posix_spawn_file_actions_t actions;
  if (int error = ::posix_spawn_file_actions_init(&actions); error != 0) return fail(std::strerror(error));
  int error = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  if (error == 0) error = ::posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return fail(std::strerror(error));
  // Reap the child whenever it ends so it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Done{};
}

Result<std::string> opener_address(std::string_view address) {
  if (!address.starts_with("https://")) return fail("only https addresses are opened");
  // The opener reads such text its own way: an https address with a space in it was taken
  // for a local file.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return fail("an address with spaces or control characters is not opened");
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed || parsed->host().empty()) return fail("the address is not a valid https address");
  boost::urls::url rewritten(*parsed);
  rewritten.normalize();
  return std::string(rewritten.buffer());
}

Result<Done> open_https(std::string_view address) {
  auto checked = opener_address(address);
  if (!checked) return checked.failure();
  return start_detached("xdg-open", *checked);
}

Result<Json> open_url_command(const CommandArgs& args) {
  ArgReader reader("open_url", args);
  auto url = reader.text("url");
  if (!url) return reader.rejection();
  if (!open_url_allowed(*url, kStoreAdminHost, kStoreAppsHost)) return fail(std::string(kOpenUrlRefusal));
  if (auto opened = open_https(*url); !opened) return opened.failure();
  return Result<Json>(nullptr);
}

}  // namespace vudi
