#pragma once
// Semantic versions (2.0.0) and their precedence, to tell whether an update is newer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vudi::updates {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // build metadata is dropped: it has no precedence
};

std::optional<SemVer> parse_semver(std::string_view text);

// Negative, zero or positive as a has lower, equal or higher precedence than b.
int compare_precedence(const SemVer& a, const SemVer& b);

// Whether `candidate` is a higher version than `running`; nothing when either is not a version.
std::optional<bool> is_newer_version(std::string_view candidate, std::string_view running);

}  // namespace vudi::updates
