/*
 * Exercises the command dispatcher through its public calls: a test registers a body under a known
 * name, dispatches that name with arguments and a reply callback, then checks both the returned
 * flag and the outcome passed to the callback. Registered bodies live outside the fixture, so it
 * clears them around each test. Some bodies answer before the dispatch call returns, others run
 * side by side and have to be waited for.
 */
#include "lib/dispatch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using namespace vudi;

namespace {
struct DispatchTest : ::testing::Test {
  // Clearing on both sides keeps a body that captured a test's locals from being reachable once
  // that test has ended.
  void SetUp() override { clear_command_bodies(); }
  void TearDown() override { clear_command_bodies(); }
};
}  // namespace

TEST_F(DispatchTest, NamesOutsideTheTableAreNotHandled) {
  register_command_body("open_main", [](const CommandArgs&) { return CommandOutcome::answer(nullptr); });
  // Near misses of real names: one letter short, one underscore too long, wrong case, empty.
  // Matching must be exact, and an unhandled name must leave the callback uncalled.
  for (const char* name : {"open_ma", "pellax_connect_reopen_", "OPEN_MAIN", "Open_main", "", "nothing_here"}) {
    bool replied = false;
    EXPECT_FALSE(dispatch_command(name, {}, [&](CommandOutcome) { replied = true; })) << name;
    EXPECT_FALSE(replied);
  }
  EXPECT_EQ(command_not_found_text("OPEN_MAIN"), "Command OPEN_MAIN not found");
}

TEST_F(DispatchTest, KnownNameWithoutBodyIsNotHandled) {
  // A name can be known to the table while no body is registered for it; dispatch then reports
  // false, just as for an unknown name.
  EXPECT_TRUE(find_command("pellax_connect_reopen"));
  EXPECT_FALSE(dispatch_command("pellax_connect_reopen", {}, [](CommandOutcome) {}));
}

TEST_F(DispatchTest, QuickBodiesAnswerBeforeReturning) {
  register_command_body("open_main", [](const CommandArgs&) { return CommandOutcome::answer(42); });
  std::optional<CommandOutcome> got;
  EXPECT_TRUE(dispatch_command("open_main", {}, [&](CommandOutcome o) { got = std::move(o); }));
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->value, 42);
}

TEST_F(DispatchTest, TaskBodiesRunTogetherAndRejectionsPassUnchanged) {
  std::mutex m;
  std::condition_variable cv;
  int running = 0;
  register_command_body("pellax_call", [&](const CommandArgs&) {
    // The wait below releases this lock, so the second body can enter, raise the count to 2 and
    // wake the first. If calls were queued, the wait would time out after five seconds and answer
    // "alone", failing the test instead of hanging it.
    std::unique_lock lock(m);
    ++running;
    cv.notify_all();
    // The first call waits until the second is running too: they must not queue.
    bool both = cv.wait_for(lock, std::chrono::seconds(5), [&] { return running >= 2; });
    return both ? CommandOutcome::reject("busy: Pellax asked the app to slow down") : CommandOutcome::answer("alone");
  });
  std::promise<CommandOutcome> a, b;
  EXPECT_TRUE(dispatch_command("pellax_call", {}, [&](CommandOutcome o) { a.set_value(std::move(o)); }));
  EXPECT_TRUE(dispatch_command("pellax_call", {}, [&](CommandOutcome o) { b.set_value(std::move(o)); }));
  auto first = a.get_future().get();
  auto second = b.get_future().get();
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.error, "busy: Pellax asked the app to slow down");
  EXPECT_EQ(second.error, "busy: Pellax asked the app to slow down");
}

TEST_F(DispatchTest, AThrowingBodyStillAnswers) {
  register_command_body("selftest_note", [](const CommandArgs&) -> CommandOutcome { throw std::runtime_error("boom"); });
  std::optional<CommandOutcome> got;
  dispatch_command("selftest_note", {}, [&](CommandOutcome o) { got = std::move(o); });
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
}
