/*
 * Turns the body of an update feed into a CheckAnswer: no update, an update with its version,
 * address and signature text, or a failure with its reason. The steps run from the JSON itself
 * over the version to the platform's entry, and the first that fails decides the answer.
 */
#include "update_feed.hpp"

#include <fmt/format.h>

#include "core/json.hpp"
#include "semver.hpp"

namespace vudi::updates {
namespace {

CheckAnswer failure(std::string why) { return {CheckAnswer::Kind::failure, {}, std::move(why)}; }

// A missing, non-string or empty value counts as absent. The pointer leads into `object`, which
// must stay alive while it is used.
const Json* text_field(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
  return &*it;
}

}  // namespace

std::string_view current_platform() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

CheckAnswer read_update_feed(std::string_view body, std::string_view running_version, std::string_view platform) {
  // With exceptions off, broken JSON gives a discarded value, tested next, instead of a throw.
  const Json feed = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (feed.is_discarded() || !feed.is_object()) return failure("the update feed is not a JSON object");
  const Json* version = text_field(feed, "version");
  if (!version) return failure("the update feed names no version");
  const auto newer = is_newer_version(version->get<std::string>(), running_version);
  if (!newer) return failure("the update feed's version is not a version");
  // Answered before the platforms are read, so a feed announcing the running version needs no
  // entry for this one.
  if (!*newer) return {CheckAnswer::Kind::no_update, {}, {}};

  auto platforms = feed.find("platforms");
  if (platforms == feed.end() || !platforms->is_object()) return failure("the update feed lists no platforms");
  auto entry = platforms->find(std::string(platform));
  if (entry == platforms->end() || !entry->is_object())
    return failure(fmt::format("the update feed has no build for {}", platform));
  const Json* url = text_field(*entry, "url");
  const Json* signature = text_field(*entry, "signature");
  if (!url || !signature) return failure("the update feed's entry lacks its address or signature");
  return {CheckAnswer::Kind::update, {version->get<std::string>(), url->get<std::string>(), signature->get<std::string>()}, {}};
}

}  // namespace vudi::updates
