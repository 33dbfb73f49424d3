#include "add_store_return.hpp"

#include <array>

namespace vudi {
namespace {
constexpr std::array<std::string_view, 5> kKnownResults{"added", "already", "home", "declined", "not_available"};
}  // namespace

bool is_store_handle(std::string_view text) {
  if (text.empty() || text.size() > 100) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-')) return false;
  return true;
}

std::optional<AddStoreReturn> read_add_store_return(std::string_view request_line, std::string_view state,
                                                    std::string_view issuer) {
  const ReturnExpectation expected{std::string(kAddStoreReturnPath), std::string(state), std::string(issuer)};
  const auto pairs = check_loopback_return(request_line, expected);
  if (!pairs) return std::nullopt;
  const auto result = pairs->first("result");
  if (!result) return std::nullopt;
  AddStoreReturn back;
  back.result = "error";
  for (const auto known : kKnownResults)
    if (*result == known) back.result = std::string(known);
  if (const auto store = pairs->first("store"); store && is_store_handle(*store)) back.store = std::string(*store);
  return back;
}

}  // namespace vudi
