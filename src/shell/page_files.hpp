#pragma once
// The built page, embedded in the executable: every file by its exact path from the
// page's root ("/index.html", "/assets/index.js", ...).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vudi::shell {

struct PageFile {
  std::string path;
  std::span<const unsigned char> bytes;
};

// Every embedded file (generated at build time).
std::vector<PageFile> packaged_page_files();

// Looks files up by exact, case-sensitive path; anything else is not found.
class PageFiles {
 public:
  explicit PageFiles(std::vector<PageFile> files);
  std::optional<std::span<const unsigned char>> find(std::string_view path) const;
  std::size_t size() const { return by_path_.size(); }

 private:
  std::unordered_map<std::string, std::span<const unsigned char>> by_path_;
};

// The content type served for a path, by its extension (lower-case extensions only:
// the build names its files that way).
std::string_view mime_type_for(std::string_view path);

}  // namespace vudi::shell

namespace vudi::shell {
// The page's markup with the content policy added as a meta element at the top of its
// head, so the policy holds even where the response header is not applied.
std::string with_policy_meta(std::string_view html, std::string_view policy);
}  // namespace vudi::shell
