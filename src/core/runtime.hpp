#pragma once
// The async runtime: a worker pool for command tasks and background loops, and a
// separate pool for blocking work (keychain calls, installs). Bodies that run here
// may block; each takes the locks it needs.
#include <functional>

namespace vudi {

// Runs work on the worker pool. Never blocks the caller.
void spawn_task(std::function<void()> work);
// Runs blocking work on the blocking pool. Never blocks the caller.
void spawn_blocking(std::function<void()> work);

}  // namespace vudi
