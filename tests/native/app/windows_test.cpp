// The host's window, menu-bar and run-event handlers against a recording platform layer.
#include <gtest/gtest.h>

#include "fake_shell.hpp"
#include "app/app.hpp"
#include "app/startup_rules.hpp"
#include "app/windows.hpp"
#include "shell/app_handle_on_shell.hpp"
#include "log_folder.hpp"

using namespace vudi;
using namespace vudi::shell;

namespace {
// Each test gets a fake shell that records platform calls as text, so a test can compare both the
// calls and their order. The log comes before the shell among the members, so the state folder is
// redirected before the shell is built and removed after it is gone.
struct WindowsTest : ::testing::Test {
  TempLog log;
  FakeShell shell;
  void SetUp() override {
    ::unsetenv("VANTOR_SELFTEST");
    // Main starts visible and mini hidden. The handlers branch on this, so tests that need another
    // state set it themselves.
    shell.windows["main"] = FakeWindow{true, "vudi://localhost/index.html", Size{1440, 928}, 1};
    shell.windows["mini"] = FakeWindow{false, "vudi://localhost/index.html?mini=1", Size{380, 528}, 1};
    // The panel takes 27 off the top of the work area.
    shell.monitor_list = {Monitor{{0, 0, 1920, 1080}, {0, 27, 1920, 1053}, 1}};
  }
  std::string calls() const {
    std::string out;
    for (const auto& c : shell.calls) out += c + "\n";
    return out;
  }
  // The defaults describe the one event that acts, a finished left click. The icon frame has no
  // size, so its centre and bottom are simply x 900 and y 0.
  TrayIconEvent click(MouseButton button = MouseButton::left, ButtonState state = ButtonState::up,
                      TrayIconEventKind kind = TrayIconEventKind::click) {
    return TrayIconEvent{kind, button, state, Frame{900, 0, 0, 0}};
  }
};
}  // namespace

TEST_F(WindowsTest, ShowMainHidesMiniThenShowsUnminimisesAndFocusesMain) {
  show_main(shell);
  // Mini goes first, and focus is asked for only after main is shown and unminimised.
  EXPECT_EQ(calls(), "hide mini\nshow main\nunminimise main\nfocus main\n");
}

TEST_F(WindowsTest, ClosingMainHidesItAndMiniHidesOnFocusLoss) {
  struct Case { const char* label; WindowEventKind kind; bool prevented; const char* calls; };
  // The prevented column is the handler's answer: true means it dealt with the event itself and
  // the normal close must not follow. Mini's close request is left alone, and main ignores the
  // loss of focus.
  const Case cases[] = {
      {"main", WindowEventKind::close_requested, true, "hide main\n"},
      {"mini", WindowEventKind::focus_lost, false, "hide mini\n"},
      {"main", WindowEventKind::focus_lost, false, ""},
      {"mini", WindowEventKind::close_requested, false, ""},
      {"main", WindowEventKind::other, false, ""},
  };
  for (const auto& c : cases) {
    shell.calls.clear();
    EXPECT_EQ(handle_window_event(shell, c.label, c.kind), c.prevented) << c.label;
    EXPECT_EQ(calls(), c.calls) << c.label;
  }
}

// With no status-item host on the bus (stock GNOME) a hidden main window could never be
// reached again: closing it quits, and so does Ctrl+Q; once a host appears, closing hides.
TEST_F(WindowsTest, WithoutAStatusItemHostClosingMainOrCtrlQQuits) {
  struct Step { std::optional<bool> host; const char* label; WindowEventKind kind; bool prevented; const char* calls; };
  // The rows depend on their order, because the host state stays until on_tray_host changes it; an
  // empty host means nothing has been reported yet. The exit is only recorded, so the steps can go
  // on after it. Mini does not quit on the shortcut even without a host.
  const Step steps[] = {
      {std::nullopt, "main", WindowEventKind::quit_shortcut, false, ""},  // a host is taken to be there
      {false, "main", WindowEventKind::close_requested, true, "exit 0\n"},
      {false, "main", WindowEventKind::quit_shortcut, true, "exit 0\n"},
      {false, "mini", WindowEventKind::quit_shortcut, false, ""},
      {false, "mini", WindowEventKind::focus_lost, false, "hide mini\n"},
      {true, "main", WindowEventKind::close_requested, true, "hide main\n"},
      {true, "main", WindowEventKind::quit_shortcut, false, ""},
      {false, "main", WindowEventKind::close_requested, true, "exit 0\n"},
  };
  for (const auto& step : steps) {
    if (step.host) on_tray_host(shell, *step.host);
    shell.calls.clear();
    EXPECT_EQ(handle_window_event(shell, step.label, step.kind), step.prevented) << step.label;
    EXPECT_EQ(calls(), step.calls) << step.label << " host " << step.host.value_or(true);
  }
  // Told twice, logged once; every change logged.
  on_tray_host(shell, false);
  on_tray_host(shell, true);
  on_tray_host(shell, true);
  // Seven lines for the whole run. Rows that repeat the same host state add no host line, and
  // hiding main or mini is not logged.
  EXPECT_EQ(log.messages(),
            "no status-item host on the bus: closing the main window or Ctrl+Q quits\n"
            "main window closed with no status-item host: quitting\n"
            "Ctrl+Q in the main window with no status-item host: quitting\n"
            "a status-item host appeared: closing the main window hides it again\n"
            "no status-item host on the bus: closing the main window or Ctrl+Q quits\n"
            "main window closed with no status-item host: quitting\n"
            "a status-item host appeared: closing the main window hides it again\n");
}

TEST_F(WindowsTest, IconClicksFollowTheWindowsState) {
  struct Case { bool main_visible; bool mini_visible; const char* calls; };
  // A visible main is brought forward whether or not mini is open; otherwise the click toggles
  // mini. For the last row x is 900 - 380 / 2 = 710 and y is 0 + 4. Mini is moved before it is
  // shown, so it does not appear in its old place first.
  const Case cases[] = {
      {true, false, "hide mini\nshow main\nunminimise main\nfocus main\n"},
      {true, true, "hide mini\nshow main\nunminimise main\nfocus main\n"},
      {false, true, "hide mini\n"},
      {false, false, "move mini 710 4\nshow mini\nround mini 12\nfocus mini\n"},
  };
  for (const auto& c : cases) {
    shell.calls.clear();
    // Both flags are set afresh, because the previous row's click may have changed them.
    shell.windows["main"].visible = c.main_visible;
    shell.windows["mini"].visible = c.mini_visible;
    on_tray_icon_event(shell, click());
    EXPECT_EQ(calls(), c.calls) << c.main_visible << c.mini_visible;
  }
}

TEST_F(WindowsTest, OnlyALeftReleaseDoesAnything) {
  // With both windows hidden an accepted click would open mini, so an empty record proves the
  // events were ignored.
  shell.windows["main"].visible = false;
  for (auto e : {click(MouseButton::right), click(MouseButton::middle), click(MouseButton::left, ButtonState::down),
                 click(MouseButton::left, ButtonState::up, TrayIconEventKind::double_click),
                 click(MouseButton::left, ButtonState::up, TrayIconEventKind::enter)})
    on_tray_icon_event(shell, e);
  EXPECT_EQ(calls(), "");
}

TEST_F(WindowsTest, MenuItems) {
  // An unknown item id is ignored without an error.
  on_tray_menu_event(shell, "elsewhere");
  EXPECT_EQ(calls(), "");
  on_tray_menu_event(shell, "open");
  EXPECT_EQ(calls(), "hide mini\nshow main\nunminimise main\nfocus main\n");
  shell.calls.clear();
  on_tray_menu_event(shell, "quit");
  EXPECT_EQ(calls(), "exit 0\n");
  // The log holds only this line, so choosing open is not logged.
  EXPECT_EQ(log.messages(), "quit chosen from the menu-bar menu\n");
}

TEST_F(WindowsTest, OpenedAddressesOfTheLinkSchemeLogAndEmitOnce) {
  struct Case { std::vector<std::string> addresses; bool acted; };
  // The scheme is compared without regard to case and must match in full: one letter less or more
  // is refused. The colon is enough, no slashes are needed. One matching address among others will
  // do, and two still act once.
  const Case cases[] = {
      {{"viderirodo://open"}, true},
      {{"VIDERIRODO://open", "viderirodo://again"}, true},
      {{"https://example.com/", "Viderirodo:x"}, true},
      {{"https://example.com/", "viderirod://open", "viderirodox://open"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    // Uses the same folder as the fixture's log, since the name comes from the process id;
    // creating it empties the folder, so no row sees the lines of the one before.
    TempLog fresh;
    shell.calls.clear();
    on_run_event(shell, OpenedEvent{c.addresses});
    if (c.acted) {
      EXPECT_EQ(fresh.messages(), "opened through pellaxtown://\n");
      EXPECT_EQ(calls(), "hide mini\nshow main\nunminimise main\nfocus main\nemit main pellax-store-added null\n");
    } else {
      EXPECT_EQ(fresh.messages(), "");
      EXPECT_EQ(calls(), "");
    }
  }
}

TEST_F(WindowsTest, ExitLinesAndSecondLaunch) {
  on_run_event(shell, ExitRequestedEvent{0});
  on_run_event(shell, ExitRequestedEvent{std::nullopt});
  on_run_event(shell, ReopenEvent{});
  on_second_instance(shell, {"--whatever"}, "/tmp");
  on_run_event(shell, ExitEvent{});
  // Five events give four lines: the reopen event logs nothing. The code is written as Some(0) or
  // None to keep an exit with status 0 apart from one without a code.
  EXPECT_EQ(log.messages(),
            "exit requested, code Some(0) (None means the last window closed or the system asked)\n"
            "exit requested, code None (None means the last window closed or the system asked)\n"
            "started again while running: showed the window instead\n"
            "exited\n");
}

TEST_F(WindowsTest, SetupLogsReloadsForSelftestAndBuildsTheTray) {
  ::setenv("VANTOR_SELFTEST", "1", 1);
  // The old query is there to show that it is replaced, not extended.
  shell.windows["main"].url = "vudi://localhost/index.html?x=1&y";
  EXPECT_TRUE(setup(shell));
  ::unsetenv("VANTOR_SELFTEST");
  EXPECT_EQ(log.messages(), "started\n");
  EXPECT_EQ(shell.windows["main"].url, "vudi://localhost/index.html?selftest=1");
  EXPECT_EQ(calls(), "navigate main vudi://localhost/index.html?selftest=1\nround mini 12\ntray vantor 2\n");
}

TEST_F(WindowsTest, SetupMaximisesMainOnlyWhenItDoesNotFit) {
  struct Case { Frame work_area; bool maximised; };
  // Main is 1440 by 928. A work area of exactly that size still fits; 1439 is one too narrow
  // however tall it is, and 873 is too low.
  for (auto c : {Case{{0, 27, 1920, 1053}, false}, Case{{0, 0, 1440, 928}, false}, Case{{0, 0, 1439, 2000}, true},
                 Case{{0, 27, 1440, 873}, true}}) {
    shell.calls.clear();
    // The monitor itself is large in all rows, so only the work area can decide.
    shell.current = Monitor{{0, 0, 3000, 3000}, c.work_area, 1};
    EXPECT_TRUE(setup(shell));
    // Searches for the one call, because setup records others as well.
    EXPECT_EQ(calls().find("maximise main") != std::string::npos, c.maximised) << c.work_area.width;
  }
}

TEST_F(WindowsTest, SetupFailsOnlyWhenTheTrayCannotBeBuilt) {
  shell.tray_error = "no bus";
  auto started = setup(shell);
  ASSERT_FALSE(started);
  // The tray's own message is passed on unchanged.
  EXPECT_EQ(started.error(), "no bus");
}

TEST(StartupRules, SelftestQueryReplacesAnyQuery) {
  struct Case { const char* in; const char* out; };
  // The fragment survives and stays behind the new query; a lone question mark is not doubled.
  for (auto c : {Case{"vudi://localhost/index.html", "vudi://localhost/index.html?selftest=1"},
                 Case{"vudi://localhost/index.html?mini=1&a=b", "vudi://localhost/index.html?selftest=1"},
                 Case{"vudi://localhost/index.html?", "vudi://localhost/index.html?selftest=1"},
                 Case{"vudi://localhost/index.html#top", "vudi://localhost/index.html?selftest=1#top"}})
    EXPECT_EQ(with_selftest_query(c.in), c.out) << c.in;
  EXPECT_FALSE(with_selftest_query("not a url with spaces"));
}

TEST_F(WindowsTest, TheApplicationHandleBringsMainForwardWithOrWithoutHidingMini) {
  // The function given here is the full show_main with its hiding of mini; focus_main has to bring
  // main forward without that step.
  auto handle = shell.make_app_handle([](Shell& s) { show_main(s); });
  // Opened on purpose, so that the check below can tell whether focus_main left it alone.
  shell.windows["mini"].visible = true;
  handle->focus_main();
  EXPECT_EQ(calls(), "show main\nunminimise main\nfocus main\n");
  EXPECT_TRUE(shell.windows["mini"].visible);
  shell.calls.clear();
  handle->show_main();
  EXPECT_EQ(calls(), "hide mini\nshow main\nunminimise main\nfocus main\n");
  shell.calls.clear();
  handle->emit_to("main", "pellax-returned", nullptr);
  handle->request_exit(3);
  EXPECT_EQ(calls(), "emit main pellax-returned null\nexit 3\n");
}
