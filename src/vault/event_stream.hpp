#pragma once
// Reading a JSON-RPC answer that came as an event stream, read whole.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/json.hpp"

namespace vudi::vault {

// The first "data:" line whose JSON is an object with this request's id (a
// non-negative integer) and a result or an error member; nothing when none qualifies.
std::optional<Json> find_event_answer(std::string_view body, std::uint64_t id);

}  // namespace vudi::vault
