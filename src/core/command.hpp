#pragma once
// What a command body sees and answers, and the table in which each subsystem exports
// its commands. Bodies never throw to the dispatcher: a failure is an error text that
// reaches the page unchanged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"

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

using CommandBody = std::function<Result<Json>(const CommandArgs&)>;
using CommandReply = std::function<void(Result<Json>)>;

// quick: the body runs on the thread that delivers the call and answers before the
// dispatcher returns; task: the call moves to the worker pool and answers when it ends.
enum class CommandMode { quick, task };

struct CommandEntry {
  std::string_view name;
  CommandMode mode;
  CommandBody body;
};

using CommandTable = std::vector<CommandEntry>;

}  // namespace vudi
