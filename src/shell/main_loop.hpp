#pragma once
// Handing work to the thread that runs GLib's default main context (the main thread).
#include <functional>

namespace vudi::shell {

// Queues the work as an idle source of the default main context. Safe from any thread;
// never runs the work inline, even when called on the main thread inside a handler, so
// the handler always returns first. Work that is never run (the loop ended) is
// destroyed with its source, on the thread that destroys it; an exception it throws is
// reported on the standard error stream and stops there.
void post_to_main_loop(std::function<void()> work);

}  // namespace vudi::shell
