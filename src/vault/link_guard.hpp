#pragma once
// Only Pellax's own add-store page may be opened from the page: "{origin}/link" with a
// non-empty "t".
#include <string_view>

namespace vudi::vault {

bool guard_open_link(std::string_view origin, std::string_view address);

}  // namespace vudi::vault
