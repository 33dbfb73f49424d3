#pragma once
// The error texts of the service link. Each is one line: a fault word, ": " and a
// sentence; the page acts on the word alone.
#include <array>
#include <string>
#include <string_view>

namespace vudi::vault {

inline constexpr std::array<std::string_view, 13> kFaultWords{
    "not-connected", "disconnected", "offline", "busy",      "unavailable", "declined", "not-open",
    "timeout",       "cancelled",    "already", "waiting", "not-allowed", "failed"};

inline constexpr std::string_view kNotConnected = "not-connected: no store is connected";
inline constexpr std::string_view kDisconnected = "disconnected: the connection to Pellax was switched off or ran out";
inline constexpr std::string_view kOffline = "offline: Pellax could not be reached";
inline constexpr std::string_view kBusy = "busy: Pellax asked the app to slow down";
inline constexpr std::string_view kServiceDown = "unavailable: Pellax is not available right now";
inline constexpr std::string_view kTokensUnreadable = "unavailable: Pellax's answer could not be read";
inline constexpr std::string_view kRenewedRefused = "unavailable: Pellax did not accept the renewed access";
inline constexpr std::string_view kNotHttps = "failed: Pellax's address must be https";

// How a rejection text is read: the part before the first ":", trimmed of blanks,
// when it is one of the words; "failed" otherwise.
std::string_view fault_word_of(std::string_view text);

}  // namespace vudi::vault
