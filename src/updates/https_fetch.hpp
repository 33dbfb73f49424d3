#pragma once
// One GET over https with libcurl: https only, no redirects, bounded in time and size.
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>

#include "updater.hpp"

namespace vudi::updates {

struct FetchLimits {
  std::uint64_t max_bytes = 0;           // a longer answer fails
  std::chrono::seconds whole{25};        // 0: no bound on the whole request
  std::chrono::seconds connect{6};
  std::chrono::seconds stalled{30};      // fails when nothing arrives for this long
};

struct FetchOptions {
  std::stop_token cancel;  // ends the transfer when requested
  std::string ca_file;  // extra trust anchors (tests); empty: the system's
  std::string user_agent;
  FetchLimits limits;
};

struct FetchResult {
  bool ok = false;
  long status = 0;
  Bytes body;         // kept only when ok
  std::string error;  // when not ok
};

// Proxies come from the environment. The chunk callback sees each piece of a 2xx answer.
FetchResult https_get(const std::string& url, const FetchOptions& options, const ChunkCallback& on_chunk = {});

}  // namespace vudi::updates
