/*
 * Runs the update flow in-process against a fake updater, a hand-set clock, a captured log and
 * recorded status events. A check may leave an update in `found`, a download moves it on to
 * `ready`, and the tests read both slots along with what was published. The command functions are
 * driven on the same state, first directly and then through the dispatcher. The last group runs
 * the background loop on real threads, where short sleeps and polling stand for the passing of
 * time and the loop must end before its state does.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "core/dispatch.hpp"
#include "test_support.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;
using std::chrono::milliseconds;

namespace {

// Builds the log line expected for a status from the same text function the status has, so these
// tests pin which statuses are logged and in what order, not their wording.
std::string logged(const UpdateStatus& s) { return "update: " + update_status_text(s); }

// The service callbacks capture this fixture, so whatever runs them, the loop threads included,
// has to finish before the fixture is destroyed.
struct Flow : ::testing::Test {
  Updates u;
  std::shared_ptr<FakeUpdater> fake = std::make_shared<FakeUpdater>();
  ManualClock clock;
  // Read at the time of each build, so a test can still switch it on after SetUp has installed the
  // callback.
  bool build_fails = false;
  // Atomic because the loop tests build the updater on another thread while the test thread reads
  // the count.
  std::atomic<int> builds{0};

  // The log and the event recorder outlive a single test, so both are emptied first; otherwise
  // exact comparisons would see the lines and events of an earlier test.
  void SetUp() override {
    clear_log();
    recorder().take();
    u.services.configured = true;
    u.services.make_updater = [this] {
      ++builds;
      return build_fails ? BuiltUpdater(fail("configuration unusable")) : BuiltUpdater(std::shared_ptr<Updater>(fake));
    };
    u.services.now = [this] { return clock.at; };
    const auto folder = fresh_folder("config");
    // The folder is captured by value because the callback is used long after SetUp's local
    // variable is gone.
    u.services.prefs_path = [folder] { return std::optional(folder / "updates.json"); };
    // Comes after `prefs_path` is set, since loading needs the path. Tests that set no prefs of
    // their own run with what this load leaves, which has automatic checks on.
    load_update_prefs(u);
  }

  std::vector<UpdateStatus> emitted() { return emitted_statuses(); }

  // Fills the ready slot directly, so a test can start with a downloaded update while the counts
  // of builds, checks and downloads are still zero.
  void hold_ready(const std::string& version) { u.ready.put({fake, record_of(version), Bytes{9}}); }
  // Two things read as no version here: a slot that cannot be read and a slot that is empty. A
  // test that expects nullopt therefore does not tell them apart.
  std::optional<std::string> found_version() {
    auto slot = u.found.get();
    if (!slot || !*slot) return std::nullopt;
    return (*slot)->record.version;
  }
};

}  // namespace

TEST_F(Flow, NoNewerVersionEmptiesFoundAndReadsCurrent) {
  // The slot is filled beforehand so that the empty slot at the end proves the check cleared it.
  // With no answer scripted, the fake reports that there is no newer version.
  u.found.set(FoundUpdate{fake, record_of("0.3.0")});
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::current());
  EXPECT_EQ(emitted(), (std::vector{UpdateStatus::checking(), UpdateStatus::current()}));
  EXPECT_EQ(log_lines(), (std::vector{logged(UpdateStatus::checking()), logged(UpdateStatus::current())}));
  EXPECT_EQ(found_version(), std::nullopt);
  EXPECT_EQ(fake->download_calls, 0);
}

// Unlike an answer of "nothing newer", a failed feed says nothing about the update already found,
// so that one stays and can still be downloaded.
TEST_F(Flow, FeedFailureReadsFailedAndKeepsWhatWasFound) {
  u.found.set(FoundUpdate{fake, record_of("0.3.0")});
  fake->checks = {feed_failure()};
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::failed());
  EXPECT_EQ(emitted(), (std::vector{UpdateStatus::checking(), UpdateStatus::failed()}));
  EXPECT_EQ(found_version(), "0.3.0");
}

// The updater is built before "checking" is published, so a failed build shows as a single
// "failed" status with no "checking" ahead of it.
TEST_F(Flow, AnUpdaterThatCannotBeBuiltReadsFailedWithoutChecking) {
  build_fails = true;
  EXPECT_EQ(check_for_update(u, false), UpdateStatus::failed());
  EXPECT_EQ(emitted(), std::vector{UpdateStatus::failed()});
  EXPECT_EQ(log_lines(), std::vector{logged(UpdateStatus::failed())});
  EXPECT_EQ(fake->check_calls, 0);
}

TEST_F(Flow, FoundWithoutDownloadIsKeptAsAvailable) {
  fake->checks = {found("0.3.0")};
  EXPECT_EQ(check_for_update(u, false), UpdateStatus::available("0.3.0"));
  EXPECT_EQ(emitted(), (std::vector{UpdateStatus::checking(), UpdateStatus::available("0.3.0")}));
  EXPECT_EQ(found_version(), "0.3.0");
  EXPECT_EQ(held_update_version(u), std::nullopt);
  EXPECT_EQ(fake->download_calls, 0);
}

TEST_F(Flow, FoundWithDownloadIsHeldAsReady) {
  fake->checks = {found("0.3.0")};
  // An older find is in the slot at the start. The check replaces 0.2.9 with 0.3.0 and the
  // download takes that out again, so the slot ends empty and only 0.3.0 reaches the downloader.
  u.found.set(FoundUpdate{fake, record_of("0.2.9")});
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0"));
  const std::vector expected{UpdateStatus::checking(), UpdateStatus::downloading("0.3.0", 0, std::nullopt),
                             UpdateStatus::ready("0.3.0")};
  EXPECT_EQ(emitted(), expected);
  EXPECT_EQ(log_lines().size(), 3u);
  EXPECT_EQ(held_update_version(u), "0.3.0");
  EXPECT_EQ(found_version(), std::nullopt);
  ASSERT_EQ(fake->downloaded.size(), 1u);
  EXPECT_EQ(fake->downloaded[0], record_of("0.3.0"));
}

// The update leaves `found` for the download and must return there on failure, or a retry would
// need a new check. The chunk reported before the failure adds no line to the log.
TEST_F(Flow, AFailedDownloadPutsTheUpdateBackAsFound) {
  fake->checks = {found("0.3.0")};
  fake->on_download = [](const UpdateRecord&, const ChunkCallback& chunk) {
    chunk(100, 1000);
    return DownloadAnswer(fail("signature not valid"));
  };
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::download_failed("0.3.0"));
  EXPECT_EQ(log_lines(), (std::vector{logged(UpdateStatus::checking()),
                                      logged(UpdateStatus::downloading("0.3.0", 0, std::nullopt)),
                                      logged(UpdateStatus::download_failed("0.3.0"))}));
  EXPECT_EQ(found_version(), "0.3.0");
  EXPECT_EQ(held_update_version(u), std::nullopt);
}

TEST_F(Flow, ADownloadThatThrowsFailsLikeAnyOther) {
  fake->checks = {found("0.3.0")};
  // The return type is spelled out because a body that only throws would otherwise be deduced as
  // returning void, which does not fit the callback.
  fake->on_download = [](const UpdateRecord&, const ChunkCallback&) -> DownloadAnswer { throw std::runtime_error("x"); };
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::download_failed("0.3.0"));
  EXPECT_EQ(found_version(), "0.3.0");
}

// A held update ends the check before an updater is built, whatever the download flag says. Each
// of the two calls still logs its answer, hence two equal lines.
TEST_F(Flow, AHeldUpdateAnswersReadyWithoutAskingTheFeed) {
  hold_ready("0.3.0");
  for (bool download : {false, true}) EXPECT_EQ(check_for_update(u, download), UpdateStatus::ready("0.3.0"));
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(fake->check_calls, 0);
  EXPECT_EQ(log_lines(), (std::vector(2, logged(UpdateStatus::ready("0.3.0")))));
}

TEST_F(Flow, ProgressIsPublishedAtMostEvery250Ms) {
  fake->checks = {found("0.3.0")};
  fake->on_download = [this](const UpdateRecord&, const ChunkCallback& chunk) {
    // Each chunk adds 10 bytes. At 0 and 100 ms the 250 ms are not over; at 260 the sum of 30 is
    // published. 300 is only 40 ms later and is skipped, and 520 is 260 ms after the last step, so
    // 50 is published.
    for (long at : {0L, 100L, 260L, 300L, 520L}) {
      clock.advance_to_ms(at);
      chunk(10, 50);
    }
    return DownloadAnswer(Bytes(50, 7));
  };
  // Puts the clock at zero before the check, so the first 250 ms are counted from the start of the
  // download.
  clock.advance_to_ms(0);
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0"));
  const std::vector expected{UpdateStatus::checking(), UpdateStatus::downloading("0.3.0", 0, std::nullopt),
                             UpdateStatus::downloading("0.3.0", 30, 50), UpdateStatus::downloading("0.3.0", 50, 50),
                             UpdateStatus::ready("0.3.0")};
  EXPECT_EQ(emitted(), expected);
  // Progress steps are stored and emitted, never logged.
  EXPECT_EQ(log_lines(), (std::vector{logged(UpdateStatus::checking()),
                                      logged(UpdateStatus::downloading("0.3.0", 0, std::nullopt)),
                                      logged(UpdateStatus::ready("0.3.0"))}));
}

TEST_F(Flow, ProgressWithoutAnnouncedLengthCarriesNull) {
  fake->checks = {found("0.3.0")};
  fake->on_download = [this](const UpdateRecord&, const ChunkCallback& chunk) {
    clock.advance_to_ms(300);
    chunk(64, std::nullopt);
    // Read from inside the download, which shows that a progress step is already stored when the
    // chunk callback returns and not only once the download ends.
    EXPECT_EQ(u.status.get().value(), UpdateStatus::downloading("0.3.0", 64, std::nullopt)) << "kept as it goes";
    return DownloadAnswer(Bytes(64));
  };
  check_for_update(u, true);
  auto statuses = emitted();
  ASSERT_EQ(statuses.size(), 4u);
  // Index 2 is the progress step: it follows "checking" and the opening "downloading" at 0 bytes,
  // and "ready" comes last.
  EXPECT_EQ(statuses[2], UpdateStatus::downloading("0.3.0", 64, std::nullopt));
}

TEST_F(Flow, ADownloadWithin250MsGoesStraightToReady) {
  fake->checks = {found("0.3.0")};
  fake->on_download = [this](const UpdateRecord&, const ChunkCallback& chunk) {
    // All three chunks arrive before 250 ms, the last by a single millisecond. The final chunk
    // gets no step of its own even though it completes the 3 bytes; "ready" reports the end.
    for (long at : {10L, 120L, 249L}) {
      clock.advance_to_ms(at);
      chunk(1, 3);
    }
    return DownloadAnswer(Bytes(3));
  };
  check_for_update(u, true);
  EXPECT_EQ(emitted(), (std::vector{UpdateStatus::checking(), UpdateStatus::downloading("0.3.0", 0, std::nullopt),
                                    UpdateStatus::ready("0.3.0")}));
}

TEST_F(Flow, DownloadCommandFetchesTheFoundUpdateWithoutAskingAgain) {
  fake->checks = {found("0.3.0")};
  check_for_update(u, false);
  fake->checks = {feed_failure()};
  check_for_update(u, false);  // a failed check leaves the found update in place
  // Drops the output of the two checks above, so that the first log line is the one the command
  // writes.
  clear_log();
  recorder().take();
  auto outcome = download_update_command(u);
  EXPECT_EQ(outcome.value(), update_status_json(UpdateStatus::ready("0.3.0")));
  // Both counted checks are the direct calls above; the command added none. The feed is scripted
  // to fail by then, so a check made by the command would not have led to "ready".
  EXPECT_EQ(fake->check_calls, 2);
  EXPECT_EQ(log_lines().front(), "downloading an update (asked)");
  EXPECT_EQ(held_update_version(u), "0.3.0");
}

TEST_F(Flow, DownloadCommandRetriesAFailedDownloadWithoutANewCheck) {
  fake->checks = {found("0.3.0")};
  fake->on_download = [](const UpdateRecord&, const ChunkCallback&) { return DownloadAnswer(fail("bad")); };
  check_for_update(u, true);
  // Without a callback the fake's own download answer applies, and that one succeeds, so the
  // second attempt can end in "ready".
  fake->on_download = nullptr;
  EXPECT_EQ(download_update_command(u).value(), update_status_json(UpdateStatus::ready("0.3.0")));
  EXPECT_EQ(fake->check_calls, 1);
  EXPECT_EQ(fake->download_calls, 2);
}

// With no earlier find to fetch, the command falls back to a full check that downloads what it
// finds, at the cost of one request to the feed.
TEST_F(Flow, DownloadCommandWithNothingFoundChecksWithDownload) {
  fake->checks = {found("0.4.0")};
  EXPECT_EQ(download_update_command(u).value(), update_status_json(UpdateStatus::ready("0.4.0")));
  EXPECT_EQ(fake->check_calls, 1);
}

TEST_F(Flow, DownloadCommandWithAHeldUpdateAnswersReady) {
  hold_ready("0.3.0");
  EXPECT_EQ(download_update_command(u).value(), update_status_json(UpdateStatus::ready("0.3.0")));
  // The request is logged before the held update is noticed, so the log has the asked line first
  // and the answer second.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"downloading an update (asked)", logged(UpdateStatus::ready("0.3.0"))}));
  EXPECT_EQ(builds, 0);
}

// The command was asked for by the user, so it checks even with automatic checks off. That pref
// still counts for the download: with {false, true} the update is only reported as available.
TEST_F(Flow, CheckCommandDownloadsOnlyWhenBothPrefsAreOn) {
  // The first flag of the prefs is for automatic checks, the second for automatic downloads.
  const std::pair<Prefs, UpdateStatus> cases[] = {
      {{true, true}, UpdateStatus::ready("0.3.0")},
      {{true, false}, UpdateStatus::available("0.3.0")},
      {{false, true}, UpdateStatus::available("0.3.0")},
      {{false, false}, UpdateStatus::available("0.3.0")},
  };
  for (const auto& [prefs, expected] : cases) {
    // Each case needs its own state: the first one ends with an update held, and that would make
    // the later cases answer "ready" without a check. The copied services still lead to this
    // fixture's fake.
    Updates fresh;
    fresh.services = u.services;
    fresh.prefs.set(prefs);
    fake->checks = {found("0.3.0")};
    clear_log();
    EXPECT_EQ(check_update_command(fresh).value(), update_status_json(expected));
    EXPECT_EQ(log_lines().front(), "checking for updates (asked in Settings)");
  }
}

TEST_F(Flow, WithoutConfigurationTheCommandsAnswerOffAndLogNothing) {
  u.services.configured = false;
  // The three commands share one signature, so a list of pointers can run them all. The prefs
  // command is tested apart because it keeps working without a configuration.
  for (auto* command : {&update_status_command, &check_update_command, &download_update_command})
    EXPECT_EQ((*command)(u).value(), update_status_json(UpdateStatus::off()));
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(update_prefs_command(u).ok());
}

TEST_F(Flow, StatusCommandAnswersIdleThenTheLastStatus) {
  EXPECT_EQ(update_status_command(u).value(), update_status_json(UpdateStatus::idle()));
  store_and_emit_update_status(u, UpdateStatus::downloading("0.3.0", 7, std::nullopt));
  EXPECT_EQ(update_status_command(u).value(), update_status_json(UpdateStatus::downloading("0.3.0", 7, std::nullopt)));
  // An exception inside `update` leaves the slot broken. The status command then answers "idle"
  // instead of passing the error on, though a download status had been stored before.
  EXPECT_THROW(u.status.update([](auto&) { throw std::runtime_error("broken"); }), std::runtime_error);
  EXPECT_EQ(update_status_command(u).value(), update_status_json(UpdateStatus::idle()));
}

TEST_F(Flow, CommandsAreRegisteredForTheDispatcher) {
  // The command table is shared by the whole process. It is cleared before use, and again at the
  // end because the registered commands work on this fixture's state.
  clear_commands();
  register_commands(update_commands(u));
  std::optional<Result<Json>> quick;
  // The status command has to answer before the dispatch returns, as `quick` is looked at right
  // after. The tasks below may answer later from another thread, so they reply through a promise.
  ASSERT_TRUE(dispatch_command("update_status", {}, [&](Result<Json> o) { quick = std::move(o); }));
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->value(), update_status_json(UpdateStatus::idle()));
  for (const char* task : {"check_update", "download_update", "restart_app"}) {
    std::promise<Result<Json>> reply;
    ASSERT_TRUE(dispatch_command(task, {}, [&](Result<Json> o) { reply.set_value(std::move(o)); })) << task;
    // Waits for the answer before the loop body ends, since the callback refers to the local
    // `reply`.
    auto outcome = reply.get_future().get();
    if (std::string_view(task) == "restart_app") EXPECT_EQ(outcome.error(), "no update is waiting");
    else EXPECT_EQ(outcome.value(), update_status_json(UpdateStatus::current())) << task;
  }
  // These two are only looked up, not run.
  for (const char* name : {"update_prefs", "set_update_prefs"}) EXPECT_TRUE(find_command(name)) << name;
  clear_commands();
}

// The background loop.

namespace {
// Polls for about five seconds, 500 tries 10 ms apart, and looks once more after the last sleep.
// It returns as soon as the condition holds, so the long limit costs time only when a test fails.
template <class Pred>
bool eventually(Pred pred) {
  for (int i = 0; i < 500; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return pred();
}
}  // namespace

TEST_F(Flow, TheLoopChecksAtOnceAndAgainOnAWake) {
  // An hour is far longer than the test runs, so a second pass can only come from the wake.
  u.services.check_interval = std::chrono::hours(1);
  u.prefs.set({true, false});
  fake->checks = {found("0.3.0")};
  // A jthread asks its loop to stop and joins it when it goes out of scope. A failed ASSERT that
  // leaves the test early therefore still ends the loop before the fixture is destroyed.
  std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
  ASSERT_TRUE(eventually([&] { return fake->check_calls == 1; }));
  u.wake.give();
  ASSERT_TRUE(eventually([&] { return fake->check_calls == 2; })) << "a wake while waiting starts a pass at once";
  // The loop is waiting out its hour here, so the join returns soon only because a stop request
  // cuts that wait short.
  loop.request_stop();
  loop.join();
  EXPECT_EQ(fake->download_calls, 0) << "autoDownload off";
}

TEST_F(Flow, TheLoopPassesAgainWhenItsIntervalEnds) {
  u.services.check_interval = milliseconds(20);
  std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
  // At least three, not exactly three: the loop keeps passing while the test polls.
  ASSERT_TRUE(eventually([&] { return fake->check_calls >= 3; }));
}

TEST_F(Flow, WithAutomaticChecksOffTheLoopPublishesNothing) {
  u.services.check_interval = milliseconds(5);
  u.prefs.set({false, true});
  {
    std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
    // Long enough for several 5 ms intervals. The wake that follows must not start a check either,
    // as the pref is read on every pass. The enclosing block joins the loop before the results are
    // read.
    std::this_thread::sleep_for(milliseconds(60));
    u.wake.give();
    std::this_thread::sleep_for(milliseconds(30));
  }
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(fake->check_calls, 0);
  EXPECT_TRUE(recorder().take().empty());
  EXPECT_TRUE(log_lines().empty());
  // The outer value is the readable slot and the inner one the status, which is still unset
  // because no pass published anything.
  EXPECT_FALSE(u.status.get().value());
}

TEST_F(Flow, SavingPrefsWakesTheLoopWhichReadsThemAgain) {
  u.services.check_interval = std::chrono::hours(1);
  u.prefs.set({false, true});
  std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
  // Gives the loop time to see that checks are off and settle into its hour-long wait, so that
  // only the save can explain the check that follows.
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(fake->check_calls, 0);
  ASSERT_TRUE(save_update_prefs(u, {true, true}));
  ASSERT_TRUE(eventually([&] { return fake->check_calls == 1; }));
}

TEST_F(Flow, WithAnUpdateHeldEveryPassLogsReadyAndAsksNothing) {
  hold_ready("0.3.0");
  u.services.check_interval = milliseconds(5);
  {
    std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
    // Held updates are not left out of a pass: each pass answers "ready" and logs it, so three
    // lines prove three passes without an updater being built.
    ASSERT_TRUE(eventually([&] { return log_lines().size() >= 3; }));
  }
  for (const auto& line : log_lines()) EXPECT_EQ(line, logged(UpdateStatus::ready("0.3.0")));
  EXPECT_EQ(builds, 0);
}

TEST_F(Flow, TheLoopWaitsForACommandHoldingBusy) {
  u.services.check_interval = std::chrono::hours(1);
  // Takes the lock before the loop starts, as a running command would. The first pass then waits,
  // and it begins once the lock is released.
  std::unique_lock held(u.busy);
  std::jthread loop([this](std::stop_token stop) { update_loop(u, stop); });
  std::this_thread::sleep_for(milliseconds(40));
  EXPECT_EQ(fake->check_calls, 0);
  held.unlock();
  ASSERT_TRUE(eventually([&] { return fake->check_calls == 1; }));
}

TEST_F(Flow, TheLoopIsSpawnedOnceAndOnlyWhenConfigured) {
  u.services.check_interval = std::chrono::hours(1);
  u.services.configured = false;
  start_update_loop(u);
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(builds, 0);
  // A second state with the same services, this time configured, because the start call on `u` had
  // to do nothing.
  Updates spawned;
  spawned.services = u.services;
  spawned.services.configured = true;
  spawned.prefs.set({true, false});
  start_update_loop(spawned);
  start_update_loop(spawned);
  ASSERT_TRUE(eventually([&] { return fake->check_calls == 1; }));
  // A second loop would check at once as the first did, so this pause gives it time to raise the
  // count to 2.
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(fake->check_calls, 1);
  // Quitting ends the loop, so the runtime's workers can be joined at exit.
  install_before_quitting(spawned);
  // A live loop would answer this wake with a second pass, so an unchanged count shows that the
  // loop has ended.
  spawned.prefs.set({true, true});
  spawned.wake.give();
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(fake->check_calls, 1);
}

TEST_F(Flow, DestroyingTheStateWaitsForTheLoopsPassInFlightAndEndsTheLoop) {
  std::promise<void> release;
  // A shared future stays ready once released, so a second download, if one wrongly began, would
  // run through and be counted instead of blocking the test.
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> downloading = false;
  // Two answers are scripted so that a pass too many would find an update as well and show up in
  // both counts.
  fake->checks = {found("0.3.0"), found("0.3.0")};
  fake->on_download = [&](const UpdateRecord&, const ChunkCallback&) {
    downloading = true;
    released.wait();
    return DownloadAnswer(Bytes{1, 2});
  };
  // Held by pointer so the test can choose when the state is destroyed, here in the middle of a
  // download.
  auto spawned = std::make_unique<Updates>();
  spawned->services = u.services;
  spawned->services.check_interval = std::chrono::hours(1);
  spawned->prefs.set({true, true});
  start_update_loop(*spawned);
  ASSERT_TRUE(eventually([&] { return downloading.load(); }));

  // Destruction runs on another thread because it blocks until the download is released, and this
  // thread is the one that releases it.
  auto destroyed = std::async(std::launch::async, [&] { spawned.reset(); });
  EXPECT_EQ(destroyed.wait_for(milliseconds(100)), std::future_status::timeout) << "the pass in flight is waited for";
  release.set_value();
  destroyed.get();
  // The loop ended with the state: the pass it was in finished and no other began.
  EXPECT_EQ(fake->download_calls, 1);
  EXPECT_EQ(fake->check_calls, 1);
}
