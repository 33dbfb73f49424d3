#pragma once
// What one page may ask of the host through the script bridge. The page is untrusted:
// every message is one JSON text whose fields are checked before use; anything else
// decodes to a refusal with a short reason, never to an exception.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/command.hpp"
#include "core/json.hpp"

namespace vudi::shell {

// Larger messages are refused before parsing, so a runaway page cannot stall the host.
inline constexpr std::size_t kBridgeMessageLimit = 8 * 1024 * 1024;

// Values nested deeper than this are refused: writing, copying and comparing a JSON value
// recurse once per level, so a short text of brackets could otherwise exhaust the stack.
inline constexpr std::size_t kBridgeNestingLimit = 128;

struct InvokeMessage {
  std::string name;
  CommandArgs args;
};

struct EmitMessage {
  std::string event;
  Json payload;
  std::optional<std::string> target;  // a window label; nothing means every window
};

struct DragMessage {};

struct RefusedMessage {
  std::string reason;
};

using BridgeMessage = std::variant<InvokeMessage, EmitMessage, DragMessage, RefusedMessage>;

struct BridgeRules {
  std::vector<std::string> page_may_emit;  // event names
  std::vector<std::string> window_labels;  // valid emit targets
  bool window_dragging = false;
};

BridgeMessage decode_bridge_message(std::string_view text, const BridgeRules& rules);

// Runs one invoke: the command's body through the dispatcher, or "Command {} not found"
// when no handler takes the name. The reply may come on another thread.
void run_invoke(InvokeMessage message, CommandReply reply);

// The reply text the bridge script turns into a resolved or rejected promise.
std::string encode_bridge_reply(const Result<Json>& outcome);

// A script that hands one event to the page's listeners; names and payloads are
// embedded as JSON with every non-ASCII character escaped, so nothing can break out.
std::string event_delivery_script(std::string_view event, const Json& payload);

}  // namespace vudi::shell
