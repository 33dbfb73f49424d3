#pragma once
// A small HTTPS server on 127.0.0.1 for the update feed and its archives, with switches
// for the faults a real server shows (error statuses, cut bodies, slow pieces).
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "update_fixtures.hpp"

namespace vudi::testing {
using namespace vudi::updates;

struct Route {
  int status = 200;
  std::string body;
  std::vector<std::string> pieces;          // when set, the body is sent in these pieces
  std::chrono::milliseconds pause{0};       // before each piece after the first
  bool announce_length = true;
  std::optional<std::size_t> claimed_length;  // a Content-Length that promises more than is sent
};

class HttpsFeedServer {
 public:
  explicit HttpsFeedServer(const Certificate& certificate);
  ~HttpsFeedServer();

  std::string url(const std::string& path) const;
  void route(const std::string& path, Route route);
  int hits(const std::string& path) const;

 private:
  void serve();
  struct Impl;
  Impl* impl_;
  std::thread thread_;
};

}  // namespace vudi::testing
