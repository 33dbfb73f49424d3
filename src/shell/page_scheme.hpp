#pragma once
// Serves the embedded page on the application's own scheme at the origin root
// (vudi://localhost/index.html): exact paths, the type by extension, the content policy
// on every answer, anything else "404 Not Found".
#include <optional>
#include <string>
#include <string_view>

#include "shell/page_files.hpp"

typedef struct _WebKitWebContext WebKitWebContext;

namespace vudi::shell {

inline constexpr const char* kPageScheme = "vudi";
inline constexpr std::string_view kPageOrigin = "vudi://localhost/";

// The file path an address asks for ("/index.html"), percent-escapes decoded; nothing when
// the address is not on the page's origin or its path is malformed (a bad escape, an
// escaped "/" or NUL).
std::optional<std::string> page_path_of(std::string_view address);

struct PageServer {
  PageFiles files;
  std::string policy;
};

// Registers the scheme on the context; the server must outlive it.
void register_page_scheme(WebKitWebContext* context, const PageServer* server);

}  // namespace vudi::shell
