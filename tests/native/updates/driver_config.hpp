// The updater set-up both update drivers take from their command line:
// FEED PUBKEY CA INSTALL_DIR VERSION (argv[1] to argv[5]).
#pragma once

#include <string>

#include "updates/feed_updater.hpp"
#include "updates/update_feed.hpp"

inline vudi::updates::UpdaterConfig driver_updater_config(char** argv) {
  vudi::updates::UpdaterConfig config;
  config.feed_url = argv[1];
  config.pubkey = argv[2];
  config.ca_file = argv[3];
  config.install_dir = argv[4];
  config.executable = "pellax-vudi";
  config.running_version = argv[5];
  config.platform = std::string(vudi::updates::current_platform());
  return config;
}
