/*
 * Builds one ordered record from an update status and gives it out as compact text or as a JSON
 * value. Both forms go through ordered_form, so they carry the same fields for each state.
 */
#include "update_status.hpp"

namespace vudi::updates {
namespace {

OrderedJson ordered_form(const UpdateStatus& status) {
  OrderedJson out = OrderedJson::object();
  out["state"] = update_state_text(status.state);
  switch (status.state) {
    case UpdateStatus::State::available:
    case UpdateStatus::State::ready:
    case UpdateStatus::State::download_failed:
      out["version"] = status.version;
      break;
    case UpdateStatus::State::downloading:
      out["version"] = status.version;
      out["received"] = status.received;
      // An unknown length is written as null, not left out: 512 bytes received gives
      // "received":512,"total":null.
      out["total"] = status.total ? OrderedJson(*status.total) : OrderedJson(nullptr);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

std::string_view update_state_text(UpdateStatus::State state) {
  switch (state) {
    case UpdateStatus::State::off: return "off";
    case UpdateStatus::State::idle: return "idle";
    case UpdateStatus::State::checking: return "checking";
    case UpdateStatus::State::current: return "current";
    case UpdateStatus::State::available: return "available";
    case UpdateStatus::State::downloading: return "downloading";
    case UpdateStatus::State::ready: return "ready";
    case UpdateStatus::State::failed: return "failed";
    case UpdateStatus::State::download_failed: return "download-failed";
  }
  // Reached only by a value outside the enumeration. Without a default label, the compiler can
  // warn when a new state has no text.
  return "idle";
}

std::string update_status_text(const UpdateStatus& status) {
  try {
    return ordered_form(status).dump();
  } catch (const std::exception&) {
    return {};  // a version text that is not UTF-8
  }
}

Json update_status_json(const UpdateStatus& status) {
  const OrderedJson ordered = ordered_form(status);
  Json out = Json::object();
  // Copying the fields doesn't check the text encoding; that check comes when the value is dumped.
  for (const auto& [key, value] : ordered.items()) out[key] = Json(value);
  return out;
}

}  // namespace vudi::updates
