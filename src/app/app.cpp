/*
 * Wires the application together and drives it from launch to exit. run configures the service
 * link, registers the commands, reads the packaged configuration and then hands the shell a set of
 * hooks. A failure to register, to read the configuration or to start the shell is printed and
 * ends the process with status 1. The shell calls back through the hooks: setup for the start-up
 * step, on_run_event for events while running, on_second_instance for another launch. Code with no
 * shell reference, such as the open_main command, reaches the window through the app handle that
 * setup stores.
 */
#include "app/app.hpp"

#include <pthread.h>

#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <variant>

#include "core/app_handle.hpp"
#include "app/app_commands.hpp"
#include "core/dispatch.hpp"
#include "core/lifecycle_log.hpp"
#include "app/links.hpp"
#include "app/selftest.hpp"
#include "shell/app_handle_on_shell.hpp"
#include "shell/packaged_config.hpp"
#include "app/startup_rules.hpp"
#include "app/windows.hpp"

#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"
#include "vault/service_config.hpp"
#include "vault/vault_commands.hpp"

namespace vudi {
namespace {

// The packaged context is built once, on a thread of its own with an 8 MiB stack.
Result<shell::AppConfig> build_context() {
  // Lives in this stack frame and is shared with the thread without a lock. That holds because the
  // join below comes before the first read here and before the function returns.
  struct Job {
    std::optional<shell::AppConfig> config;
    std::string error;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8 * 1024 * 1024);
  pthread_t thread;
  int rc = pthread_create(
      &thread, &attr,
      [](void* data) -> void* {
        auto* j = static_cast<Job*>(data);
        // An exception leaving a thread's start function would end the process, so both handlers
        // turn it into text that the caller gets as an ordinary failure.
        try {
          j->config = shell::generated_context();
        } catch (const std::exception& e) {
          j->error = e.what();
        } catch (...) {
          j->error = "the packaged configuration could not be read";
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attr);
  // No thread exists in this case, so the join must not be reached.
  if (rc != 0) return fail("the start-up thread could not be made");
  pthread_join(thread, nullptr);
  if (!job.config) return fail(job.error);
  return std::move(*job.config);
}

bool is_link_scheme(std::string_view address) {
  // Schemes compare without regard to letter case.
  constexpr std::string_view scheme = "viderirodo:";
  // An address shorter than the 11-character prefix is refused before the loop indexes into it.
  // What follows the colon is not examined.
  if (address.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return true;
}

}  // namespace

std::string exit_code_text(const std::optional<int>& code) {
  return code ? fmt::format("Some({})", *code) : std::string("None");
}

Result<Done> register_all_commands() {
  clear_commands();
  register_commands(app_commands());
  register_commands(vault::vault_commands());
  register_commands(updates::update_commands(updates::process_updates()));
  // The check comes last because it has to see the table with all three groups registered.
  return check_registered_commands();
}

Result<Done> setup(shell::Shell& shell) {
  lifecycle_log("started");
  set_app_handle(shell.make_app_handle([](shell::Shell& s) { show_main(s); }));

  if (selftest_mode() && shell.window_exists("main"))
    if (auto address = shell.current_url("main"))
      if (auto reloaded = with_selftest_query(*address)) shell.navigate("main", *reloaded);

  // The primary monitor stands in when the window's own cannot be told. With no monitor or no
  // outer size to compare, the window keeps its size.
  if (shell.window_exists("main")) {
    auto monitor = shell.current_monitor("main");
    if (!monitor) monitor = shell.primary_monitor();
    auto outer = shell.outer_size("main");
    if (monitor && outer && should_maximise(*outer, monitor->work_area)) shell.maximise("main");
  }

  apply_mini_window_look(shell);

  // Read updates.json, then start the background loop (only when the updater is configured).
  updates::load_update_prefs();
  updates::start_update_loop();

  // Only the tray's outcome decides whether setup succeeds; the steps above do not fail it.
  return shell.build_tray(tray_config());
}

void on_run_event(shell::Shell& shell, const shell::RunEvent& event) {
  if (const auto* opened = std::get_if<shell::OpenedEvent>(&event)) {
    for (const auto& address : opened->addresses) {
      if (!is_link_scheme(address)) continue;
      lifecycle_log("opened through pellaxtown://");
      show_main(shell);
      shell.emit_to("main", "pellax-store-added", nullptr);
      // Stops at the first match, so several links in one event show the window and notify the
      // page once.
      break;
    }
  } else if (std::holds_alternative<shell::ReopenEvent>(event)) {
    show_main(shell);
  } else if (const auto* exit = std::get_if<shell::ExitRequestedEvent>(&event)) {
    lifecycle_log(fmt::format("exit requested, code {} (None means the last window closed or the system asked)",
                              exit_code_text(exit->code)));
    updates::note_exit_requested();
  } else if (std::holds_alternative<shell::ExitEvent>(event)) {
    // The earlier exit request is only noted; installing waits for this final event, and the
    // closing log line is written after it.
    updates::install_before_quitting();
    lifecycle_log("exited");
  }
}

void on_second_instance(shell::Shell& shell, const std::vector<std::string>&, const std::string&) {
  lifecycle_log("started again while running: showed the window instead");
  show_main(shell);
}

void run(int argc, char** argv) {
  // The link to Pellax opens its browser pages through the desktop's opener; a test build
  // also trusts its fake service's CA.
  vault::ServiceConfig service;
  service.open_https = [](const std::string& address) { return open_https(address); };
  service.extra_ca_file = vault::built_extra_ca_file();
  vault::configure_service(std::move(service));
  // The restart into an installed update must find the single-instance guard free.
  updates::process_updates().services.before_restart = [] {
    // The handle is looked up when the restart happens, since setup has not stored one yet when
    // this hook is made.
    if (auto handle = app_handle()) handle->release_single_instance();
  };

  if (auto registered = register_all_commands(); !registered) {
    std::fprintf(stderr, "Pellax Vudi could not start: %s\n", registered.error().c_str());
    std::exit(1);
  }

  auto config = build_context();
  if (!config) {
    std::fprintf(stderr, "Pellax Vudi could not start: %s\n", config.error().c_str());
    std::exit(1);
  }

  shell::ShellHooks hooks;
  hooks.setup = setup;
  hooks.on_run_event = on_run_event;
  hooks.on_second_instance = on_second_instance;
  hooks.handle_window_event = handle_window_event;
  hooks.on_tray_menu_event = on_tray_menu_event;
  hooks.on_tray_icon_event = on_tray_icon_event;
  hooks.on_tray_host = on_tray_host;
  hooks.page_time_pace = selftest_time_pace();

  auto code = shell::run_shell(argc, argv, *config, std::move(hooks));
  if (!code) {
    std::fprintf(stderr, "Pellax Vudi could not start: %s\n", code.error().c_str());
    std::exit(1);
  }
  // Every path through run ends in std::exit, which keeps the header's noreturn promise; falling
  // off the end would be undefined behaviour.
  std::exit(*code);
}

}  // namespace vudi
