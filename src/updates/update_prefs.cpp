/*
 * Turns the two update preferences into JSON and back and keeps them in a small file. Reading runs
 * from read_prefs_file through parse_prefs_text, which wants well-formed JSON, no key twice at the
 * top and a shape decode_prefs_value accepts; a miss at any step ends in the defaults, both true.
 * decode_prefs_value gives a reason for its refusal, which parse_prefs_text drops. Writing fills a
 * temporary file completely before a rename puts it in place.
 */
#include "update_prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include "core/lifecycle_log.hpp"

namespace vudi::updates {
namespace {

std::string kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>());
    case Json::value_t::string: return fmt::format("string {}", value.dump());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return fmt::format("integer `{}`", value.dump());
    case Json::value_t::number_float: return fmt::format("floating point `{}`", value.dump());
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "an unexpected value";
  }
}

// Nothing is converted: 1 or "true" is refused, the number with "invalid type: integer `1`,
// expected a boolean".
Result<bool> read_flag(const Json& value) {
  if (!value.is_boolean()) return fail(fmt::format("invalid type: {}, expected a boolean", kind_of(value)));
  return value.get<bool>();
}

std::string system_text(int err) { return std::system_category().message(err); }

}  // namespace

std::string prefs_text(const Prefs& prefs) {
  // The doubled braces are fmt's escape for single ones, giving for example
  // {"autoCheck":true,"autoDownload":false}.
  return fmt::format(R"({{"autoCheck":{},"autoDownload":{}}})", prefs.auto_check, prefs.auto_download);
}

Json prefs_json(const Prefs& prefs) { return Json{{"autoCheck", prefs.auto_check}, {"autoDownload", prefs.auto_download}}; }

Result<Prefs> decode_prefs_value(const Json& value) {
  Prefs prefs;
  if (value.is_object()) {
    // A missing key leaves its default of true in place. A key that is present with null counts as
    // given and fails in read_flag.
    for (auto [key, out] : {std::pair{"autoCheck", &prefs.auto_check}, std::pair{"autoDownload", &prefs.auto_download}}) {
      auto it = value.find(key);
      if (it == value.end()) continue;
      auto flag = read_flag(*it);
      if (!flag) return flag.failure();
      *out = *flag;
    }
    return prefs;
  }
  if (value.is_array()) {
    // The array form has no defaults: [true,false] sets auto_check and clears auto_download, while
    // [true] fails with "invalid length 1".
    if (value.size() != 2) return fail(fmt::format("invalid length {}, expected struct Prefs with 2 elements", value.size()));
    auto check = read_flag(value[0]);
    if (!check) return check.failure();
    auto download = read_flag(value[1]);
    if (!download) return download.failure();
    return Prefs{*check, *download};
  }
  return fail(fmt::format("invalid type: {}, expected struct Prefs", kind_of(value)));
}

// A parsed object keeps one value per key, so a repeat can only be noticed while the parser runs.
// The callback mirrors the open containers in a stack of frames. With path {"args"}, the text
// {"args":{"a":1,"a":2}} has two frames open when the second "a" arrives, and "a" is the answer.
std::optional<std::string> duplicate_key_at(std::string_view json_text, const std::vector<std::string>& path) {
  struct Frame {
    std::string name;  // the key this container sits under; empty in arrays and at the top
    bool object = false;
    std::set<std::string> keys;
  };
  std::vector<Frame> frames;
  std::string pending_key;
  std::optional<std::string> found;

  auto on_path = [&] {
    // The top container has a frame but no entry in the path, hence the one extra frame and the
    // shift by one in the comparison.
    if (frames.size() != path.size() + 1) return false;
    for (std::size_t i = 0; i < path.size(); ++i)
      if (frames[i + 1].name != path[i]) return false;
    return true;
  };

  Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The new container takes the key read just before it. Clearing that key afterwards keeps
        // containers inside an array from inheriting the array's own name.
        frames.push_back({pending_key, event == Json::parse_event_t::object_start, {}});
        pending_key.clear();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!frames.empty()) frames.pop_back();
        pending_key.clear();
        break;
      case Json::parse_event_t::key:
        if (parsed.is_string()) {
          pending_key = parsed.get<std::string>();
          // The insert stands before the path test so that keys are recorded in each open object;
          // a failed insert means the key was there already. Once something is found, later
          // repeats don't replace it.
          if (!frames.empty() && frames.back().object && !frames.back().keys.insert(pending_key).second && !found &&
              on_path())
            found = pending_key;
        }
        break;
      case Json::parse_event_t::value:
        break;
    }
    return true;
  };
  // A repeat seen before a syntax error doesn't count, because the result is looked at only after
  // the whole text has parsed.
  const Json parsed = Json::parse(json_text.begin(), json_text.end(), watch, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return found;
}

std::optional<Prefs> parse_prefs_text(std::string_view text) {
  const Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  if (duplicate_key_at(text, {})) return std::nullopt;
  auto decoded = decode_prefs_value(value);
  if (!decoded) return std::nullopt;
  return *decoded;
}

std::optional<std::filesystem::path> default_update_prefs_path() {
  std::filesystem::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME, so the path never
  // depends on the working directory through that variable.
  if (config && *config == '/') folder = config;
  else if (home && *home) folder = std::filesystem::path(home) / ".config";
  else return std::nullopt;
  return folder / kAppIdentifier / "updates.json";
}

Prefs read_prefs_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {};
  return parse_prefs_text(text.str()).value_or(Prefs{});
}

Result<Done> write_prefs_file(const std::filesystem::path& file, const Prefs& prefs) {
  std::error_code err;
  std::filesystem::create_directories(file.parent_path(), err);
  if (err) return fail(err.message());

  // A crash leaves either the old file or the new one, never half of one.
  std::random_device entropy;
  // The temporary file sits in the target's folder because a rename can't cross file systems.
  // Process 4321 might get ".updates.json.4321-0000beef".
  const auto temp = file.parent_path() / fmt::format(".{}.{}-{:08x}", file.filename().string(), ::getpid(), entropy());
  // O_EXCL makes an existing file of that name an error instead of writing into it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(system_text(errno));
  const std::string text = prefs_text(prefs);
  std::size_t done = 0;
  int failure = 0;
  // A write may take only part of the text, so each round continues behind the bytes already
  // accepted. An interrupted call is repeated, not counted as a failure.
  while (done < text.size()) {
    const auto n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename does, or a crash could leave the new name on an
  // incomplete file.
  if (!failure && ::fsync(fd) != 0) failure = errno;
  // The descriptor is closed even after a failure, and the first error is the one kept for the
  // caller.
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temp.c_str(), file.c_str()) != 0) failure = errno;
  // On failure the old file is still in place. The error was saved earlier because unlink may
  // change errno.
  if (failure) {
    ::unlink(temp.c_str());
    return fail(system_text(failure));
  }
  return Done{};
}

}  // namespace vudi::updates
