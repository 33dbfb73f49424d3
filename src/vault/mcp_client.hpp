#pragma once
// The MCP client: one JSON-RPC 2.0 "tools/call" posted to "{origin}/mcp", answered as
// JSON or as an event stream, renewed and sent once more when the token is refused.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "renewing_send.hpp"
#include "core/result.hpp"

namespace vudi::vault {

inline constexpr std::string_view kMcpProtocolVersion = "2025-06-18";

// The tool's result value (null when the answer had none), or an error text.
Result<Json> call_tool(std::string_view origin, std::string_view tool, const Json& arguments);

using ToolSend = SendOutcome<Json>;

ToolSend send_tool_call(std::string_view origin, const std::string& access, std::string_view tool, const Json& arguments);

// The value of a JSON-RPC message: its result, or "failed: {}" with the error's message.
Result<Json> rpc_answer(const Json& message);

}  // namespace vudi::vault
