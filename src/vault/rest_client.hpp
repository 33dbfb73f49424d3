#pragma once
// The REST client: the three fixed requests under "{origin}/mcp", answered with their
// HTTP status and JSON body whatever the status.
#include <cstdint>
#include <optional>
#include <string>

#include "http_client.hpp"
#include "core/json.hpp"
#include "renewing_send.hpp"
#include "core/result.hpp"

namespace vudi::vault {

enum class RestPath { spend = 0, spends = 1, visitor_profile = 2 };

// A purchase may take longer at the service than the other requests.
inline constexpr std::chrono::seconds kSpendTimeout{45};

struct RestAnswer {
  std::uint16_t status = 0;
  Json answer;  // null when the body is not JSON or could not be read whole

  Json to_json() const { return Json{{"status", status}, {"answer", answer}}; }
};

std::string_view rest_path_text(RestPath path);

// The body is sent as JSON with its keys in the order given.
Result<RestAnswer> call_rest(std::string_view origin, RestPath path, const Pairs& query,
                             const std::optional<OrderedJson>& body);

using RestSend = SendOutcome<RestAnswer>;

RestSend send_rest(const std::string& address, const std::string& access, RestPath path, const std::optional<std::string>& body);

}  // namespace vudi::vault
