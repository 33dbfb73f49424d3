#pragma once
// The update feed, one JSON object:
//   {"version": "0.3.0", "platforms": {"linux-x86_64": {"url": "https://...", "signature": "..."}}}
// "signature" is the minisign signature file's text or its base64; other keys are ignored.
#include <string_view>

#include "updater.hpp"

namespace vudi::updates {

// No update when the announced version is not newer than the running one; an update
// with this platform's entry when it is; a failure for a feed that cannot be read.
CheckAnswer read_update_feed(std::string_view body, std::string_view running_version, std::string_view platform);

// This build's platform key, "linux-x86_64" and the like.
std::string_view current_platform();

}  // namespace vudi::updates
