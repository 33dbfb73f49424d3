#pragma once
// The argument rules of the service commands, checked before any traffic.
#include <cstdint>
#include <string_view>

namespace vudi::vault {

bool is_store_handle(std::string_view text);    // 1-100 bytes of 0-9, a-z, "-"
bool is_visitor_id(std::string_view text);      // 1-128 bytes of "!" to "~"
bool is_purchase_item(std::string_view text);   // 1-80 bytes of letters, digits, "-", ".", ":", "_"
bool is_purchase_key(std::string_view text);    // 8-64 bytes of letters, digits, "-", "_"
bool is_purchase_amount(std::int64_t amount);   // 1-1000
bool is_purchase_label(std::string_view text);  // see the definition
bool is_since(std::string_view text);           // at most 40 bytes of letters, digits, "+", "-", ".", ":"

}  // namespace vudi::vault
