/*
 * Covers the two ways a downloaded update gets installed: the restart command and quitting. Both
 * take the update from the `ready` slot, and the tests follow what becomes of it when the install
 * succeeds, fails or throws. The last two run both at once, with latches that stop an install
 * halfway, to pin which side waits and that one update is not installed twice.
 */
#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <thread>

#include "test_support.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;
using std::chrono::milliseconds;

namespace {

struct Install : ::testing::Test {
  Updates u;
  std::shared_ptr<FakeUpdater> fake = std::make_shared<FakeUpdater>();
  // Counts the calls made just before a restart. It is atomic because the restart command also
  // runs on another thread in the tests below.
  std::atomic<int> let_go{0};

  void SetUp() override {
    clear_log();
    recorder().take();
    u.services.configured = true;
    u.services.make_updater = [this] { return BuiltUpdater(std::shared_ptr<Updater>(fake)); };
    u.services.before_restart = [this] { ++let_go; };
  }
  void hold_ready(const std::string& version) { u.ready.put({fake, record_of(version), Bytes{1}}); }
};

}  // namespace

TEST_F(Install, RestartWithNothingDownloadedFails) {
  auto outcome = restart_app_command(u);
  EXPECT_EQ(outcome.error(), "no update is waiting");
  EXPECT_EQ(log_lines(), std::vector<std::string>{"restarting to install an update"});
}

// A slot that cannot be read is not the same as an empty one: the restart passes on the slot's own
// error, while the version query simply reports nothing held.
TEST_F(Install, RestartWithABrokenSlotFails) {
  u.ready.mark_broken();
  EXPECT_EQ(restart_app_command(u).error(), "poisoned lock: another task failed inside");
  EXPECT_EQ(held_update_version(u), std::nullopt);
}

TEST_F(Install, AFailedInstallKeepsTheUpdateForAnotherTry) {
  hold_ready("0.3.0");
  fake->on_install = [](const UpdateRecord&) -> Result<Done> { return fail("disk full"); };
  auto outcome = restart_app_command(u);
  EXPECT_EQ(outcome.error(), "disk full");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"restarting to install an update", "the update didn't install: disk full"}));
  // The install takes the update out of the slot, so a failure has to put it back for a second try
  // to find it.
  EXPECT_EQ(held_update_version(u), "0.3.0");
  EXPECT_EQ(let_go, 0) << "the single-instance guard stays";
  EXPECT_EQ(fake->restart_calls, 0);
  EXPECT_TRUE(recorder().take().empty()) << "installs publish no status";
}

// The counterpart of the failed install above: an error that is returned puts the update back, an
// exception does not, and the next restart would find nothing waiting.
TEST_F(Install, AnInstallThatThrowsLosesTheUpdate) {
  hold_ready("0.3.0");
  fake->on_install = [](const UpdateRecord&) -> Result<Done> { throw std::runtime_error("task panicked"); };
  EXPECT_EQ(restart_app_command(u).error(), "task panicked");
  EXPECT_EQ(held_update_version(u), std::nullopt);
}

TEST_F(Install, ASuccessfulInstallLetsGoOfTheGuardThenRestarts) {
  hold_ready("0.3.0");
  auto outcome = restart_app_command(u);
  EXPECT_EQ(let_go, 1);
  EXPECT_EQ(fake->install_calls, 1);
  EXPECT_EQ(fake->restart_calls, 1);
  // The fake cannot replace the process: the new version is installed, nothing is held.
  EXPECT_EQ(outcome.error(), "restart is not possible in a test");
  EXPECT_EQ(held_update_version(u), std::nullopt);
}

TEST_F(Install, QuittingWithNothingHeldWritesNothing) {
  install_before_quitting(u);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(fake->install_calls, 0);
}

TEST_F(Install, QuittingInstallsTheHeldUpdateOnce) {
  hold_ready("0.3.0");
  install_before_quitting(u);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"installing version 0.3.0 before quitting",
                                                   "installed version 0.3.0; it opens next time"}));
  EXPECT_EQ(held_update_version(u), std::nullopt);
  // Quitting installs for the next start only; restarting here would reopen an application the
  // user has just closed.
  EXPECT_EQ(fake->restart_calls, 0);
}

TEST_F(Install, QuittingLogsAFailedInstallAndDoesNotRetry) {
  hold_ready("0.3.0");
  fake->on_install = [](const UpdateRecord&) -> Result<Done> { return fail("read-only file system"); };
  install_before_quitting(u);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"installing version 0.3.0 before quitting",
                                                   "the update didn't install before quitting: read-only file system"}));
  EXPECT_EQ(fake->install_calls, 1);
}

TEST_F(Install, QuittingWhileRestartInstallsWaitsAndTheInstallCountsAsHeld) {
  hold_ready("0.3.0");
  std::latch installing(1), finish(1);
  // `exchange` yields true only once, so the first install, made by the restart, blocks and then
  // fails, while the second, made by quitting, succeeds at once.
  std::atomic<bool> first = true;
  fake->on_install = [&](const UpdateRecord&) -> Result<Done> {
    if (!first.exchange(false)) return Done{};
    installing.count_down();
    finish.wait();
    return fail("the folder is busy");
  };
  auto restart = std::async(std::launch::async, [&] { return restart_app_command(u); });
  // From here on the install is known to be under way; without this wait the calls below could run
  // before the restart had taken the update.
  installing.wait();

  // While it installs, the update still counts as held: no check or download starts it again.
  EXPECT_EQ(held_update_version(u), "0.3.0");
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0"));
  EXPECT_EQ(fake->check_calls, 0);
  // Answers at once instead of waiting for the first restart, because the update itself is already
  // taken even though its version still counts as held.
  EXPECT_EQ(restart_app_command(u).error(), "no update is waiting") << "a second restart does not install twice";

  // Once the first install has failed and put the update back, quitting picks it up and installs
  // it, which makes two installs in total.
  auto quitting = std::async(std::launch::async, [&] { install_before_quitting(u); });
  EXPECT_EQ(quitting.wait_for(milliseconds(100)), std::future_status::timeout) << "quitting waits for the install";
  finish.count_down();
  EXPECT_EQ(restart.get().error(), "the folder is busy");
  quitting.get();

  auto lines = log_lines();
  // Only the last four lines are compared. Before them stand the first restart's line and the
  // "ready" of the check; the "restarting" line at the head of the tail belongs to the second
  // restart.
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"restarting to install an update", "the update didn't install: the folder is busy",
                                            "installing version 0.3.0 before quitting",
                                            "installed version 0.3.0; it opens next time"}));
  EXPECT_EQ(fake->install_calls, 2);
}

// Quit chosen while restart_app installs: the install finishes, the application exits as
// asked and does not restart; the new version opens next time.
TEST_F(Install, AnExitAskedForDuringTheInstallEndsWithoutARestart) {
  hold_ready("0.3.0");
  std::latch installing(1), finish(1);
  fake->on_install = [&](const UpdateRecord&) -> Result<Done> {
    installing.count_down();
    finish.wait();
    return Done{};
  };
  auto restart = std::async(std::launch::async, [&] { return restart_app_command(u); });
  installing.wait();

  // Noted while the install is still blocked, so the restart command is certain to see the request
  // when the install returns and skips the restart.
  note_exit_requested(u);
  auto quitting = std::async(std::launch::async, [&] { install_before_quitting(u); });
  finish.count_down();
  const auto answer = restart.get();
  quitting.get();

  EXPECT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(fake->restart_calls, 0);
  EXPECT_EQ(let_go, 0) << "the single-instance guard is kept until the process ends";
  EXPECT_EQ(fake->install_calls, 1) << "installed once, not again by the exit";
  EXPECT_EQ(held_update_version(u), std::nullopt);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"restarting to install an update",
                                                   "installed version 0.3.0; it opens next time"}));
}
