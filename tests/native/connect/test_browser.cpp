/*
 * Plays the browser in two separate steps: curl fetches the https page and reports where it
 * redirects, then a plain TCP exchange visits that address. Keeping them apart lets a test look at
 * the redirect before anything reaches the listener.
 */
#include "test_browser.hpp"

#include <curl/curl.h>

#include "tcp_client.hpp"

namespace vudi::testing {
namespace {

constexpr std::string_view kLoopbackPrefix = "http://127.0.0.1:";

// curl aborts the transfer when the callback returns anything but the full byte count.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpsVisit visit_https(const std::string& address, const std::string& ca_file) {
  HttpsVisit visit;
  CURL* curl = curl_easy_init();
  if (!curl) {
    visit.error = "no curl handle";
    return visit;
  }
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &visit.body);
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    visit.error = curl_easy_strerror(code);
  } else {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &visit.status);
    char* location = nullptr;
    // The string belongs to the curl handle, so it is copied before the cleanup below.
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    if (location) visit.location = location;
  }
  curl_easy_cleanup(curl);
  return visit;
}

std::uint16_t loopback_port(const std::string& address) {
  if (address.rfind(kLoopbackPrefix, 0) != 0) return 0;
  unsigned long port = 0;
  std::size_t i = kLoopbackPrefix.size();
  for (; i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i) port = port * 10 + (address[i] - '0');
  return port > 0 && port < 65536 ? static_cast<std::uint16_t>(port) : 0;
}

std::string visit_loopback(const std::string& address) {
  const auto port = loopback_port(address);
  if (!port) return "(not a loopback address)";
  const auto path_at = address.find('/', kLoopbackPrefix.size());
  const std::string target = path_at == std::string::npos ? "/" : address.substr(path_at);
  return vudi::testing::exchange(port, get_request(target));
}

}  // namespace vudi::testing
