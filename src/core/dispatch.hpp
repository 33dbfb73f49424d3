#pragma once
// The command surface between page and host: the allow-list of the 25 commands with
// their mode, the tables each subsystem registers, and the dispatcher.
#include <optional>
#include <string_view>

#include "core/command.hpp"
#include "core/result.hpp"

namespace vudi {

struct AllowedCommand {
  std::string_view name;
  CommandMode mode;
};

// The allowed command of this name (exact, case-sensitive), or nothing.
std::optional<AllowedCommand> find_command(std::string_view name);

// Adds a subsystem's commands (a later entry of the same name replaces the earlier one).
// Start-up registers every table before the first call, then checks the whole.
void register_commands(const CommandTable& table);
void clear_commands();  // for tests

// Whether what is registered is exactly the allow-list: a failure names each registered
// name that is not allowed (or registered with another mode) and each allowed name that
// nobody registered.
Result<Done> check_registered_commands();

// Answers whether the name was handled. Quick bodies run at once on the caller's
// thread; task bodies run on the worker pool and reply when they end. A name that is
// not handled is left to the caller, which answers "Command {} not found".
bool dispatch_command(std::string_view name, CommandArgs args, CommandReply reply);

// The text the shell answers for a name no handler takes.
std::string command_not_found_text(std::string_view name);

}  // namespace vudi
