/*
 * Runs a node server as a child process for the lifetime of one object and sends it control
 * requests over HTTPS with libcurl. The constructor makes a temporary folder and certificate,
 * starts the server on two pipes and blocks until it prints one line of JSON with its port and
 * origin. Later requests build their address from that origin and check the server against the
 * same certificate. The destructor undoes this in order: input closed, process awaited, folder
 * deleted.
 */
#include "fake_pellax.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fmt/format.h>
#include <stdexcept>

extern char** environ;

namespace vudi::testing {
namespace {

// libcurl may hand over a body in several pieces, so each is appended. Returning any other number
// than the bytes given would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

// Returns what has arrived when the input ends or fails, so a server that dies early yields an
// empty or partial line, which the constructor then refuses.
std::string read_line(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1) {
    if (c == '\n') break;
    line += c;
  }
  return line;
}

}  // namespace

FakePellax::FakePellax() {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/fake-pellax-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  ca_file_ = folder_ + "/cert.pem";
  // The certificate signs itself, so the same cert.pem serves as the CA file. Clients connect by
  // number, not by host name, hence the IP entry in subjectAltName; -nodes leaves the key without
  // a passphrase that node would have to ask for.
  const std::string make_cert = fmt::format(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -days 1 -keyout {0}/key.pem -out {0}/cert.pem >/dev/null 2>&1",
      folder_);
  if (std::system(make_cert.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");

  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("no pipes");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // If the child kept its own copy of this write end, its standard input would never reach the end
  // when the destructor closes ours.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string script = std::string(FAKE_PELLAX_DIR) + "/server.mjs";
  const std::string cert = folder_ + "/cert.pem", key = folder_ + "/key.pem";
  const char* argv[] = {"node", script.c_str(), "--cert", cert.c_str(), "--key", key.c_str(), "--ttl", "1800", nullptr};
  const int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (spawned != 0) throw std::runtime_error("node could not be started");
  stdin_fd_ = in[1];
  // Our copy of out[1] is closed by now, so a server that exits without printing ends this read
  // instead of leaving it blocked.
  const std::string first = read_line(out[0]);
  ::close(out[0]);
  // With exceptions off, bad text parses to a discarded value, which is not an object and so
  // reaches the throw below with the text in its message.
  Json ready = Json::parse(first, nullptr, false);
  if (!ready.is_object() || !ready.contains("port")) throw std::runtime_error("the fake service did not start: " + first);
  port_ = ready["port"].get<int>();
  origin_ = ready["origin"].get<std::string>();
}

FakePellax::~FakePellax() {
  if (stdin_fd_ >= 0) ::close(stdin_fd_);  // the server ends when its input closes
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  std::system(fmt::format("rm -rf '{}'", folder_).c_str());
}

Json FakePellax::admin(const std::string& what, const Json& body) const {
  CURL* curl = curl_easy_init();
  const std::string url = fmt::format("{}/_admin/{}", origin_, what);
  const std::string text = body.dump();
  std::string answer;
  curl_slist* headers = curl_slist_append(nullptr, "content-type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file_.c_str());
  // Setting the fields makes the request a POST. libcurl keeps only the pointer, so text must live
  // until the transfer is done.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  // Keeps proxy settings in the environment from diverting requests meant for this machine.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Only transport failures throw: an HTTP error status still ends in CURLE_OK, and its body is
  // parsed like any other.
  if (code != CURLE_OK) throw std::runtime_error(fmt::format("fake admin {} failed: {}", what, curl_easy_strerror(code)));
  return Json::parse(answer, nullptr, false);
}

// Fetches the server's log afresh on each call; a path it has no count for gives 0.
int FakePellax::count(const std::string& path) const {
  Json counts = log()["counts"];
  return counts.contains(path) ? counts[path].get<int>() : 0;
}

int closed_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0 from the initialiser, which lets the system pick a free one; getsockname then
  // tells which.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // bound but never listening: the port is free again and refuses connections
  return ntohs(address.sin_port);
}

}  // namespace vudi::testing
