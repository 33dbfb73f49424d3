#pragma once
// The command surface between page and host: the table of the 25 commands with their
// mode, the bodies registered by each subsystem, and the dispatcher.
#include <optional>
#include <string_view>

#include "command.hpp"

namespace vudi {

struct CommandSpec {
  std::string_view name;
  CommandMode mode;
};

// The spec of a known command name (exact, case-sensitive), or nothing.
std::optional<CommandSpec> find_command(std::string_view name);

// Each subsystem registers the bodies it answers at start-up, before the first call.
// A known command without a body is answered as not found.
void register_command_body(std::string_view name, CommandBody body);
void clear_command_bodies();  // for tests

// Answers whether the name was handled. Quick bodies run at once on the caller's
// thread; task bodies run on the worker pool and reply when they end. A name that is
// not handled is left to the caller, which answers "Command {} not found".
bool dispatch_command(std::string_view name, CommandArgs args, CommandReply reply);

// The text the shell answers for a name no handler takes.
std::string command_not_found_text(std::string_view name);

}  // namespace vudi
