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

// One event for a page's listeners: the page runs the same code for every event, with the
// name and the payload as its arguments `name` and `text`, both JSON texts with every
// non-ASCII character escaped. A web engine keeps what it compiled for each distinct script
// it is asked to run, so a script of its own per event grows the page's memory for as long
// as events come.
struct EventDelivery {
  std::string name_json;
  std::string payload_json;
};

// The code a page runs for each delivery; the payload stays text until the page parses it,
// so a "__proto__" key in it never becomes a prototype.
inline constexpr std::string_view kEventDeliveryCode =
    "window.__vudiDeliver && window.__vudiDeliver(JSON.parse(name), text);";

EventDelivery event_delivery(std::string_view event, const Json& payload);

}  // namespace vudi::shell
