/*
 * Turns the configuration text into an AppConfig, checking the JSON types of the fields as they
 * are read. The parser walks the root object and hands its parts to small readers. Readers of
 * required fields throw when the key is missing, while the others answer a fallback, an empty
 * optional or an empty list. The result is returned only after the last field has been read, so a
 * throw never leaves a caller with half a configuration.
 */
#include "shell/packaged_config.hpp"

#include <fmt/format.h>
#include <stdexcept>

#include "core/json.hpp"

namespace vudi::shell {
namespace {

// The reference points into the object passed in, so that object must outlive its use.
const OrderedJson& member(const OrderedJson& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw std::runtime_error(fmt::format("configuration: missing \"{}\"", key));
  return *it;
}

// Only presence and type are checked; an empty text passes.
std::string text_of(const OrderedJson& object, const char* key) {
  const auto& v = member(object, key);
  if (!v.is_string()) throw std::runtime_error(fmt::format("configuration: \"{}\" must be a text", key));
  return v.get<std::string>();
}

// The fallback stands in for a missing key only. A key that is present with null throws, since
// null is neither a boolean nor a number.
template <typename T>
T value_or(const OrderedJson& object, const char* key, T fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) throw std::runtime_error(fmt::format("configuration: \"{}\" must be true or false", key));
  } else {
    if (!it->is_number()) throw std::runtime_error(fmt::format("configuration: \"{}\" must be a number", key));
  }
  return it->get<T>();
}

std::optional<int> optional_int(const OrderedJson& object, const char* key) {
  // Presence is tested first, so the 0 given below as fallback is never mistaken for a configured
  // value.
  if (!object.contains(key)) return std::nullopt;
  return value_or<int>(object, key, 0);
}

std::vector<std::string> texts_of(const OrderedJson& object, const char* key) {
  std::vector<std::string> out;
  auto it = object.find(key);
  if (it == object.end()) return out;
  if (!it->is_array()) throw std::runtime_error(fmt::format("configuration: \"{}\" must be a list", key));
  for (const auto& v : *it) {
    if (!v.is_string()) throw std::runtime_error(fmt::format("configuration: \"{}\" must hold texts", key));
    // Dropped only after the type check, so ["a", "", "b"] gives "a" and "b" while a number in the
    // list still throws.
    if (!v.get_ref<const std::string&>().empty()) out.push_back(v.get<std::string>());
  }
  return out;
}

WindowConfig window_of(const OrderedJson& w) {
  if (!w.is_object()) throw std::runtime_error("configuration: a window must be an object");
  // Starts with the defaults of WindowConfig, and each optional read below passes the field's
  // present value as its fallback: without "width", c.width stays 800.
  WindowConfig c;
  c.label = text_of(w, "label");
  c.url = text_of(w, "url");
  c.title = text_of(w, "title");
  c.width = value_or<int>(w, "width", c.width);
  c.height = value_or<int>(w, "height", c.height);
  c.min_width = optional_int(w, "minWidth");
  c.min_height = optional_int(w, "minHeight");
  c.center = value_or<bool>(w, "center", c.center);
  c.resizable = value_or<bool>(w, "resizable", c.resizable);
  c.visible = value_or<bool>(w, "visible", c.visible);
  c.decorations = value_or<bool>(w, "decorations", c.decorations);
  c.transparent = value_or<bool>(w, "transparent", c.transparent);
  c.always_on_top = value_or<bool>(w, "alwaysOnTop", c.always_on_top);
  c.skip_taskbar = value_or<bool>(w, "skipTaskbar", c.skip_taskbar);
  c.corner_radius = value_or<double>(w, "cornerRadius", c.corner_radius);
  return c;
}

std::string csp_of(const OrderedJson& csp) {
  if (!csp.is_object()) throw std::runtime_error("configuration: \"csp\" must be an object");
  std::string out;
  // Every directive but the first is preceded by the separator: "default-src" with "'self'" and
  // "img-src" with "data:" become "default-src 'self'; img-src data:". An empty object gives an
  // empty policy.
  for (const auto& [directive, sources] : csp.items()) {
    if (!sources.is_string()) throw std::runtime_error("configuration: csp sources must be texts");
    if (!out.empty()) out += "; ";
    out += directive + " " + sources.get<std::string>();
  }
  return out;
}

}  // namespace

AppConfig parse_app_config(std::string_view json_text) {
  OrderedJson root;
  try {
    // Parser errors are rethrown as std::runtime_error, so a caller meets the same exception type
    // for bad syntax as for a bad field.
    root = OrderedJson::parse(json_text);
  } catch (const OrderedJson::exception& e) {
    throw std::runtime_error(fmt::format("configuration: {}", e.what()));
  }
  if (!root.is_object()) throw std::runtime_error("configuration: not an object");
  AppConfig c;
  c.product_name = text_of(root, "productName");
  c.version = text_of(root, "version");
  c.identifier = text_of(root, "identifier");
  c.description = text_of(root, "description");
  const auto& windows = member(root, "windows");
  if (!windows.is_array()) throw std::runtime_error("configuration: \"windows\" must be a list");
  // Windows keep the order of the list, and one bad window fails the whole configuration. An empty
  // list is accepted.
  for (const auto& w : windows) c.windows.push_back(window_of(w));
  c.csp = csp_of(member(member(root, "security"), "csp"));
  // The updater is optional: without it the endpoints and the key stay empty.
  if (auto plugins = root.find("plugins"); plugins != root.end() && plugins->contains("updater")) {
    const auto& updater = (*plugins)["updater"];
    c.updater.endpoints = texts_of(updater, "endpoints");
    if (updater.contains("pubkey")) c.updater.pubkey = text_of(updater, "pubkey");
  }
  // The object itself is required, but each entry in it may be missing, and a missing one grants
  // nothing: an empty list or false.
  const auto& permissions = member(root, "permissions");
  c.permissions.windows = texts_of(permissions, "windows");
  if (auto events = permissions.find("events"); events != permissions.end())
    c.permissions.page_may_emit = texts_of(*events, "pageMayEmit");
  c.permissions.window_dragging = value_or<bool>(permissions, "windowDragging", false);
  c.permissions.notifications = value_or<bool>(permissions, "notifications", false);
  return c;
}

// Parses afresh on each call and lets the parser's exceptions through to the caller.
AppConfig generated_context() { return parse_app_config(packaged_config_text()); }

}  // namespace vudi::shell
