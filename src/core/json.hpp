#pragma once
// The one JSON type of the host. The page and the network are untrusted: read with
// the checked accessors (contains, is_*) before get<>, and never let an exception
// escape into a GLib callback.
#include <nlohmann/json.hpp>

namespace vudi {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
}  // namespace vudi
