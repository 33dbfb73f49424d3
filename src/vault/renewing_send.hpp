#pragma once
// The rule both clients share: send with a usable access token; when the service
// refuses it, renew once (unless another request already did) and send once more.
#include <string>
#include <string_view>

#include "fault_texts.hpp"
#include "core/result.hpp"
#include "vault.hpp"

namespace vudi::vault {

template <class T>
struct SendOutcome {
  enum class Kind { answered, token_refused, failed } kind = Kind::failed;
  T value{};
  std::string error;

  static SendOutcome answered(T value) { return {Kind::answered, std::move(value), {}}; }
  static SendOutcome token_refused() { return {Kind::token_refused, T{}, {}}; }
  static SendOutcome failed(std::string text) { return {Kind::failed, T{}, std::move(text)}; }
};

// send: (const std::string& access) -> SendOutcome<T>
template <class T, class Send>
Result<T> send_renewing_once(std::string_view origin, Send send) {
  auto access = usable_access(origin);
  if (!access) return access.failure();
  SendOutcome<T> outcome = send(*access);
  if (outcome.kind == SendOutcome<T>::Kind::token_refused) {
    auto renewed = usable_access(origin, *access);
    if (!renewed) return renewed.failure();
    outcome = send(*renewed);
    if (outcome.kind == SendOutcome<T>::Kind::token_refused) return fail(std::string(kRenewedRefused));
  }
  if (outcome.kind == SendOutcome<T>::Kind::failed) return fail(outcome.error);
  return std::move(outcome.value);
}

}  // namespace vudi::vault
