#pragma once
// The bodies of the service commands that work through the stored connection. Task
// bodies block their worker thread; pellax_open_link is quick.
#include "core/command.hpp"

namespace vudi::vault {

inline constexpr std::string_view kToolNotAllowed = "not-allowed: the app does not call that tool";
inline constexpr std::string_view kLinkNotAllowed = "not-allowed: only Pellax's own link page can be opened";
inline constexpr std::string_view kNotStoreHandle = "failed: not a store handle";
inline constexpr std::string_view kNotPurchase = "failed: not a purchase Pellax would take";
inline constexpr std::string_view kNotVisitor = "failed: not a visitor";

bool is_allowed_tool(std::string_view tool);

Result<Json> pellax_status(const CommandArgs& args);
Result<Json> pellax_call(const CommandArgs& args);
Result<Json> pellax_recheck(const CommandArgs& args);
Result<Json> pellax_disconnect(const CommandArgs& args);
Result<Json> pellax_spend(const CommandArgs& args);
Result<Json> pellax_spends(const CommandArgs& args);
Result<Json> pellax_profile(const CommandArgs& args);
Result<Json> pellax_open_link(const CommandArgs& args);

}  // namespace vudi::vault
