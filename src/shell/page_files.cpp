/*
 * Keeps embedded files in a map from path to bytes, derives a content type from a path's extension
 * and inserts a content policy into HTML text. The map owns its paths but only views the bytes, so
 * these must outlive it. The two free functions share no state with the map and work on their
 * arguments alone.
 */
#include "shell/page_files.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace vudi::shell {

PageFiles::PageFiles(std::vector<PageFile> files) {
  // When a path occurs twice, emplace keeps the first entry.
  for (auto& f : files) by_path_.emplace(std::move(f.path), f.bytes);
}

std::optional<std::span<const unsigned char>> PageFiles::find(std::string_view path) const {
  // The map is keyed by std::string, so the view is copied for the search.
  auto it = by_path_.find(std::string(path));
  if (it == by_path_.end()) return std::nullopt;
  return it->second;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/vnd.microsoft.icon"},
      {".glb", "model/gltf-binary"},
      {".gltf", "model/gltf+json"},
      {".mp4", "video/mp4"},
      {".webm", "video/webm"},
      {".ttf", "font/ttf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".mp3", "audio/mpeg"},
  }};
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name: "/v1.2/readme" has its dot at 3 and its
  // slash at 5, so it has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "application/octet-stream";
  // Only the part from the last dot counts: "app.min.js" is looked up as ".js".
  auto ext = path.substr(dot);
  for (const auto& [e, type] : kTypes)
    if (e == ext) return type;
  return "application/octet-stream";
}

}  // namespace vudi::shell

namespace vudi::shell {

std::string with_policy_meta(std::string_view html, std::string_view policy) {
  std::string escaped;
  // The policy goes into a double-quoted attribute, so a double quote in it would end the
  // attribute early; the single quotes of sources such as 'self' can stay.
  for (char c : policy) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '"': escaped += "&quot;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  const std::string meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"" + escaped + "\">";
  // After the opening head tag when there is one (any letter case), else first of all.
  std::string lower(html);
  // Each byte is replaced by one byte, so positions found in the lower-case copy also hold in the
  // original html.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = 0;
  // The character after "<head" must end the tag name, so "<header>" is passed over and the search
  // goes on.
  for (std::size_t pos = lower.find("<head"); pos != std::string::npos; pos = lower.find("<head", pos + 1)) {
    char next = pos + 5 < lower.size() ? lower[pos + 5] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
      auto close = lower.find('>', pos);
      // With no closing ">" the position stays 0, and the meta element goes before everything
      // else.
      if (close != std::string::npos) at = close + 1;
      break;
    }
  }
  std::string out(html.substr(0, at));
  out += meta;
  out += html.substr(at);
  return out;
}

}  // namespace vudi::shell
