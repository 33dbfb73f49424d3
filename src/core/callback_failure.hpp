#pragma once
// Where an exception stops at a platform callback (a GLib source, a signal handler, a
// D-Bus method, a worker loop), it is written as one line on the standard error stream,
// so that a swallowed failure still says where it happened.
#include <string_view>

namespace vudi {

// Call only inside a catch handler: writes "pellax-vudi: {where} failed: {what}".
void report_callback_failure(std::string_view where) noexcept;

}  // namespace vudi
