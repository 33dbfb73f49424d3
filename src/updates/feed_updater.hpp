#pragma once
// The application's own updater: a signed JSON feed over https, minisign-verified
// archives, an atomic swap of the installed folder and a restart by exec.
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

#include "core/json.hpp"
#include "updater.hpp"
#include "updates_state.hpp"

namespace vudi::updates {

struct UpdaterConfig {
  std::string feed_url;
  std::string pubkey;   // minisign public key: key line, key file text or its base64
  std::string ca_file;  // extra trust anchors for the feed's server; empty: the system's
  std::filesystem::path install_dir;  // the folder that an update replaces
  std::string executable;             // the program inside it, started after an install
  std::string running_version;
  std::string platform;
  std::uint64_t max_feed_bytes = 1u << 20;
  std::uint64_t max_download_bytes = 512ull << 20;
  std::stop_token cancel;  // quitting ends transfers in flight
};

// The build settings, with the folder of the running program as the installed one.
UpdaterConfig packaged_updater_config();

// The services of an updater with this configuration. When `configured` holds but the
// install folder is not the application's own (check_install_folder), updating is off
// and the reason is kept in `off_reason`.
UpdateServices feed_update_services(const UpdaterConfig& config, bool configured);

// Fails when the feed address or the key is missing or unreadable.
BuiltUpdater build_feed_updater(const UpdaterConfig& config);

// The packaged plugin section: {"updater": {"endpoints": [...], "pubkey": ..., "requireSignedVersion": true}}.
Json packaged_updater_plugins();
// True when the section's "updater" entry is an object with a non-empty "pubkey" (text
// or list) and non-empty "endpoints" (list or text).
bool updater_configured_in(const Json& plugins);
// For this build.
bool updater_configured();

// The services of the process-wide state: this build's updater, the steady clock, the
// configuration folder.
UpdateServices packaged_update_services();

}  // namespace vudi::updates
