// Feeds arbitrary text to the version reader and holds the precedence order to its
// laws. The input is up to three candidate versions, one per line; for every pair and
// triple read it checks that the order is reflexive, antisymmetric and transitive, that
// a version reads back from its own text as the same version, and that build metadata
// never changes precedence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "updates/semver.hpp"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

int sign(int value) { return (value > 0) - (value < 0); }

std::string text_of(const vudi::updates::SemVer& v) {
  std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  for (std::size_t i = 0; i < v.prerelease.size(); ++i) text += (i == 0 ? "-" : ".") + v.prerelease[i];
  return text;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (lines.size() < 3) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<vudi::updates::SemVer> read;
  for (const auto line : lines_of(input)) {
    const auto version = vudi::updates::parse_semver(line);
    if (!version) continue;
    // The reader is strict, so the text before any build metadata is the version's own text.
    require(text_of(*version) == line.substr(0, line.find('+')));
    const auto again = vudi::updates::parse_semver(text_of(*version));
    require(again && again->major == version->major && again->minor == version->minor &&
            again->patch == version->patch && again->prerelease == version->prerelease);
    const auto with_build = vudi::updates::parse_semver(text_of(*version) + "+build.7");
    require(with_build && vudi::updates::compare_precedence(*with_build, *version) == 0);
    require(vudi::updates::compare_precedence(*version, *version) == 0);
    read.push_back(*version);
  }

  for (const auto& a : read)
    for (const auto& b : read) {
      const int ab = sign(vudi::updates::compare_precedence(a, b));
      require(ab == -sign(vudi::updates::compare_precedence(b, a)));
      require(ab != 0 || (a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.prerelease == b.prerelease));
      const auto newer = vudi::updates::is_newer_version(text_of(a), text_of(b));
      require(newer && *newer == (ab > 0));
      for (const auto& c : read) {
        const int bc = sign(vudi::updates::compare_precedence(b, c));
        const int ac = sign(vudi::updates::compare_precedence(a, c));
        if (ab <= 0 && bc <= 0) require(ac <= 0);
        if (ab == 0 && bc == 0) require(ac == 0);
      }
    }
  return 0;
}
