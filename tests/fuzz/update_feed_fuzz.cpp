// Feeds arbitrary text to the update feed reader, as a running 0.2.0-beta.4 and as a
// running 0.2.0. Besides crashes it checks that an update is only announced for a
// version higher than the running one, never for a running version that is higher
// still, and that an announced update reads back the same from a feed written for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json.hpp"
#include "updates/semver.hpp"
#include "updates/update_feed.hpp"

namespace {

constexpr std::string_view kPlatform = "linux-x86_64";
constexpr std::string_view kOlder = "0.2.0-beta.4";
constexpr std::string_view kNewer = "0.2.0";

void require(bool condition) {
  if (!condition) std::abort();
}

void check_answer(const vudi::updates::CheckAnswer& answer, std::string_view running) {
  switch (answer.kind) {
    case vudi::updates::CheckAnswer::Kind::failure:
      require(!answer.error.empty());
      break;
    case vudi::updates::CheckAnswer::Kind::no_update:
      require(answer.error.empty() && answer.update == vudi::updates::UpdateRecord{});
      break;
    case vudi::updates::CheckAnswer::Kind::update: {
      const auto& update = answer.update;
      require(answer.error.empty() && !update.url.empty() && !update.signature.empty());
      const auto newer = vudi::updates::is_newer_version(update.version, running);
      require(newer && *newer);
      const vudi::Json feed = {{"version", update.version},
                               {"platforms", {{kPlatform, {{"url", update.url}, {"signature", update.signature}}}}}};
      const auto again = vudi::updates::read_update_feed(feed.dump(), running, kPlatform);
      require(again.kind == vudi::updates::CheckAnswer::Kind::update && again.update == update);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto as_older = vudi::updates::read_update_feed(body, kOlder, kPlatform);
  const auto as_newer = vudi::updates::read_update_feed(body, kNewer, kPlatform);
  check_answer(as_older, kOlder);
  check_answer(as_newer, kNewer);
  // A higher running version can only turn an answer into no update: an update or a
  // failure seen by the higher one is seen the same by the lower one.
  if (as_newer.kind == vudi::updates::CheckAnswer::Kind::update)
    require(as_older.kind == vudi::updates::CheckAnswer::Kind::update && as_older.update == as_newer.update);
  if (as_newer.kind == vudi::updates::CheckAnswer::Kind::failure)
    require(as_older.kind == vudi::updates::CheckAnswer::Kind::failure && as_older.error == as_newer.error);
  if (as_older.kind == vudi::updates::CheckAnswer::Kind::no_update) require(as_newer.kind == vudi::updates::CheckAnswer::Kind::no_update);
  return 0;
}
