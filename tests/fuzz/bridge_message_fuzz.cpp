// Feeds arbitrary text to the reader of the page's bridge messages, and what it reads
// to the reply and event-delivery writers. Besides crashes (the reader must never throw)
// it checks that an event passes only when it and its target are allowed, a drag only
// when dragging is, that a message reads back the same from a message written for it,
// and that reply and delivery texts are plain ASCII that carry exactly the values given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/json.hpp"
#include "shell/bridge_message.hpp"

namespace {

using vudi::Json;
using namespace vudi::shell;

void require(bool condition) {
  if (!condition) std::abort();
}

const BridgeRules& rules(bool dragging) {
  static const BridgeRules with{{"vantor-status", "vantor-event"}, {"main", "mini"}, true};
  static const BridgeRules without{{"vantor-status", "vantor-event"}, {"main", "mini"}, false};
  return dragging ? with : without;
}

bool listed(const std::vector<std::string>& list, const std::string& name) {
  for (const auto& entry : list)
    if (entry == name) return true;
  return false;
}

bool printable_ascii(std::string_view text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

bool valid_utf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

void check_reply(const Json& value) {
  for (const auto& outcome : {vudi::Result<Json>(value), vudi::Result<Json>(vudi::fail(value.dump()))}) {
    const std::string text = encode_bridge_reply(outcome);
    require(printable_ascii(text));
    const Json reply = Json::parse(text);
    require(reply.at("ok") == outcome.ok());
    require(outcome.ok() ? reply.at("value") == *outcome : reply.at("error") == outcome.error());
  }
}

// A delivery hands the page the event name and the payload as JSON texts of printable ASCII;
// read back they must be the values given.
void check_delivery(const std::string& event, const Json& payload) {
  const EventDelivery delivery = event_delivery(event, payload);
  require(printable_ascii(delivery.name_json) && printable_ascii(delivery.payload_json));
  require(Json::parse(delivery.name_json) == event && Json::parse(delivery.payload_json) == payload);
}

void check_invoke(const InvokeMessage& invoke, bool dragging) {
  if (invoke.args.bytes_payload) {
    require(invoke.args.object == Json::object() && invoke.args.raw_text.empty());
    return;
  }
  if (!invoke.args.raw_text.empty()) {
    const Json sent = Json::parse(invoke.args.raw_text);
    require(invoke.args.object == (sent.is_null() ? Json::object() : sent));
  } else {
    require(invoke.args.object == Json::object());
  }
  const Json rewritten = {{"kind", "invoke"}, {"name", invoke.name}, {"args", invoke.args.object.dump()}};
  const auto again = decode_bridge_message(rewritten.dump(), rules(dragging));
  const auto* same = std::get_if<InvokeMessage>(&again);
  require(same && same->name == invoke.name && same->args.object == invoke.args.object && !same->args.bytes_payload);
  check_reply(invoke.args.object);
}

void check_emit(const EmitMessage& emit, bool dragging) {
  require(listed(rules(dragging).page_may_emit, emit.event));
  if (emit.target) require(listed(rules(dragging).window_labels, *emit.target));
  Json rewritten = {{"kind", "emit"}, {"event", emit.event}, {"payload", emit.payload.dump()}};
  if (emit.target) rewritten["target"] = *emit.target;
  const auto again = decode_bridge_message(rewritten.dump(), rules(dragging));
  const auto* same = std::get_if<EmitMessage>(&again);
  require(same && same->event == emit.event && same->payload == emit.payload && same->target == emit.target);
  check_delivery(emit.event, emit.payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto without = decode_bridge_message(text, rules(false));
  const auto with = decode_bridge_message(text, rules(true));
  if (const auto* invoke = std::get_if<InvokeMessage>(&with)) check_invoke(*invoke, true);
  else if (const auto* emit = std::get_if<EmitMessage>(&with)) check_emit(*emit, true);
  else if (const auto* refused = std::get_if<RefusedMessage>(&with)) require(!refused->reason.empty());
  // Whatever the page sends, only the drag permission decides between drag and refusal.
  if (std::holds_alternative<DragMessage>(with))
    require(std::holds_alternative<RefusedMessage>(without) && !std::get<RefusedMessage>(without).reason.empty());
  else
    require(without.index() == with.index());

  // A rejection text a command body made from outside bytes: always a readable reply,
  // carrying the text itself when it is valid UTF-8.
  const std::string reply = encode_bridge_reply(vudi::Result<Json>(vudi::fail(std::string(text))));
  require(printable_ascii(reply));
  const Json rejected = Json::parse(reply);
  require(rejected.at("ok") == false && rejected.at("error").is_string());
  if (valid_utf8(text)) require(rejected.at("error") == text);

  return 0;
}
