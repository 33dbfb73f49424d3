#pragma once
// Starts the fake Pellax (tests/fake-pellax/server.mjs) on 127.0.0.1 with a certificate
// made for this run by openssl, and talks to its control endpoints. The server ends
// when this object closes its standard input.
#include <string>
#include <sys/types.h>

#include "core/json.hpp"

namespace vudi::testing {

class FakePellax {
 public:
  FakePellax();
  ~FakePellax();
  FakePellax(const FakePellax&) = delete;
  FakePellax& operator=(const FakePellax&) = delete;

  const std::string& origin() const { return origin_; }
  const std::string& ca_file() const { return ca_file_; }
  int port() const { return port_; }

  // POSTs a JSON body to "/_admin/{what}" and answers its JSON.
  Json admin(const std::string& what, const Json& body = Json::object()) const;
  void reset() const { admin("reset"); }
  void fault(const Json& fault) const { admin("faults", fault); }
  void settings(const Json& settings) const { admin("settings", settings); }
  Json log() const { return admin("log"); }
  int count(const std::string& path) const;

 private:
  std::string folder_;
  std::string ca_file_;
  std::string origin_;
  int port_ = 0;
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
};

// A port on 127.0.0.1 where nothing listens.
int closed_port();

}  // namespace vudi::testing
