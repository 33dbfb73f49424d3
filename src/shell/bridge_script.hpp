#pragma once
// The script injected at document start into each window's page: it defines the page's
// bridge object `window.vudiBridge` with invoke(name, args) -> Promise,
// listen(event, callback) -> Promise<unlisten> and emit(event, payload, target?) -> Promise,
// and, when allowed, starts a window drag from elements marked data-drag-region.
#include <string>

namespace vudi::shell {

// The name of the script message handler the bridge posts to.
inline constexpr const char* kBridgeHandlerName = "vudi";

std::string bridge_user_script(bool window_dragging);

}  // namespace vudi::shell
