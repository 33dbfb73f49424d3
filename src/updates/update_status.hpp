#pragma once
// Where an update stands, as the page sees it, and its one JSON form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace vudi::updates {

struct UpdateStatus {
  enum class State { off, idle, checking, current, available, downloading, ready, failed, download_failed };

  State state = State::idle;
  std::string version;                 // available, downloading, ready, download-failed
  std::uint64_t received = 0;          // downloading
  std::optional<std::uint64_t> total;  // downloading; none when the server sent no length

  static UpdateStatus off() { return {State::off}; }
  static UpdateStatus idle() { return {State::idle}; }
  static UpdateStatus checking() { return {State::checking}; }
  static UpdateStatus current() { return {State::current}; }
  static UpdateStatus failed() { return {State::failed}; }
  static UpdateStatus available(std::string v) { return {State::available, std::move(v)}; }
  static UpdateStatus ready(std::string v) { return {State::ready, std::move(v)}; }
  static UpdateStatus download_failed(std::string v) { return {State::download_failed, std::move(v)}; }
  static UpdateStatus downloading(std::string v, std::uint64_t received, std::optional<std::uint64_t> total) {
    return {State::downloading, std::move(v), received, total};
  }

  bool operator==(const UpdateStatus&) const = default;
};

std::string_view update_state_text(UpdateStatus::State state);

// Compact JSON: "state" first, then version, received, total as the state has them.
// Empty when the status cannot be written as JSON.
std::string update_status_text(const UpdateStatus& status);

// The same record as a JSON value, for command answers and event payloads.
Json update_status_json(const UpdateStatus& status);

}  // namespace vudi::updates
