/*
 * Joins a fixed list of command names with a table of bodies filled at start-up. dispatch_command
 * finds the spec, copies the body out of the mutex-guarded table, and runs it on the caller's
 * thread or on the worker pool, depending on the mode. Both ways go through run_guarded, which
 * turns an exception into a rejection. A call is handled only when both the spec and the body
 * exist.
 */
#include "dispatch.hpp"

#include <array>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <string>

#include "runtime.hpp"

namespace vudi {
namespace {

constexpr std::array<CommandSpec, 25> kCommands{{
    {"open_url", CommandMode::quick},
    {"open_main", CommandMode::quick},
    {"selftest_wanted", CommandMode::quick},
    {"selftest_full", CommandMode::quick},
    {"selftest_shop", CommandMode::quick},
    {"selftest_note", CommandMode::quick},
    {"update_status", CommandMode::quick},
    {"update_prefs", CommandMode::quick},
    {"set_update_prefs", CommandMode::quick},
    {"check_update", CommandMode::task},
    {"download_update", CommandMode::task},
    {"restart_app", CommandMode::task},
    {"pellax_status", CommandMode::task},
    {"pellax_connect", CommandMode::task},
    {"pellax_connect_reopen", CommandMode::quick},
    {"pellax_connect_cancel", CommandMode::quick},
    {"pellax_add_store", CommandMode::task},
    {"pellax_add_cancel", CommandMode::quick},
    {"pellax_open_link", CommandMode::quick},
    {"pellax_call", CommandMode::task},
    {"pellax_spend", CommandMode::task},
    {"pellax_spends", CommandMode::task},
    {"pellax_profile", CommandMode::task},
    {"pellax_recheck", CommandMode::task},
    {"pellax_disconnect", CommandMode::task},
}};

std::mutex bodies_lock;
// Callers hold bodies_lock while they use the returned table. std::less<> lets find take a
// string_view without building a string first.
std::map<std::string, CommandBody, std::less<>>& bodies() {
  static std::map<std::string, CommandBody, std::less<>> table;
  return table;
}

// Returns a copy, so the body runs after the lock is released; a long body does not block other
// calls, and one that dispatches another command does not deadlock.
std::optional<CommandBody> body_of(std::string_view name) {
  std::lock_guard guard(bodies_lock);
  auto it = bodies().find(name);
  if (it == bodies().end()) return std::nullopt;
  return it->second;
}

CommandOutcome run_guarded(const CommandBody& body, const CommandArgs& args) {
  try {
    return body(args);
  } catch (const std::exception& e) {
    // The exception's text becomes part of the rejection; a thrown value outside std::exception
    // gets the bare text below.
    return CommandOutcome::reject(fmt::format("the command failed: {}", e.what()));
  } catch (...) {
    return CommandOutcome::reject("the command failed");
  }
}

}  // namespace

std::optional<CommandSpec> find_command(std::string_view name) {
  // These bounds are the shortest and longest names in the table: "open_url" has 8 characters and
  // "pellax_connect_reopen" has 21. A new name outside them would not be found until they are
  // widened.
  if (name.size() < 8 || name.size() > 21) return std::nullopt;
  for (const auto& spec : kCommands)
    if (spec.name == name) return spec;
  return std::nullopt;
}

void register_command_body(std::string_view name, CommandBody body) {
  std::lock_guard guard(bodies_lock);
  // Registering a name again replaces its earlier body. The name is not checked against the table,
  // but a body under an unlisted name is not reached by dispatch_command.
  bodies()[std::string(name)] = std::move(body);
}

void clear_command_bodies() {
  std::lock_guard guard(bodies_lock);
  bodies().clear();
}

std::string command_not_found_text(std::string_view name) { return fmt::format("Command {} not found", name); }

// On false the reply has not been called and the caller must answer; on true it has been called
// already or is left to the queued task.
bool dispatch_command(std::string_view name, CommandArgs args, CommandReply reply) {
  auto spec = find_command(name);
  if (!spec) return false;
  auto body = body_of(name);
  if (!body) return false;
  if (spec->mode == CommandMode::quick) {
    reply(run_guarded(*body, args));
    return true;
  }
  // The task may outlive this call, so it owns the body, the arguments and the reply instead of
  // referring to them.
  spawn_task([body = std::move(*body), args = std::move(args), reply = std::move(reply)]() mutable {
    reply(run_guarded(body, args));
  });
  return true;
}

}  // namespace vudi
