/*
 * Supplies wall-clock seconds and random text; random bytes come from the kernel and leave through
 * the URL-safe base64 encoder defined here.
 */
#include "clock_and_entropy.hpp"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fmt/format.h>

namespace vudi::vault {

std::uint64_t now_secs() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

std::string base64url(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // The exact unpadded length: 1 byte gives 2 characters, 2 give 3 and 3 give 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Without the unsigned casts, a byte of 0x80 or more could sign-extend and overwrite its
    // neighbours' bits.
    const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One leftover byte fills 8 of the 12 bits written; the low four are zero.
    const std::uint32_t v = std::uint8_t(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

// The count is of raw bytes, so the text is longer: 32 bytes come back as 43 characters, 24 as 32.
Result<std::string> random_bytes(std::size_t n) {
  std::string bytes(n, '\0');
  std::size_t filled = 0;
  while (filled < n) {
    // getrandom hands out at most 256 bytes per call without blocking on a short read.
    const std::size_t piece = std::min<std::size_t>(256, n - filled);
    const ssize_t got = ::getrandom(bytes.data() + filled, piece, 0);
    if (got < 0) {
      // A signal interrupted the call before it gave bytes; retrying keeps what is already filled.
      if (errno == EINTR) continue;
      return fail(fmt::format("failed: {}", std::strerror(errno)));
    }
    filled += static_cast<std::size_t>(got);
  }
  return base64url(bytes);
}

}  // namespace vudi::vault
