// Runs check_update then restart_app against a feed, as the application would, so that a
// test can watch the process turn into the installed version (exec keeps the pid).
// Arguments: feed address, public key, CA file, install folder, running version, work folder.
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "driver_config.hpp"
#include "updates/feed_updater.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_feed.hpp"
#include "updates/update_flow.hpp"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: update_restart_driver FEED PUBKEY CA INSTALL_DIR VERSION WORK_DIR\n";
    return 2;
  }
  const std::filesystem::path work = argv[6];
  std::ofstream(work / "driver.pid") << ::getpid();

  const vudi::updates::UpdaterConfig config = driver_updater_config(argv);

  static vudi::updates::Updates u;
  u.services.configured = true;
  u.services.make_updater = [config] { return vudi::updates::build_feed_updater(config); };
  u.services.prefs_path = [] { return std::optional<std::filesystem::path>(); };
  u.services.before_restart = [work] { std::ofstream(work / "let-go") << "single instance released\n"; };
  vudi::updates::load_update_prefs(u);

  const auto checked = vudi::updates::check_update_command(u);
  if (!checked.ok() || checked.value() != vudi::updates::update_status_json(vudi::updates::UpdateStatus::ready("0.3.0"))) {
    std::cerr << "check answered " << (checked.ok() ? checked.value().dump() : checked.error()) << "\n";
    return 3;
  }
  const auto restarted = vudi::updates::restart_app_command(u);
  std::cerr << "restart_app answered: " << (restarted.ok() ? std::string("a value") : restarted.error()) << "\n";
  return 4;
}
