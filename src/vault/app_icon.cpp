/*
 * Serves the embedded PNG as a view over its built-in bytes and as base64 text made from that same
 * view.
 */
#include "app_icon.hpp"

#include <openssl/evp.h>

#include "app_icon_data.hpp"

namespace vudi::vault {

std::string_view app_icon_png() {
  return {reinterpret_cast<const char*>(kAppIconPng), sizeof(kAppIconPng)};
}

const std::string& app_icon_base64() {
  static const std::string encoded = [] {
    const auto png = app_icon_png();
    // Four characters for each started group of three bytes: 10 bytes give 4 * 4 = 16.
    std::string out(4 * ((png.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
  }();
  return encoded;
}

}  // namespace vudi::vault
