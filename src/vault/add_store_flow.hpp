#pragma once
// Adding a further store: ask Pellax for its add-store page with a loopback return
// address, then keep a return listener waiting in the background (ADD_STORE_RETURN)
// that tells the page how the add ended ("pellax-store-added" to main).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/result.hpp"

namespace vudi::vault {

inline constexpr std::chrono::seconds kAddStoreReturnWait{1860};

struct AddStoreOptions {
  // How long the return listener waits; shorter only in tests.
  std::chrono::milliseconds return_wait = kAddStoreReturnWait;
};

// The "add_store" tool result as Pellax gave it, or an error text.
Result<Json> add_store(const std::optional<std::string>& store, const AddStoreOptions& options = {});

// Ends a waiting return listener without an event; nothing when none waits.
void cancel_add_store_return();
// The same, and returns only once that listener has closed its port and finished.
void end_add_store_return();

// Whether an error text is Pellax refusing the two return keys.
bool is_return_param_rejection(std::string_view text);

}  // namespace vudi::vault
