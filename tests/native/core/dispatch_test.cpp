/*
 * Exercises the command table from registration to reply. Two lists are involved: the fixed one of
 * allowed names and modes, which find_command reads, and the bodies that register_commands
 * installs. A command runs only when it is in both, and check_registered_commands compares them.
 * dispatch_command returns whether it took the call; the result arrives through the callback, at
 * once for quick commands and possibly later for tasks.
 */
#include "core/dispatch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using namespace vudi;

namespace {
// Registered bodies outlive a test, and some capture its locals by reference, so the table is
// cleared on both sides.
struct DispatchTest : ::testing::Test {
  void SetUp() override { clear_commands(); }
  void TearDown() override { clear_commands(); }
};
}  // namespace

// Names are matched whole and by letter case. When dispatch returns false the callback has not
// run, so the caller must answer, for instance with command_not_found_text.
TEST_F(DispatchTest, NamesOutsideTheTableAreNotHandled) {
  register_commands({{"open_main", CommandMode::quick, [](const CommandArgs&) { return Result<Json>(nullptr); }}});
  for (const char* name : {"open_ma", "pellax_connect_reopen_", "OPEN_MAIN", "Open_main", "", "nothing_here"}) {
    bool replied = false;
    EXPECT_FALSE(dispatch_command(name, {}, [&](Result<Json>) { replied = true; })) << name;
    EXPECT_FALSE(replied);
  }
  EXPECT_EQ(command_not_found_text("OPEN_MAIN"), "Command OPEN_MAIN not found");
}

// Nothing is registered here, yet find_command knows the name: being allowed does not depend on
// having a body.
TEST_F(DispatchTest, KnownNameWithoutBodyIsNotHandled) {
  EXPECT_TRUE(find_command("pellax_connect_reopen"));
  EXPECT_FALSE(dispatch_command("pellax_connect_reopen", {}, [](Result<Json>) {}));
}

TEST_F(DispatchTest, QuickBodiesAnswerBeforeReturning) {
  register_commands({{"open_main", CommandMode::quick, [](const CommandArgs&) { return Result<Json>(42); }}});
  std::optional<Result<Json>> got;
  EXPECT_TRUE(dispatch_command("open_main", {}, [&](Result<Json> o) { got = std::move(o); }));
  // Read without any waiting, which holds only if the body ran and replied inside
  // dispatch_command.
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->ok());
  EXPECT_EQ(got->value(), 42);
}

TEST_F(DispatchTest, TaskBodiesRunTogetherAndRejectionsPassUnchanged) {
  std::mutex m;
  std::condition_variable cv;
  int running = 0;
  register_commands({{"pellax_call", CommandMode::task, [&](const CommandArgs&) {
    std::unique_lock lock(m);
    ++running;
    cv.notify_all();
    // The first call waits until the second is running too: they must not queue.
    bool both = cv.wait_for(lock, std::chrono::seconds(5), [&] { return running >= 2; });
    // If calls were queued, the first would wait out its 5 seconds with running at 1 and answer
    // "alone", which fails the checks below. Together, both see running at 2 and reject, which
    // also shows that the error text passes through without a prefix.
    return both ? fail("busy: Pellax asked the app to slow down") : Result<Json>("alone");
  }}});
  std::promise<Result<Json>> a, b;
  EXPECT_TRUE(dispatch_command("pellax_call", {}, [&](Result<Json> o) { a.set_value(std::move(o)); }));
  EXPECT_TRUE(dispatch_command("pellax_call", {}, [&](Result<Json> o) { b.set_value(std::move(o)); }));
  // Both answers are awaited before the test ends, because the bodies use its mutex, condition
  // variable and counter.
  auto first = a.get_future().get();
  auto second = b.get_future().get();
  ASSERT_FALSE(first.ok());
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(first.error(), "busy: Pellax asked the app to slow down");
  EXPECT_EQ(second.error(), "busy: Pellax asked the app to slow down");
}

// The exception stops at the dispatcher and becomes an ordinary error with a prefix; otherwise the
// caller would wait for a reply that does not come.
TEST_F(DispatchTest, AThrowingBodyStillAnswers) {
  register_commands({{"selftest_note", CommandMode::quick, [](const CommandArgs&) -> Result<Json> { throw std::runtime_error("boom"); }}});
  std::optional<Result<Json>> got;
  dispatch_command("selftest_note", {}, [&](Result<Json> o) { got = std::move(o); });
  ASSERT_TRUE(got);
  ASSERT_FALSE(got->ok());
  EXPECT_EQ(got->error(), "the command failed: boom");
}

namespace {

// Every allowed command with a body that answers its own name, in the allowed mode.
CommandTable complete_table() {
  CommandTable table;
  for (std::string_view name :
       {"open_url", "open_main", "selftest_wanted", "selftest_full", "selftest_shop", "selftest_note", "update_status",
        "update_prefs", "set_update_prefs", "check_update", "download_update", "restart_app", "pellax_status",
        "pellax_connect", "pellax_connect_reopen", "pellax_connect_cancel", "pellax_add_store", "pellax_add_cancel",
        "pellax_open_link", "pellax_call", "pellax_spend", "pellax_spends", "pellax_profile", "pellax_recheck",
        "pellax_disconnect"}) {
    // The mode comes from the allowed list, so the table starts out correct and each case
    // introduces just its own fault. The fallback to quick only keeps the loop going after a
    // failed expectation.
    auto allowed = find_command(name);
    EXPECT_TRUE(allowed) << name;
    // Capturing the view by value is enough, since it points at a string literal.
    table.push_back({name, allowed ? allowed->mode : CommandMode::quick,
                     [name](const CommandArgs&) -> Result<Json> { return Json(std::string(name)); }});
  }
  return table;
}

}  // namespace

TEST_F(DispatchTest, RegistrationCheckPassesOnlyForExactlyTheAllowedCommands) {
  struct Case {
    std::string what;
    std::function<void(CommandTable&)> change;
    std::vector<std::string> problems;  // each must appear in the failure; none means it passes
  };
  const Case cases[] = {
      {"every allowed command once", [](CommandTable&) {}, {}},
      {"a name nobody allowed",
       [](CommandTable& t) { t.push_back({"pellax_teleport", CommandMode::task, t.front().body}); },
       {"pellax_teleport is registered but not allowed"}},
      {"a name in another letter case",
       [](CommandTable& t) { t.push_back({"Open_url", CommandMode::quick, t.front().body}); },
       {"Open_url is registered but not allowed"}},
      {"an allowed name nobody registers",
       [](CommandTable& t) { std::erase_if(t, [](const CommandEntry& e) { return e.name == "pellax_recheck"; }); },
       {"pellax_recheck is allowed but not registered"}},
      {"a command registered in the other mode",
       [](CommandTable& t) {
         for (auto& e : t)
           if (e.name == "check_update") e.mode = CommandMode::quick;
       },
       {"check_update is registered as quick but allowed as task"}},
      {"both faults at once",
       [](CommandTable& t) {
         // Erasing comes first, so the body copied next is that of an entry still in the table.
         // The check must report both problems in one error, not stop at the first.
         std::erase_if(t, [](const CommandEntry& e) { return e.name == "open_main"; });
         t.push_back({"open_mains", CommandMode::quick, t.front().body});
       },
       {"open_mains is registered but not allowed", "open_main is allowed but not registered"}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty table, so a fault from the case before cannot leak into this
    // one.
    clear_commands();
    auto table = complete_table();
    c.change(table);
    register_commands(table);
    auto checked = check_registered_commands();
    if (c.problems.empty()) {
      EXPECT_TRUE(checked) << c.what << ": " << (checked ? "" : checked.error());
      continue;
    }
    ASSERT_FALSE(checked) << c.what;
    for (const auto& problem : c.problems) EXPECT_NE(checked.error().find(problem), std::string::npos) << c.what << ": " << checked.error();
  }
}

// Registering a name does not make it callable: dispatch goes by the allowed list even if the
// registration check was not run. The stray entry leaves its neighbours working, as open_main
// shows.
TEST_F(DispatchTest, ARegisteredNameOffTheListIsNeverDispatched) {
  auto table = complete_table();
  table.push_back({"pellax_teleport", CommandMode::quick, [](const CommandArgs&) -> Result<Json> { return Json(1); }});
  register_commands(table);
  bool replied = false;
  EXPECT_FALSE(dispatch_command("pellax_teleport", {}, [&](Result<Json>) { replied = true; }));
  EXPECT_FALSE(replied);
  std::optional<Result<Json>> got;
  EXPECT_TRUE(dispatch_command("open_main", {}, [&](Result<Json> o) { got = std::move(o); }));
  ASSERT_TRUE(got && got->ok());
  EXPECT_EQ(got->value(), "open_main");
}
