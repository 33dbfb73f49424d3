// Plays Quit from the menu-bar menu while restart_app installs, through the application's
// own run-event and menu handlers on the process-wide update state: check_update, then
// restart_app on a worker whose install waits until the exit was asked for, then the exit
// event. A restart would turn this process into the installed program (exec keeps the
// pid); a quit that holds ends it here with status 0.
// Arguments: feed address, public key, CA file, install folder, running version, work folder.
#include <fstream>
#include <future>
#include <iostream>
#include <thread>

#include "driver_config.hpp"
#include "fake_shell.hpp"
#include "app/app.hpp"
#include "app/windows.hpp"
#include "updates/feed_updater.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_feed.hpp"
#include "updates/update_flow.hpp"

namespace {

// The shell asks for the exit at once, as the real one does on its main loop.
class QuittingShell : public FakeShell {
 public:
  void request_exit(int code) override { vudi::on_run_event(*this, vudi::shell::ExitRequestedEvent{code}); }
};

// The real updater, with an install that starts only once Quit was chosen.
class InstallAfterQuit final : public vudi::updates::Updater {
 public:
  InstallAfterQuit(std::shared_ptr<vudi::updates::Updater> real, std::promise<void>& installing, std::shared_future<void> quit)
      : real_(std::move(real)), installing_(installing), quit_(std::move(quit)) {}
  vudi::updates::CheckAnswer check() override { return real_->check(); }
  vudi::updates::DownloadAnswer download(const vudi::updates::UpdateRecord& update, const vudi::updates::ChunkCallback& on_chunk) override {
    return real_->download(update, on_chunk);
  }
  vudi::Result<vudi::Done> install(const vudi::updates::UpdateRecord& update, const vudi::updates::Bytes& verified) override {
    installing_.set_value();
    quit_.wait();
    return real_->install(update, verified);
  }
  std::string restart() override { return real_->restart(); }

 private:
  std::shared_ptr<vudi::updates::Updater> real_;
  std::promise<void>& installing_;
  std::shared_future<void> quit_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: update_quit_driver FEED PUBKEY CA INSTALL_DIR VERSION WORK_DIR\n";
    return 2;
  }
  const std::filesystem::path work = argv[6];
  const vudi::updates::UpdaterConfig config = driver_updater_config(argv);

  std::promise<void> installing, quit;
  std::shared_future<void> quit_chosen = quit.get_future().share();
  vudi::updates::Updates& u = vudi::updates::process_updates();  // the state the run-event handler works on
  u.services = vudi::updates::feed_update_services(config, true);
  if (!u.services.configured) {
    std::cerr << "updating is off: " << u.services.off_reason << "\n";
    return 3;
  }
  u.services.make_updater = [&, config] {
    auto built = vudi::updates::build_feed_updater(config);
    if (!built) return built;
    return vudi::updates::BuiltUpdater(
        std::shared_ptr<vudi::updates::Updater>(std::make_shared<InstallAfterQuit>(*built, installing, quit_chosen)));
  };
  u.services.prefs_path = [] { return std::optional<std::filesystem::path>(); };
  u.services.before_restart = [work] { std::ofstream(work / "let-go") << "single instance released\n"; };
  vudi::updates::load_update_prefs(u);

  const auto checked = vudi::updates::check_update_command(u);
  if (!checked.ok() || checked.value() != vudi::updates::update_status_json(vudi::updates::UpdateStatus::ready("0.3.0"))) {
    std::cerr << "check answered " << (checked.ok() ? checked.value().dump() : checked.error()) << "\n";
    return 4;
  }
  std::thread restarting([&] {
    const auto answer = vudi::updates::restart_app_command(u);
    std::ofstream(work / "restart-answer") << (answer.ok() ? answer.value().dump() : "error: " + answer.error()) << "\n";
  });
  installing.get_future().wait();

  QuittingShell shell;
  vudi::on_tray_menu_event(shell, "quit");
  quit.set_value();
  vudi::on_run_event(shell, vudi::shell::ExitEvent{});
  restarting.join();
  return 0;
}
