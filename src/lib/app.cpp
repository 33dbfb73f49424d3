/*
 * Starts the program and connects its parts. run() registers the command bodies, builds the
 * packaged config, then passes a set of hooks to shell::run_shell and exits with its result; until
 * that call ends, control comes back here through those hooks and the registered bodies. setup
 * publishes the shell in an atomic slot and in the application handle, which is how bodies
 * registered earlier reach a shell that did not exist yet. The order matters: bodies come before
 * run_shell, and the slot and handle are set before the update loop starts.
 */
#include "app.hpp"

#include <pthread.h>

#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <variant>

#include "app_handle.hpp"
#include "dispatch.hpp"
#include "lifecycle_log.hpp"
#include "links.hpp"
#include "selftest.hpp"
#include "shell/app_handle_on_shell.hpp"
#include "shell/packaged_config.hpp"
#include "startup_rules.hpp"
#include "windows.hpp"

// The subsystems built into this program (the build defines VUDI_WITH_* for each library
// it links) register their command bodies in run().
#ifdef VUDI_WITH_VAULT
#include "vault/service_config.hpp"
#include "vault/vault_commands.hpp"
#endif
#ifdef VUDI_WITH_CONNECT
#include "vault/connect_commands.hpp"
#endif
#ifdef VUDI_WITH_UPDATES
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"
#endif

namespace vudi {
namespace {

// The shell that runs this process, known once setup has run.
std::atomic<shell::Shell*> running_shell_slot{nullptr};
// Null until setup has stored the shell, so a caller tests the pointer before using it.
shell::Shell* running_shell() { return running_shell_slot.load(); }

// The packaged context is built once, on a thread of its own with an 8 MiB stack.
std::optional<shell::AppConfig> build_context(std::string& error) {
  // The job lives on this function's stack and the new thread writes into it. The join below keeps
  // it alive until that writing has ended, and makes the results visible to this thread.
  struct Job {
    std::optional<shell::AppConfig> config;
    std::string error;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // std::thread has no way to ask for a stack size, hence the pthread calls.
  pthread_attr_setstacksize(&attr, 8 * 1024 * 1024);
  pthread_t thread;
  int rc = pthread_create(
      &thread, &attr,
      [](void* data) -> void* {
        auto* j = static_cast<Job*>(data);
        // An exception that left a thread's entry function would end the process, so its text is
        // carried back in the job instead.
        try {
          j->config = shell::generated_context();
        } catch (const std::exception& e) {
          j->error = e.what();
        }
        return nullptr;
      },
      &job);
  // The attributes matter only while the thread is being made, so they are released here for both
  // outcomes.
  pthread_attr_destroy(&attr);
  // No thread exists in this case, so there is nothing to join and the job was never touched.
  if (rc != 0) {
    error = "the start-up thread could not be made";
    return std::nullopt;
  }
  pthread_join(thread, nullptr);
  if (!job.config) error = job.error;
  return std::move(job.config);
}

// Tests only the prefix, colon included: "VideriRodo:x" passes, while "viderirodo" has 10
// characters against the 11 needed and fails on size.
bool is_link_scheme(std::string_view address) {
  // Schemes compare without regard to letter case.
  constexpr std::string_view scheme = "viderirodo:";
  if (address.size() < scheme.size()) return false;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can be.
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return true;
}

}  // namespace

std::string exit_code_text(const std::optional<int>& code) {
  return code ? fmt::format("Some({})", *code) : std::string("None");
}

void register_shell_commands() {
  register_command_body("open_url", open_url_command);
  register_command_body("open_main", [](const CommandArgs&) {
    // The handle is looked up at call time, since registration runs before setup has set one.
    // Without a handle nothing is shown, yet the command still answers null.
    if (auto handle = app_handle()) handle->show_main();
    return CommandOutcome::answer(nullptr);
  });
  register_command_body("selftest_wanted", selftest_wanted_command);
  register_command_body("selftest_full", selftest_full_command);
  register_command_body("selftest_shop", selftest_shop_command);
  register_command_body("selftest_note", selftest_note_command);
}

std::optional<std::string> setup(shell::Shell& shell) {
  lifecycle_log("started");
  running_shell_slot.store(&shell);
  set_app_handle(shell::make_app_handle(shell, [](shell::Shell& s) { show_main(s); }));

  // In self-test mode the main page is sent to the address with_selftest_query gives for its
  // current one; when that yields nothing, the page stays where it is.
  if (selftest_mode() && shell.window_exists("main"))
    if (auto address = shell.current_url("main"))
      if (auto reloaded = with_selftest_query(*address)) shell.navigate("main", *reloaded);

  if (shell.window_exists("main")) {
    auto monitor = shell.current_monitor("main");
    // The window's own monitor is preferred and the primary one stands in for it. If no monitor or
    // no outer size is known, the window keeps its size.
    if (!monitor) monitor = shell.primary_monitor();
    auto outer = shell.outer_size("main");
    if (monitor && outer && should_maximise(*outer, monitor->work_area)) shell.maximise("main");
  }

  apply_mini_window_look(shell);

#ifdef VUDI_WITH_UPDATES
  // Read updates.json, then start the background loop (only when the updater is configured).
  load_update_prefs();
  start_update_loop();
#endif

  // The tray's result is also the result of setup, so the caller of the hook sees it unchanged.
  return shell.build_tray(tray_config());
}

void on_run_event(shell::Shell& shell, const shell::RunEvent& event) {
  if (const auto* opened = std::get_if<shell::OpenedEvent>(&event)) {
    for (const auto& address : opened->addresses) {
      // Addresses of other schemes are passed over without ending the search, so a link later in
      // the list still counts.
      if (!is_link_scheme(address)) continue;
      lifecycle_log("opened through pellaxtown://");
      show_main(shell);
      shell.emit_to("main", "pellax-store-added", nullptr);
      // The address itself is not passed on, so one match is enough: two links in one event show
      // the window and tell the page once.
      break;
    }
  } else if (std::holds_alternative<shell::ReopenEvent>(event)) {
    show_main(shell);
  } else if (const auto* exit = std::get_if<shell::ExitRequestedEvent>(&event)) {
    lifecycle_log(fmt::format("exit requested, code {} (None means the last window closed or the system asked)",
                              exit_code_text(exit->code)));
  } else if (std::holds_alternative<shell::ExitEvent>(event)) {
#ifdef VUDI_WITH_UPDATES
    // Runs before the last log line, so "exited" is written only after this call has returned.
    install_before_quitting();
#endif
    lifecycle_log("exited");
  }
}

// The other two parameters are ignored: whatever the second start was given, it only brings up the
// window.
void on_second_instance(shell::Shell& shell, const std::vector<std::string>&, const std::string&) {
  lifecycle_log("started again while running: showed the window instead");
  show_main(shell);
}

// Does not return: each path ends in std::exit, which does not run the destructors of locals such
// as config and hooks.
void run(int argc, char** argv) {
  // ---- Command bodies: each subsystem registers its own here, before the first call.
  register_shell_commands();
#ifdef VUDI_WITH_VAULT
  {
    // The link to Pellax opens its browser pages through the desktop's opener.
    vault::ServiceConfig service;
    service.open_https = [](const std::string& address) { return open_https(address); };
    vault::configure_service(std::move(service));
  }
  register_vault_commands();
#endif
#ifdef VUDI_WITH_CONNECT
  register_connect_commands();
#endif
#ifdef VUDI_WITH_UPDATES
  // The restart into an installed update must find the single-instance guard free.
  register_update_commands([] {
    // The slot is read when the restart happens, not at registration, when it is still null.
    if (auto* shell = running_shell()) shell->release_single_instance();
  });
#endif

  std::string error;
  auto config = build_context(error);
  if (!config) {
    std::fprintf(stderr, "Pellax Vudi could not start: %s\n", error.c_str());
    std::exit(1);
  }

  shell::ShellHooks hooks;
  hooks.setup = setup;
  hooks.on_run_event = on_run_event;
  hooks.on_second_instance = on_second_instance;
  hooks.handle_window_event = handle_window_event;
  hooks.on_tray_menu_event = on_tray_menu_event;
  hooks.on_tray_icon_event = on_tray_icon_event;
  hooks.show_main = [](shell::Shell& s) { show_main(s); };

  std::string failure;
  int code = shell::run_shell(argc, argv, *config, std::move(hooks), &failure);
  if (!failure.empty()) {
    std::fprintf(stderr, "Pellax Vudi could not start: %s\n", failure.c_str());
    // A failure text with code 0 becomes 1, so a failed start does not report success; a code of 3
    // stays 3.
    std::exit(code == 0 ? 1 : code);
  }
  std::exit(code);
}

}  // namespace vudi
