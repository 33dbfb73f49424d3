#pragma once
// What the browser brings back to "/added" after Pellax's add-store page.
#include <optional>
#include <string>
#include <string_view>

#include "loopback_request.hpp"

namespace vudi::vault {

inline constexpr std::string_view kAddStoreReturnPath = "/added";

struct AddStoreReturn {
  // "added", "already", "home", "declined", "not_available", or "error" for any other word.
  std::string result;
  // The store the return names, when it is a store handle.
  std::optional<std::string> store;
};

// The shared checks with the path "/added"; then a "result" must be there. A missing
// or malformed "store" gives no store and does not make the return invalid.
std::optional<AddStoreReturn> read_add_store_return(std::string_view request_line, std::string_view state,
                                                    std::string_view issuer);

}  // namespace vudi::vault
