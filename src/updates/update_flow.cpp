/*
 * Carries an update from check through download to being held for install, publishing a status at
 * each step. check_for_update and download_and_hold expect the caller to hold u.busy, as
 * update_loop does. An update known but not downloaded sits in u.found, a downloaded one in
 * u.ready. Saved choices reach the loop through u.prefs and u.wake.
 */
#include "update_flow.hpp"

#include "core/callback_failure.hpp"

#include <cstdlib>
#include <fmt/format.h>

#include "core/app_handle.hpp"
#include "core/lifecycle_log.hpp"
#include "core/runtime.hpp"

namespace vudi::updates {

void store_and_emit_update_status(Updates& u, const UpdateStatus& status) {
  // Stored before the event goes out, so a page that reacts by asking for the status gets this one
  // or a later one.
  u.status.set(status);
  if (auto handle = app_handle()) {
    try {
      handle->emit_to("main", kUpdateStatusEvent, update_status_json(status));
    } catch (...) {
      // An emit that fails never fails the step that published the status.
      report_callback_failure("emitting the update status");
    }
  }
}

// For changes worth a log line; download progress calls store_and_emit_update_status directly and
// so doesn't flood the log.
void publish_update_status(Updates& u, const UpdateStatus& status) {
  lifecycle_log(fmt::format("update: {}", update_status_text(status)));
  store_and_emit_update_status(u, status);
}

std::optional<std::string> held_update_version(Updates& u) { return u.ready.version(); }

Prefs read_update_prefs(Updates& u) { return u.prefs.get().value_or(Prefs{}); }

Result<Prefs> save_update_prefs(Updates& u, const Prefs& prefs) {
  const auto file = u.services.prefs_path ? u.services.prefs_path() : std::nullopt;
  if (!file) return fail("no config folder");
  // The file comes first: if writing fails, the choices in memory stay as they were and the loop
  // is not woken.
  if (auto written = write_prefs_file(*file, prefs); !written) return written.failure();
  u.prefs.set(prefs);
  u.wake.give();
  lifecycle_log(fmt::format("update choices: check {}, download {}", prefs.auto_check, prefs.auto_download));
  return prefs;
}

void load_update_prefs(Updates& u) {
  const auto file = u.services.prefs_path ? u.services.prefs_path() : std::nullopt;
  // Without a config folder the defaults apply.
  u.prefs.set(file ? read_prefs_file(*file) : Prefs{});
}

UpdateStatus download_and_hold(Updates& u, FoundUpdate update) {
  const std::string version = update.record.version;
  publish_update_status(u, UpdateStatus::downloading(version, 0, std::nullopt));

  auto last_step = u.services.now();
  std::uint64_t received = 0;
  auto on_chunk = [&](std::uint64_t length, std::optional<std::uint64_t> announced) {
    // Counted before the time check, so skipped chunks are not lost: chunks of 100 and 200 inside
    // the interval and 300 after it are reported as 600.
    received += length;
    const auto now = u.services.now();
    if (now - last_step < PROGRESS_INTERVAL) return;
    last_step = now;
    store_and_emit_update_status(u, UpdateStatus::downloading(version, received, announced));
  };

  auto answer = [&]() -> DownloadAnswer {
    try {
      return update.updater->download(update.record, on_chunk);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
  }();

  if (answer) {
    // Both slots are settled before the ready status is published, so a restart asked for on
    // seeing it finds the update.
    u.found.set(std::nullopt);
    u.ready.put({update.updater, update.record, std::move(*answer)});
    const auto status = UpdateStatus::ready(version);
    publish_update_status(u, status);
    return status;
  }
  // The failure's own text is dropped; the page words it itself.
  u.found.set(std::move(update));
  const auto status = UpdateStatus::download_failed(version);
  publish_update_status(u, status);
  return status;
}

UpdateStatus check_for_update(Updates& u, bool download) {
  // An update already downloaded ends the check here, with no request for a newer one.
  if (auto held = held_update_version(u)) {
    const auto status = UpdateStatus::ready(*held);
    publish_update_status(u, status);
    return status;
  }
  BuiltUpdater built = u.services.make_updater ? u.services.make_updater() : fail("no updater");
  if (!built || !*built) {
    publish_update_status(u, UpdateStatus::failed());
    return UpdateStatus::failed();
  }
  publish_update_status(u, UpdateStatus::checking());

  CheckAnswer answer;
  try {
    answer = (*built)->check();
  } catch (const std::exception& e) {
    answer = {CheckAnswer::Kind::failure, {}, e.what()};
  }
  switch (answer.kind) {
    case CheckAnswer::Kind::no_update:
      // A successful check with no update clears an earlier find; the failure case below leaves it
      // in place.
      u.found.set(std::nullopt);
      publish_update_status(u, UpdateStatus::current());
      return UpdateStatus::current();
    case CheckAnswer::Kind::failure:
      publish_update_status(u, UpdateStatus::failed());
      return UpdateStatus::failed();
    case CheckAnswer::Kind::update:
      break;
  }
  FoundUpdate found{*built, answer.update};
  if (download) return download_and_hold(u, std::move(found));
  const auto status = UpdateStatus::available(found.record.version);
  // Stored before publishing, so a download asked for on seeing the status finds it. The version
  // was read first because `found` is moved away.
  u.found.set(std::move(found));
  publish_update_status(u, status);
  return status;
}

void update_loop(Updates& u, std::stop_token stop) {
  while (!stop.stop_requested()) {
    const Prefs prefs = read_update_prefs(u);
    if (prefs.auto_check) {
      // Held for the check only and released before the wait below, so commands are not blocked
      // between passes.
      std::lock_guard hold(u.busy);
      try {
        check_for_update(u, prefs.auto_download);
      } catch (...) {
        // No failure ends the loop; the next pass tries again.
        report_callback_failure("the background update check");
      }
    }
    // The first check runs at once; this wait comes between passes. With automatic checks off the
    // loop keeps waiting, ready for changed choices.
    u.wake.wait_for(u.services.check_interval, stop);
  }
}

void start_update_loop(Updates& u) {
  if (!u.services.configured) {
    if (!u.services.off_reason.empty()) lifecycle_log(fmt::format("updates are off: {}", u.services.off_reason));
    return;
  }
  // The exchange lets one caller through, so repeated or simultaneous calls start a single loop.
  if (u.loop_started.exchange(true)) return;
  spawn_task([&u, running = u.loop_running.issue()] { update_loop(u, u.quitting.get_token()); });
  // The runtime joins its workers at exit; a loop still waiting there would hold it forever.
  if (&u == &process_updates()) std::atexit([] { stop_update_loop(); });
}

// Returns at once; a check in progress finishes before the loop sees the request.
void stop_update_loop(Updates& u) { u.quitting.request_stop(); }

}  // namespace vudi::updates
