#pragma once
// The HTTP client of the link, on libcurl: https only, 25 s per request (a request may
// set its own), 6 s to connect, no redirects, the user agent, proxies from the
// environment, the system's CAs plus the configured extra CA file. Built anew for
// every try.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/result.hpp"
#include "transport_error.hpp"

namespace vudi::vault {

inline constexpr std::string_view kUserAgent = "VideriRodo/0.2.0-beta.4";
inline constexpr std::chrono::seconds kRequestTimeout{25};
inline constexpr std::chrono::seconds kConnectTimeout{6};
inline constexpr int kConnectionTries = 3;

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  Pairs headers;
  std::optional<std::string> body;
  std::optional<std::chrono::milliseconds> timeout;  // instead of the client's 25 s
};

struct HttpResponse {
  long status = 0;
  std::string content_type;
  std::string body;
  // Set when the answer's head arrived but its body could not be read whole.
  std::optional<TransportError> body_error;
};

using HttpOutcome = std::variant<HttpResponse, TransportError>;

class HttpClient {
 public:
  // A new client, or "failed: {}" with the client's text.
  static Result<HttpClient> build();
  HttpOutcome send(const HttpRequest& request);

  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

 private:
  HttpClient() = default;
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

Result<HttpClient> http_client();

// Up to three tries, each with a new client; a try that could not connect is logged and
// repeated at once. Any other failure, or the third, is request_failure_text.
Result<HttpResponse> send_with_tries(const HttpRequest& request);

// "a=1&b=2", each part form-encoded (a blank becomes "+").
std::string form_encode(const Pairs& pairs);

}  // namespace vudi::vault
