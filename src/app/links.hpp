#pragma once
// Opening outside links in the desktop's default browser, and the allow-list of the
// addresses the page may open.
#include <optional>
#include <string>
#include <string_view>

#include "core/command.hpp"

namespace vudi {

inline constexpr std::string_view kOpenUrlRefusal =
    "only Shopify's admin, its App Store and a store's home page can be opened";

// The address as the opener is given it: an https address with a host, without spaces or
// control characters, as the URL parser writes it back (never the text as it came).
Result<std::string> opener_address(std::string_view address);

// Starts the desktop's default opener with the checked address as its only argument,
// without waiting for it.
Result<Done> open_https(std::string_view address);

// Starts a program with one argument, not waiting for it (the child is reaped in the
// background). It inherits the standard input, output and error and no other descriptor. Fails with the system's description when it could not be started.
Result<Done> start_detached(const std::string& program, const std::string& argument);

// Whether the page may open this address: the store platform's admin or app-store host
// (anything after the slash), or a store's home page ("https://" host "/" and nothing else).
bool open_url_allowed(std::string_view address, std::string_view admin_host, std::string_view apps_host);

// The command body.
Result<Json> open_url_command(const CommandArgs& args);

}  // namespace vudi
