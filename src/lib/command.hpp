#pragma once
// What a command body sees and answers. Bodies never throw to the dispatcher: a
// failure is an error text that reaches the page unchanged.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json.hpp"

namespace vudi {

// The arguments of one call: one JSON object, or raw bytes when the page sent a
// binary payload (which no command accepts).
struct CommandArgs {
  Json object = Json::object();
  bool bytes_payload = false;
  // The arguments as the page sent them, for the few readers that must see more than
  // the parsed object (a key given twice).
  std::string raw_text;
};

struct CommandOutcome {
  bool ok = true;
  Json value;          // the answer when ok
  std::string error;   // the rejection text when not ok

  static CommandOutcome answer(Json v) { return {true, std::move(v), {}}; }
  static CommandOutcome reject(std::string text) { return {false, nullptr, std::move(text)}; }
};

using CommandBody = std::function<CommandOutcome(const CommandArgs&)>;
using CommandReply = std::function<void(CommandOutcome)>;

enum class CommandMode { quick, task };

}  // namespace vudi
