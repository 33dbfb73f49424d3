/*
 * Turns one text from the page into a typed message or a refusal, and turns results and events
 * back into text for the page. decode_bridge_message checks size, nesting, JSON syntax and kind in
 * that order, then leaves the fields to the decoder for that kind. An invoke goes on to
 * run_invoke, which hands it to the dispatcher, and its outcome is written by encode_bridge_reply.
 * Arguments and payloads are JSON texts inside the JSON message, so they are measured and parsed a
 * second time.
 */
#include "shell/bridge_message.hpp"

#include <algorithm>
#include <memory>
#include <fmt/format.h>

#include "core/dispatch.hpp"

namespace vudi::shell {
namespace {

bool listed(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The deepest nesting of arrays and objects in a JSON text, brackets inside strings aside.
std::size_t nesting_depth(std::string_view text) {
  // This runs before parsing, so it must cope with broken text. It counts brackets without
  // matching their kinds: {"a":[1,"]]"]} gives 2, since the brackets in the string are skipped.
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string and an escaped backslash does not escape the quote after it.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // The test for a depth above zero in the next branch keeps a stray closing bracket from
      // wrapping the unsigned count: "]][" gives 1.
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// A depth of exactly 128 is accepted and 129 is refused.
bool too_deep(std::string_view text) { return nesting_depth(text) > kBridgeNestingLimit; }

// Gives null for a missing key. The pointer refers into the object, so it is good only while that
// object lives unchanged.
const Json* field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The name is only checked to be a string here; an unknown command is answered later, by
// run_invoke.
BridgeMessage decode_invoke(const Json& message) {
  const Json* name = field(message, "name");
  if (!name || !name->is_string()) return RefusedMessage{"an invoke needs a command name"};
  InvokeMessage invoke;
  invoke.name = name->get<std::string>();
  const Json* bytes = field(message, "bytes");
  // Only a true boolean marks a binary payload, and then "args" is not read. False or another type
  // falls through to the normal arguments.
  if (bytes && bytes->is_boolean() && bytes->get<bool>()) {
    invoke.args.bytes_payload = true;
    invoke.args.object = Json::object();
    return invoke;
  }
  // The arguments travel as their own JSON text, so readers can see exactly what the
  // page sent (a key given twice, for one).
  const Json* args = field(message, "args");
  // Missing or null arguments leave the defaults: an empty object and an empty raw text.
  if (!args || args->is_null()) return invoke;
  if (!args->is_string()) return RefusedMessage{"the arguments must come as one JSON text"};
  invoke.args.raw_text = args->get<std::string>();
  // The check on the whole message skipped this text because it sat inside a string, so it needs
  // its own: {"args":"[[[["} measures 1 from outside and 4 here.
  if (too_deep(invoke.args.raw_text)) return RefusedMessage{"the arguments are nested too deeply"};
  try {
    invoke.args.object = Json::parse(invoke.args.raw_text);
  } catch (const Json::exception&) {
    return RefusedMessage{"the arguments are not valid JSON"};
  }
  // The text "null" is treated like missing arguments, though raw_text still holds it.
  if (invoke.args.object.is_null()) invoke.args.object = Json::object();
  return invoke;
}

BridgeMessage decode_emit(const Json& message, const BridgeRules& rules) {
  const Json* event = field(message, "event");
  if (!event || !event->is_string()) return RefusedMessage{"an event needs a name"};
  // The name is checked before the payload is parsed, so a forbidden event costs no parsing of its
  // payload. In the refusal it is written as JSON, which escapes quotes and control characters.
  if (!listed(rules.page_may_emit, event->get_ref<const std::string&>()))
    return RefusedMessage{fmt::format("the page may not send the event {}", event->dump())};
  EmitMessage emit;
  emit.event = event->get<std::string>();
  // Without a payload the event carries JSON null.
  if (const Json* payload = field(message, "payload"); payload && !payload->is_null()) {
    if (!payload->is_string()) return RefusedMessage{"the payload must come as one JSON text"};
    if (too_deep(payload->get_ref<const std::string&>())) return RefusedMessage{"the payload is nested too deeply"};
    try {
      emit.payload = Json::parse(payload->get_ref<const std::string&>());
    } catch (const Json::exception&) {
      return RefusedMessage{"the payload is not valid JSON"};
    }
  }
  if (const Json* target = field(message, "target"); target && !target->is_null()) {
    // A target must be one of the known window labels; a missing or null one leaves it unset.
    if (!target->is_string() || !listed(rules.window_labels, target->get_ref<const std::string&>()))
      return RefusedMessage{"the event's target is not a window"};
    emit.target = target->get<std::string>();
  }
  return emit;
}

}  // namespace

BridgeMessage decode_bridge_message(std::string_view text, const BridgeRules& rules) {
  // The size is tested first because the nesting check reads the whole text, and both precede the
  // parser. A text of exactly the limit, 8388608 bytes, is accepted.
  if (text.size() > kBridgeMessageLimit) return RefusedMessage{"the message is too large"};
  if (too_deep(text)) return RefusedMessage{"the message is nested too deeply"};
  Json message;
  try {
    message = Json::parse(text);
  } catch (const Json::exception&) {
    return RefusedMessage{"the message is not valid JSON"};
  }
  if (!message.is_object()) return RefusedMessage{"the message must be an object"};
  const Json* kind = field(message, "kind");
  if (!kind || !kind->is_string()) return RefusedMessage{"the message has no kind"};
  const auto& k = kind->get_ref<const std::string&>();
  if (k == "invoke") return decode_invoke(message);
  if (k == "emit") return decode_emit(message, rules);
  if (k == "drag") {
    if (!rules.window_dragging) return RefusedMessage{"window dragging is not allowed"};
    return DragMessage{};
  }
  return RefusedMessage{"unknown message kind"};
}

void run_invoke(InvokeMessage message, CommandReply reply) {
  // The name is copied first because it is needed again for the not-found text.
  const std::string name = message.name;
  // The reply is shared because the callback and the not-found branch both need it. The dispatcher
  // does not call it when it answers false, so the two uses do not both run.
  auto shared = std::make_shared<CommandReply>(std::move(reply));
  if (!dispatch_command(name, std::move(message.args), [shared](Result<Json> o) { (*shared)(std::move(o)); }))
    (*shared)(fail(command_not_found_text(name)));
}

std::string encode_bridge_reply(const Result<Json>& outcome) {
  // The page script looks at "ok" and then reads either "value" or "error". In the dump below, -1
  // keeps the text on one line and true escapes non-ASCII characters.
  Json reply = outcome.ok() ? Json{{"ok", true}, {"value", outcome.value()}} : Json{{"ok", false}, {"error", outcome.error()}};
  // Replacement instead of throwing: a body's text with broken UTF-8 must still answer.
  return reply.dump(-1, ' ', true, Json::error_handler_t::replace);
}

EventDelivery event_delivery(std::string_view event, const Json& payload) {
  return {Json(std::string(event)).dump(-1, ' ', true, Json::error_handler_t::replace),
          payload.dump(-1, ' ', true, Json::error_handler_t::replace)};
}

}  // namespace vudi::shell
