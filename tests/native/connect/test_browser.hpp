#pragma once
// Plays the merchant's browser in flow tests: opens an https page of the fake service
// (trusting its test CA), reads where the service sends the browser next, and visits
// that loopback address with a plain TCP client.
#include <cstdint>
#include <optional>
#include <string>

namespace vudi::testing {

struct HttpsVisit {
  long status = 0;
  std::string location;  // the redirect target, empty when none
  std::string body;
  std::string error;     // set when the visit failed altogether
};

HttpsVisit visit_https(const std::string& address, const std::string& ca_file);

// The raw answer of a GET of an "http://127.0.0.1:{port}{target}" address, or
// "(refused)" when nothing listens.
std::string visit_loopback(const std::string& address);

// The port of an "http://127.0.0.1:{port}/..." address, 0 when it is not one.
std::uint16_t loopback_port(const std::string& address);

}  // namespace vudi::testing
