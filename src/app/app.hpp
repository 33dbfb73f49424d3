#pragma once
// The native host's spine: building the application on the platform layer, the one-time
// start-up step, the run events and the second launch.
#include <string>
#include <vector>

#include "core/result.hpp"
#include "shell/shell.hpp"

namespace vudi {

// Builds and runs the application; never returns (the process ends from inside).
[[noreturn]] void run(int argc, char** argv);

Result<Done> setup(shell::Shell& shell);
void on_run_event(shell::Shell& shell, const shell::RunEvent& event);
void on_second_instance(shell::Shell& shell, const std::vector<std::string>& args, const std::string& cwd);

// Registers every subsystem's commands and checks them against the allowed ones.
Result<Done> register_all_commands();

// The debug form of an optional exit code: "Some(0)" or "None".
std::string exit_code_text(const std::optional<int>& code);

}  // namespace vudi
