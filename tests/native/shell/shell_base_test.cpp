// The backend-independent shell on GLib's main loop without a display: work posted from
// the main thread waits for the current handler, replies come once and by the main
// loop, events go to the windows they name, and nothing that another thread holds can
// reach the shell once it is gone.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/dispatch.hpp"
#include "shell/main_loop.hpp"
#include "shell/shell_base.hpp"

using namespace vudi;
using namespace vudi::shell;

namespace {

// A backend with two bridged windows that records the scripts and drags it is asked for.
class TestShell final : public ShellBase {
 public:
  TestShell() : ShellBase(rules(), post_to_main_loop) {}
  // As every backend does: nothing another thread holds reaches this half once it goes.
  ~TestShell() override { retire(); }

  std::vector<std::string> scripts;  // "label: script"
  std::vector<std::string> drags;

  bool window_exists(std::string_view) override { return true; }
  void show(std::string_view label) override { scripts.push_back(std::string(label) + ": shown"); }
  void hide(std::string_view) override {}
  void unminimise(std::string_view) override {}
  void focus(std::string_view) override {}
  void maximise(std::string_view) override {}
  std::optional<bool> is_visible(std::string_view) override { return true; }
  std::optional<Size> outer_size(std::string_view) override { return std::nullopt; }
  std::optional<double> scale_factor(std::string_view) override { return 1.0; }
  std::optional<Monitor> current_monitor(std::string_view) override { return std::nullopt; }
  std::optional<Monitor> primary_monitor() override { return std::nullopt; }
  std::optional<std::vector<Monitor>> monitors() override { return std::nullopt; }
  std::optional<Point> cursor_position() override { return std::nullopt; }
  void move_to(std::string_view, Point) override {}
  std::optional<std::string> current_url(std::string_view) override { return std::nullopt; }
  void navigate(std::string_view, const std::string&) override {}
  void apply_rounded_look(std::string_view, double) override {}
  void request_exit(int) override {
    post([this] { scripts.push_back("exit"); });
  }
  Result<Done> build_tray(const TrayConfig&) override { return Done{}; }

 protected:
  std::vector<std::string> bridged_windows() override { return {"main", "mini"}; }
  void deliver_event(std::string_view label, const EventDelivery& delivery) override {
    scripts.push_back(std::string(label) + ": " + delivery.name_json + " " + delivery.payload_json);
  }
  void begin_drag(std::string_view label) override { drags.emplace_back(label); }

 private:
  static BridgeRules rules() {
    BridgeRules r;
    r.page_may_emit = {"vantor-status"};
    r.window_labels = {"main", "mini"};
    r.window_dragging = true;
    return r;
  }
};

// Runs the main loop until `done` holds; each pass blocks until a source is ready, so
// nothing here waits on a clock.
template <class Done>
void run_main_loop_until(Done done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// Runs whatever the main loop has ready, without waiting.
void drain_main_loop() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

std::string invoke_text(std::string_view name) { return Json{{"kind", "invoke"}, {"name", name}, {"args", "{}"}}.dump(); }

// Notes on which thread it was released, so a test can see the backend's reply object
// never leaves the main thread.
struct ReleaseWitness {
  ReleaseWitness(std::thread::id* on, std::atomic<bool>* flag) : released_on(on), released(flag) {}
  ReleaseWitness(const ReleaseWitness&) = delete;
  ReleaseWitness& operator=(const ReleaseWitness&) = delete;
  std::thread::id* released_on;
  std::atomic<bool>* released;
  ~ReleaseWitness() {
    *released_on = std::this_thread::get_id();
    released->store(true);
  }
};

struct ShellBaseTest : ::testing::Test {
  void SetUp() override {
    drain_main_loop();
    clear_commands();
  }
  void TearDown() override {
    clear_commands();
    drain_main_loop();
  }
};

}  // namespace

TEST_F(ShellBaseTest, WorkPostedFromTheMainThreadRunsAfterTheCurrentHandlerReturns) {
  TestShell shell;
  std::vector<std::string> order;
  bool ran = false;
  // A handler running on the main loop, as every GLib callback does.
  post_to_main_loop([&] {
    order.push_back("handler begins");
    shell.post([&] {
      order.push_back("posted work");
      ran = true;
    });
    order.push_back("handler returns");
  });
  run_main_loop_until([&] { return ran; });
  EXPECT_EQ(order, (std::vector<std::string>{"handler begins", "handler returns", "posted work"}));
}

TEST_F(ShellBaseTest, AQuickCommandAnswersOnceAfterTheBridgeHandlerReturns) {
  register_commands({{"open_main", CommandMode::quick, [](const CommandArgs&) -> Result<Json> { return Json(7); }}});
  TestShell shell;
  std::vector<std::string> answers;
  bool returned = false;
  post_to_main_loop([&] {
    shell.handle_bridge_message("main", invoke_text("open_main"), [&](const std::string& text) {
      EXPECT_TRUE(returned) << "the reply came inside the bridge handler";
      answers.push_back(text);
    });
    returned = true;
  });
  run_main_loop_until([&] { return !answers.empty(); });
  drain_main_loop();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Json::parse(answers[0]), (Json{{"ok", true}, {"value", 7}}));
}

TEST_F(ShellBaseTest, EventsReachOnlyTheWindowsTheyName) {
  TestShell shell;
  std::vector<std::string> answers;
  auto answer = [&](const std::string& text) { answers.push_back(text); };
  shell.emit_to("mini", "pellax-returned", nullptr);
  shell.emit_all("vantor-update-status", Json{{"state", "off"}});
  shell.handle_bridge_message("mini", R"({"kind":"emit","event":"vantor-status","payload":"\"live\"","target":"main"})",
                              answer);
  shell.handle_bridge_message("main", R"({"kind":"emit","event":"pellax-returned","payload":"null"})", answer);
  shell.handle_bridge_message("mini", R"({"kind":"drag"})", answer);
  drain_main_loop();

  ASSERT_EQ(shell.scripts.size(), 4u);
  EXPECT_TRUE(shell.scripts[0].starts_with("mini: ")) << shell.scripts[0];
  EXPECT_NE(shell.scripts[0].find("pellax-returned"), std::string::npos);
  EXPECT_TRUE(shell.scripts[1].starts_with("main: ")) << shell.scripts[1];
  EXPECT_TRUE(shell.scripts[2].starts_with("mini: ")) << shell.scripts[2];
  EXPECT_TRUE(shell.scripts[3].starts_with("main: ")) << shell.scripts[3];
  EXPECT_NE(shell.scripts[3].find("vantor-status"), std::string::npos);
  EXPECT_EQ(shell.drags, std::vector<std::string>{"mini"});
  // The page may not emit the host's own events.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(Json::parse(answers[0]), (Json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(Json::parse(answers[1])["ok"], false);
  EXPECT_EQ(Json::parse(answers[2]), (Json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(ShellBaseTest, WorkQueuedBeforeTheShellEndsNeverRunsAfterIt) {
  bool ran = false;
  {
    TestShell shell;
    shell.post([&] { ran = true; });
    shell.emit_all("vantor-update-status", nullptr);
  }
  drain_main_loop();
  EXPECT_FALSE(ran);
}

TEST_F(ShellBaseTest, AWorkerFinishingAfterTheShellIsGoneNeitherCrashesNorHangs) {
  // A task command that finishes only once the shell has been destroyed.
  std::promise<void> shell_gone;
  auto after_shell = shell_gone.get_future().share();
  register_commands({{"pellax_call", CommandMode::task, [after_shell](const CommandArgs&) -> Result<Json> {
                        after_shell.wait();
                        return Json("late");
                      }}});

  auto shell = std::make_unique<TestShell>();
  auto handle = shell->make_app_handle([](Shell& s) { s.show("main"); });

  std::thread::id reply_released_on;
  std::atomic<bool> reply_released{false};
  std::atomic<bool> answered{false};
  {
    // The witness rides inside the backend's answer, as the page's reply object does.
    auto witness = std::make_shared<ReleaseWitness>(&reply_released_on, &reply_released);
    shell->handle_bridge_message("main", invoke_text("pellax_call"), [witness, &answered](const std::string&) {
      answered.store(true);
    });
  }

  // Workers that keep using the application handle while the shell ends under them.
  std::atomic<bool> stop{false};
  std::atomic<int> calls{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([handle, &stop, &calls, i] {
      do {
        handle->emit_to("main", "vantor-update-status", Json{{"worker", i}});
        handle->emit_all("pellax-returned", nullptr);
        handle->show_main();
        handle->focus_main();
        handle->request_exit(0);
        calls.fetch_add(1);
      } while (!stop.load());
    });
  // Every worker is running before the shell goes.
  while (calls.load() < 4) std::this_thread::yield();

  ::testing::internal::CaptureStderr();
  shell.reset();
  shell_gone.set_value();
  const int calls_at_end = calls.load();
  while (calls.load() < calls_at_end + 4) std::this_thread::yield();
  stop.store(true);
  for (auto& worker : workers) worker.join();
  handle->release_single_instance();
  const std::string late_lines = ::testing::internal::GetCapturedStderr();

  // The late command reply reaches the main loop and is dropped there, unanswered.
  run_main_loop_until([&] { return reply_released.load(); });
  drain_main_loop();
  EXPECT_FALSE(answered.load());
  EXPECT_EQ(reply_released_on, std::this_thread::get_id());
  EXPECT_NE(late_lines.find("came after the application's shell ended; ignored"), std::string::npos) << late_lines;
}
