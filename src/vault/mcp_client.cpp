/*
 * Sends one tool call to the service and reduces its HTTP answer to a JSON value, a refused token
 * or an error text. call_tool hands send_tool_call to send_renewing_once, which supplies the
 * access token and may run it a second time. The status is judged before the body, and rpc_answer
 * then unpacks the message. The only shared state is the atomic request counter.
 */
#include "mcp_client.hpp"

#include <atomic>
#include <fmt/format.h>

#include "event_stream.hpp"
#include "fault_texts.hpp"
#include "http_client.hpp"
#include "vault.hpp"

namespace vudi::vault {
namespace {

std::atomic<std::uint64_t> next_request_id{1};

std::string unreadable(long status) { return fmt::format("unavailable: Pellax's answer could not be read ({})", status); }

}  // namespace

Result<Json> rpc_answer(const Json& message) {
  // An error is looked for first, so it wins when a message carries a result as well. A message
  // with neither is a success with the value null.
  if (message.is_object() && message.contains("error")) {
    const Json& error = message["error"];
    if (error.is_object() && error.contains("message") && error["message"].is_string())
      return fail(fmt::format("failed: {}", error["message"].get<std::string>()));
    return fail("failed: Pellax refused the call");
  }
  if (message.is_object() && message.contains("result")) return message["result"];
  return Json(nullptr);
}

ToolSend send_tool_call(std::string_view origin, const std::string& access, std::string_view tool, const Json& arguments) {
  // Each run takes a new number, so a call repeated after a renewal has an id of its own. The same
  // id picks the answer out of an event stream below.
  const std::uint64_t id = next_request_id.fetch_add(1);
  OrderedJson call;
  call["jsonrpc"] = "2.0";
  call["id"] = id;
  call["method"] = "tools/call";
  call["params"]["name"] = tool;
  call["params"]["arguments"] = arguments;

  HttpRequest request;
  request.method = "POST";
  request.url = fmt::format("{}/mcp", origin);
  request.headers = {{"authorization", fmt::format("Bearer {}", access)},
                     {"accept", "application/json, text/event-stream"},
                     {"mcp-protocol-version", std::string(kMcpProtocolVersion)},
                     {"content-type", "application/json"}};
  // dump throws when a string in the arguments is not valid UTF-8; that becomes an error text here
  // and nothing is sent.
  try {
    request.body = call.dump();
  } catch (const std::exception& e) {
    return ToolSend::failed(fmt::format("failed: {}", e.what()));
  }
  auto sent = send_with_tries(request);
  if (!sent) return ToolSend::failed(sent.error());
  const HttpResponse& response = *sent;

  // Statuses not named here, such as 400, go on to the body, so a JSON-RPC error sent with them
  // still reaches the caller with its own message.
  const long status = response.status;
  if (status == 429) return ToolSend::failed(std::string(kBusy));
  if (status == 401) return ToolSend::token_refused();  // the body is not read
  if (status == 403 || status == 421 || status >= 500) return ToolSend::failed(std::string(kServiceDown));
  if (response.body_error) return ToolSend::failed(request_failure_text(*response.body_error));

  Json message;
  if (response.content_type.find("text/event-stream") != std::string::npos) {
    auto found = find_event_answer(response.body, id);
    if (!found) return ToolSend::failed(unreadable(status));
    message = std::move(*found);
  } else {
    // With exceptions turned off, text that is not JSON comes back as a discarded value.
    message = Json::parse(response.body, nullptr, false);
    if (message.is_discarded()) return ToolSend::failed(unreadable(status));
  }
  auto value = rpc_answer(message);
  if (!value) return ToolSend::failed(value.error());
  return ToolSend::answered(std::move(*value));
}

Result<Json> call_tool(std::string_view origin, std::string_view tool, const Json& arguments) {
  return send_renewing_once<Json>(origin, [&](const std::string& access) { return send_tool_call(origin, access, tool, arguments); });
}

}  // namespace vudi::vault
