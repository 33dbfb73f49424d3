/*
 * Routes a command by name to its body, gated by a fixed allow-list. register_commands fills a map
 * shared under registry_lock, and check_registered_commands compares that map with the list in
 * both directions. dispatch_command needs the name in both, then runs a quick body at once or
 * hands a task body to spawn_task. Exceptions from a body become failure texts on either path.
 */
#include "core/dispatch.hpp"

#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/runtime.hpp"

namespace vudi {
namespace {

// The names the page may invoke, each with its mode; nothing else is dispatched.
constexpr std::array<AllowedCommand, 25> kCommands{{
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

// The mode kept here serves only the check; dispatch_command goes by the mode in the allow-list.
struct Registered {
  CommandMode mode;
  CommandBody body;
};

std::mutex registry_lock;
// The transparent std::less<> lets find and contains take a string_view without building a string.
std::map<std::string, Registered, std::less<>>& registry() {
  static std::map<std::string, Registered, std::less<>> table;
  return table;
}

// Answers a copy, so the body runs outside the lock and stays valid if its entry is replaced or
// cleared meanwhile.
std::optional<Registered> registered(std::string_view name) {
  std::lock_guard guard(registry_lock);
  auto it = registry().find(name);
  if (it == registry().end()) return std::nullopt;
  return it->second;
}

const char* mode_word(CommandMode mode) { return mode == CommandMode::quick ? "quick" : "task"; }

// Gives dispatch_command a Result to pass to the reply even when the body throws.
Result<Json> run_guarded(const CommandBody& body, const CommandArgs& args) {
  try {
    return body(args);
  } catch (const std::exception& e) {
    return fail(fmt::format("the command failed: {}", e.what()));
  } catch (...) {
    return fail("the command failed");
  }
}

}  // namespace

std::optional<AllowedCommand> find_command(std::string_view name) {
  // The bounds are the shortest and longest names in kCommands: "open_url" has 8 characters,
  // "pellax_connect_reopen" 21. A new name outside them needs wider bounds, or it is never found.
  if (name.size() < 8 || name.size() > 21) return std::nullopt;
  for (const auto& allowed : kCommands)
    if (allowed.name == name) return allowed;
  return std::nullopt;
}

void register_commands(const CommandTable& table) {
  std::lock_guard guard(registry_lock);
  // The name is copied into the key, so the table's string_view need not outlive this call.
  for (const auto& entry : table) registry()[std::string(entry.name)] = Registered{entry.mode, entry.body};
}

void clear_commands() {
  std::lock_guard guard(registry_lock);
  registry().clear();
}

Result<Done> check_registered_commands() {
  std::vector<std::string> problems;
  // Held to the end. registered() must not be called from here, since it takes the same
  // non-recursive mutex; find_command takes no lock.
  std::lock_guard guard(registry_lock);
  for (const auto& [name, entry] : registry()) {
    auto allowed = find_command(name);
    if (!allowed)
      problems.push_back(fmt::format("{} is registered but not allowed", name));
    else if (allowed->mode != entry.mode)
      problems.push_back(fmt::format("{} is registered as {} but allowed as {}", name, mode_word(entry.mode),
                                     mode_word(allowed->mode)));
  }
  // The loop above cannot see an allowed name that is absent from the map, so the list is walked
  // as well. Problems are gathered first, so one failure names them all.
  for (const auto& allowed : kCommands)
    if (!registry().contains(allowed.name)) problems.push_back(fmt::format("{} is allowed but not registered", allowed.name));
  if (problems.empty()) return Done{};
  return fail(fmt::format("the command table does not match the allowed commands: {}", fmt::join(problems, "; ")));
}

std::string command_not_found_text(std::string_view name) { return fmt::format("Command {} not found", name); }

bool dispatch_command(std::string_view name, CommandArgs args, CommandReply reply) {
  auto allowed = find_command(name);
  if (!allowed) return false;
  auto entry = registered(name);
  // An allowed name without a body is answered like an unknown one; whenever the answer is false,
  // the reply has not been called.
  if (!entry) return false;
  if (allowed->mode == CommandMode::quick) {
    reply(run_guarded(entry->body, args));
    return true;
  }
  // The task may start after this function has returned, so it owns the body, arguments and reply
  // by move.
  spawn_task([body = std::move(entry->body), args = std::move(args), reply = std::move(reply)]() mutable {
    reply(run_guarded(body, args));
  });
  return true;
}

}  // namespace vudi
