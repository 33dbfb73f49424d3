/*
 * Reads the browser's request line into an add-store result, but only after check_loopback_return
 * has accepted it against the expected path, state and issuer. A line without a result gives
 * nothing.
 */
#include "add_store_return.hpp"

#include <array>

#include "arg_checks.hpp"

namespace vudi::vault {
namespace {
constexpr std::array<std::string_view, 5> kKnownResults{"added", "already", "home", "declined", "not_available"};
}  // namespace

std::optional<AddStoreReturn> read_add_store_return(std::string_view request_line, std::string_view state,
                                                    std::string_view issuer) {
  const ReturnExpectation expected{std::string(kAddStoreReturnPath), std::string(state), std::string(issuer)};
  const auto pairs = check_loopback_return(request_line, expected);
  if (!pairs) return std::nullopt;
  const auto result = pairs->first("result");
  if (!result) return std::nullopt;
  AddStoreReturn back;
  // Stays in place for a result outside the known list, so "result=other" is reported as "error".
  back.result = "error";
  for (const auto known : kKnownResults)
    if (*result == known) back.result = std::string(known);
  // An unusable store handle is left out, and the result still counts.
  if (const auto store = pairs->first("store"); store && is_store_handle(*store)) back.store = std::string(*store);
  return back;
}

}  // namespace vudi::vault
