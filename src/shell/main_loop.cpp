/*
 * Moves each piece of work to the heap, so that it outlives the caller, and leaves its source to
 * run it once and delete it.
 */
#include "shell/main_loop.hpp"

#include <glib.h>

#include "core/callback_failure.hpp"

namespace vudi::shell {
namespace {

using Work = std::function<void()>;

gboolean run_work(gpointer data) {
  try {
    (*static_cast<Work*>(data))();
  } catch (...) {
    // An exception must not unwind through GLib's C frames.
    report_callback_failure("work posted to the main loop");
  }
  // Removing the source makes the work run once and brings on destroy_work, which frees it.
  return G_SOURCE_REMOVE;
}

void destroy_work(gpointer data) { delete static_cast<Work*>(data); }

}  // namespace

void post_to_main_loop(std::function<void()> work) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_work, new Work(std::move(work)), destroy_work);
}

}  // namespace vudi::shell
