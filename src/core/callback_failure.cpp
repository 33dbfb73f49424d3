#include "core/callback_failure.hpp"

#include <cstdio>
#include <exception>
#include <string>

namespace vudi {

void report_callback_failure(std::string_view where) noexcept {
  std::string what = "an exception of unknown type";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  // One fprintf call keeps the line whole when several threads report at once.
  std::fprintf(stderr, "pellax-vudi: %.*s failed: %s\n", static_cast<int>(where.size()), where.data(), what.c_str());
}

}  // namespace vudi
