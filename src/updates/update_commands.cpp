/*
 * Answers the page's update commands and does the last install when the application quits. The
 * handlers work on one shared Updates, and the steps of checking, downloading and publishing come
 * from update_flow.hpp. Checking and downloading hold u.busy, so they never overlap each other or
 * the background loop's check. Both installs take the held update out of u.ready instead and
 * report through install_ended how it went.
 */
#include "update_commands.hpp"

#include <fmt/format.h>

#include <future>
#include <variant>

#include "core/arg_reader.hpp"
#include "core/dispatch.hpp"
#include "core/lifecycle_log.hpp"
#include "core/runtime.hpp"
#include "update_flow.hpp"

namespace vudi::updates {
namespace {

constexpr std::string_view kSetPrefs = "set_update_prefs";

Result<Json> status_answer(const UpdateStatus& status) { return Result<Json>(update_status_json(status)); }

Result<Json> prefs_argument_error(std::string_view why) {
  return fail(fmt::format("invalid args `prefs` for command `{}`: {}", kSetPrefs, why));
}

}  // namespace

Result<Json> update_status_command(Updates& u) {
  if (!u.services.configured) return status_answer(UpdateStatus::off());
  // The stored value is optional twice over; with either layer empty the page is told idle.
  return status_answer(u.status.get().value_or(std::nullopt).value_or(UpdateStatus::idle()));
}

Result<Json> update_prefs_command(Updates& u) { return Result<Json>(prefs_json(read_update_prefs(u))); }

Result<Json> set_update_prefs_command(Updates& u, const CommandArgs& args) {
  ArgReader reader(kSetPrefs, args);
  auto value = reader.any("prefs");
  if (!value) return reader.rejection();
  if (!args.object.is_object() || !args.object.contains("prefs"))
    return fail(fmt::format("command {} missing required key prefs", kSetPrefs));
  // Looked for in the raw text, because a parsed object holds one value per key and would no
  // longer show a repeated field.
  if (auto twice = duplicate_key_at(args.raw_text, {"prefs"}))
    return prefs_argument_error(fmt::format("duplicate field `{}`", *twice));
  auto decoded = decode_prefs_value(*value);
  if (!decoded) return prefs_argument_error(decoded.error());

  // The answer is what was saved, so the page sees the choices now in force; a failed write
  // becomes the command's failure.
  auto saved = save_update_prefs(u, *decoded);
  if (!saved) return saved.failure();
  return Result<Json>(prefs_json(*saved));
}

Result<Json> check_update_command(Updates& u) {
  if (!u.services.configured) return status_answer(UpdateStatus::off());
  lifecycle_log("checking for updates (asked in Settings)");
  // Waits for a background check or download in progress. The choices are read after the wait, so
  // a change saved meanwhile counts.
  std::lock_guard hold(u.busy);
  const Prefs prefs = read_update_prefs(u);
  // A download follows only with both choices on; with automatic checks off, a check asked for by
  // hand just reports what it finds.
  return status_answer(check_for_update(u, prefs.auto_check && prefs.auto_download));
}

Result<Json> download_update_command(Updates& u) {
  if (!u.services.configured) return status_answer(UpdateStatus::off());
  lifecycle_log("downloading an update (asked)");
  std::lock_guard hold(u.busy);
  // Asked under the lock: the background loop may have finished this download while the command
  // waited, and it must not be fetched twice.
  if (auto held = held_update_version(u)) {
    const auto status = UpdateStatus::ready(*held);
    publish_update_status(u, status);
    return status_answer(status);
  }
  std::optional<FoundUpdate> found;
  // Takes the found update out, leaving the slot empty during the download; download_and_hold puts
  // it back if the download fails.
  u.found.update([&](std::optional<FoundUpdate>& slot) {
    found = std::move(slot);
    slot.reset();
  });
  if (found) return status_answer(download_and_hold(u, std::move(*found)));
  // Nothing was found earlier, so one call checks and, if there is an update, downloads it.
  return status_answer(check_for_update(u, true));
}

Result<Json> restart_app_command(Updates& u) {
  lifecycle_log("restarting to install an update");
  std::optional<ReadyUpdate> ready;
  // Only a take that yields an update goes on. From there install_ended is told the outcome, with
  // the update if it is to be kept and with nothing if not.
  switch (u.ready.take_for_install(ready)) {
    case HeldUpdate::Taken::broken: return fail("poisoned lock: another task failed inside");
    case HeldUpdate::Taken::empty: return fail("no update is waiting");
    case HeldUpdate::Taken::update: break;
  }

  // The install replaces files on disk: it runs on the blocking pool and hands the
  // update back with its result. An install that throws loses its update, and only the
  // text of what it threw comes back, so no exception object is shared between threads.
  struct Installed {
    std::optional<ReadyUpdate> update;
    Result<Done> outcome;
  };
  std::promise<Installed> done;
  auto result = done.get_future();
  spawn_blocking([&done, update = std::move(*ready)]() mutable {
    Installed installed{std::nullopt, Done{}};
    try {
      installed.outcome = update.updater->install(update.record, update.bytes);
      // Set whether install returned success or a failure, so an empty field tells the code below
      // that it threw.
      installed.update = std::move(update);
    } catch (const std::exception& e) {
      installed.outcome = fail(e.what());
    } catch (...) {
      installed.outcome = fail("the install task ended without a result");
    }
    done.set_value(std::move(installed));
  });

  std::optional<Installed> finished;
  try {
    finished = result.get();
  } catch (const std::exception& e) {
    // The task was dropped unrun (the pool is shutting down).
    u.ready.install_ended(std::nullopt);
    return fail(e.what());
  }

  Installed& installed = *finished;
  // Both catch blocks above set a failure, so there is an error to return here.
  if (!installed.update) {
    u.ready.install_ended(std::nullopt);
    return installed.outcome.failure();
  }
  // A failure that was returned, not thrown, still has its update, which goes back to u.ready
  // instead of being lost.
  if (!installed.outcome) {
    lifecycle_log(fmt::format("the update didn't install: {}", installed.outcome.error()));
    u.ready.install_ended(std::move(installed.update));
    return installed.outcome.failure();
  }
  if (!u.ready.restart_allowed()) {
    // Quit was chosen while the install ran: the application exits as asked, and the
    // new version opens next time. The exit waits for this line and the install's end.
    lifecycle_log(fmt::format("installed version {}; it opens next time", installed.update->record.version));
    u.ready.install_ended(std::nullopt);
    return Result<Json>(nullptr);
  }
  // The hook is optional and runs only after a good install with a restart still allowed, just
  // before the restart itself.
  if (u.services.before_restart) u.services.before_restart();
  const std::string why = installed.update->updater->restart();
  // Still here: the new version is installed but could not be started; it opens next time.
  u.ready.install_ended(std::nullopt);
  return fail(why);
}

void note_exit_requested(Updates& u) { u.ready.exit_requested(); }

void install_before_quitting(Updates& u) {
  // This only asks the loop to stop and does not wait for it to end.
  stop_update_loop(u);
  try {
    std::optional<ReadyUpdate> ready;
    // With nothing held, or a broken lock, there is nothing to install and the exit goes on
    // without a log line.
    if (u.ready.take_after_installs(ready) != HeldUpdate::Taken::update) return;
    const std::string version = ready->record.version;
    lifecycle_log(fmt::format("installing version {} before quitting", version));
    // Turns a thrown standard exception into a failure, so both kinds get the same log line below.
    auto outcome = [&]() -> Result<Done> {
      try {
        return ready->updater->install(ready->record, ready->bytes);
      } catch (const std::exception& e) {
        return fail(e.what());
      }
    }();
    if (!outcome) lifecycle_log(fmt::format("the update didn't install before quitting: {}", outcome.error()));
    else lifecycle_log(fmt::format("installed version {}; it opens next time", version));
    // Nothing is given back even after a failed install, as no further attempt follows in this
    // run.
    u.ready.install_ended(std::nullopt);
  } catch (...) {
    // The exit goes on whatever happened here.
  }
}

// The handlers keep a reference to `u`, which must outlive the table. The quick ones neither take
// u.busy nor call an updater; the tasks can last as long as a download or an install.
CommandTable update_commands(Updates& u) {
  return {
      {"update_status", CommandMode::quick, [&u](const CommandArgs&) { return update_status_command(u); }},
      {"update_prefs", CommandMode::quick, [&u](const CommandArgs&) { return update_prefs_command(u); }},
      {"set_update_prefs", CommandMode::quick, [&u](const CommandArgs& args) { return set_update_prefs_command(u, args); }},
      {"check_update", CommandMode::task, [&u](const CommandArgs&) { return check_update_command(u); }},
      {"download_update", CommandMode::task, [&u](const CommandArgs&) { return download_update_command(u); }},
      {"restart_app", CommandMode::task, [&u](const CommandArgs&) { return restart_app_command(u); }},
  };
}

}  // namespace vudi::updates
