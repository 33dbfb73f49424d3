#pragma once
// Settings for a web process that draws with Mesa's software rasterizer. There, Skia's
// painting on GL worker threads gains nothing over painting on the CPU, and Mesa 22's
// software driver crashes when those threads and the compositor use their shared GL
// contexts at once (seen in the shared web process of both windows). Painting on the CPU
// draws the same pictures.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vudi::shell {

using EnvironmentReader = std::function<const char*(const char*)>;

// Whether the web process will render in software: no GPU render node to open, or Mesa told
// to use software.
bool renders_in_software(bool render_node_opens, const EnvironmentReader& env);

// The variables to set before the first web process starts, as name and value: none where a
// GPU draws, and never one the user has set already.
std::vector<std::pair<std::string, std::string>> web_process_environment(bool software, const EnvironmentReader& env);

// Whether any /dev/dri/renderD* node can be opened for reading and writing.
bool render_node_opens();

}  // namespace vudi::shell
