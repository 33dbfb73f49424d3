/*
 * Builds the address and body of a fixed REST request, sends it through send_renewing_once and
 * returns status and body together. A 401 leads to a renewal; any other status counts as an
 * answer, so callers must look at the status themselves. Address and body are prepared once and
 * reused if the request is sent again.
 */
#include "rest_client.hpp"

#include <boost/url/parse.hpp>
#include <fmt/format.h>

#include "fault_texts.hpp"
#include "vault.hpp"

namespace vudi::vault {

std::string_view rest_path_text(RestPath path) {
  switch (path) {
    case RestPath::spend: return "/spend";
    case RestPath::spends: return "/spends";
    case RestPath::visitor_profile: break;
  }
  return "/visitor-profile";
}

RestSend send_rest(const std::string& address, const std::string& access, RestPath path, const std::optional<std::string>& body) {
  HttpRequest request;
  request.method = body ? "POST" : "GET";
  request.url = address;
  request.headers = {{"authorization", fmt::format("Bearer {}", access)}, {"accept", "application/json"}};
  if (body) {
    request.headers.emplace_back("content-type", "application/json");
    request.body = *body;
  }
  // Only a purchase gets the longer limit; the other paths keep the request's default.
  if (path == RestPath::spend) request.timeout = kSpendTimeout;
  auto sent = send_with_tries(request);
  if (!sent) return RestSend::failed(sent.error());
  const HttpResponse& response = *sent;
  if (response.status == 401) return RestSend::token_refused();
  RestAnswer answer;
  // Clamped before narrowing, so an odd status cannot wrap around: 70000 becomes 65535 and -1
  // becomes 0.
  answer.status = static_cast<std::uint16_t>(std::clamp<long>(response.status, 0, 65535));
  answer.answer = nullptr;
  // A body that broke off or is not JSON leaves the answer null, yet the status is still reported.
  if (!response.body_error) {
    Json value = Json::parse(response.body, nullptr, false);
    if (!value.is_discarded()) answer.answer = std::move(value);
  }
  return RestSend::answered(std::move(answer));
}

Result<RestAnswer> call_rest(std::string_view origin, RestPath path, const Pairs& query,
                             const std::optional<OrderedJson>& body) {
  std::string address = fmt::format("{}/mcp{}", origin, rest_path_text(path));
  // Checked before the query is added and before a token is asked for, so a malformed origin fails
  // without any request.
  if (auto parsed = boost::urls::parse_absolute_uri(address); !parsed)
    return fail(fmt::format("failed: {}", parsed.error().message()));
  if (!query.empty()) address += "?" + form_encode(query);
  std::optional<std::string> text;
  if (body) {
    try {
      text = body->dump();
    } catch (const std::exception& e) {
      return fail(fmt::format("failed: {}", e.what()));
    }
  }
  return send_renewing_once<RestAnswer>(origin,
                                       [&](const std::string& access) { return send_rest(address, access, path, text); });
}

}  // namespace vudi::vault
