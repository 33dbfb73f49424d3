// Feeds arbitrary text to the readers of the update preferences: the file reader, the
// value decoder and the duplicate-key finder the preferences command uses. Besides
// crashes it checks the duplicate finder against a second, independent reading of the
// text, that the file reader takes exactly the texts that are JSON, have no key twice
// and decode, and that preferences read back the same from the text written for them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/json.hpp"
#include "updates/update_prefs.hpp"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The first key given twice in an object at the top (path {}) or under the top's "prefs"
// key (path {"prefs"}), read with the SAX interface instead of the parser callback.
class DuplicateKeys : public nlohmann::json_sax<vudi::Json> {
 public:
  explicit DuplicateKeys(bool under_prefs) : under_prefs_(under_prefs) {}
  std::optional<std::string> found;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    auto& here = stack_.back();
    here.key = name;
    if (!here.keys.insert(name).second && !found && watched()) found = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Container {
    bool object;
    std::string name;  // the key it sits under in an object; empty in an array
    std::string key;   // the latest key read in it
    std::set<std::string> keys;
  };
  bool value() { return true; }
  bool open(bool object) {
    std::string name;
    if (!stack_.empty() && stack_.back().object) name = stack_.back().key;
    stack_.push_back({object, std::move(name), {}, {}});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  bool watched() const {
    if (!under_prefs_) return stack_.size() == 1;
    return stack_.size() == 2 && stack_[0].object && stack_[1].name == "prefs";
  }
  bool under_prefs_;
  std::vector<Container> stack_;
};

std::optional<std::string> duplicate_by_sax(std::string_view text, bool under_prefs) {
  DuplicateKeys reader(under_prefs);
  if (!vudi::Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
  return reader.found;
}

void check_round_trip(const vudi::updates::Prefs& prefs) {
  const std::string text = vudi::updates::prefs_text(prefs);
  require(vudi::updates::parse_prefs_text(text) == prefs);
  require(vudi::Json::parse(text) == vudi::updates::prefs_json(prefs));
  const auto decoded = vudi::updates::decode_prefs_value(vudi::updates::prefs_json(prefs));
  require(decoded.ok() && *decoded == prefs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto top_twice = vudi::updates::duplicate_key_at(text, {});
  require(top_twice == duplicate_by_sax(text, false));
  require(vudi::updates::duplicate_key_at(text, {"prefs"}) == duplicate_by_sax(text, true));

  const auto from_file = vudi::updates::parse_prefs_text(text);
  const vudi::Json value = vudi::Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    require(!from_file);
    return 0;
  }
  const auto decoded = vudi::updates::decode_prefs_value(value);
  if (!decoded) {
    const auto* why = &decoded.error();
    require(!why->empty() && !from_file);
  } else {
    const auto& prefs = *decoded;
    require(from_file.has_value() == !top_twice.has_value());
    if (from_file) require(*from_file == prefs);
    if (value.is_object()) {
      require(prefs.auto_check == value.value("autoCheck", true));
      require(prefs.auto_download == value.value("autoDownload", true));
    }
    check_round_trip(prefs);
  }
  if (value.is_object() && value.contains("prefs")) {
    const auto inner = vudi::updates::decode_prefs_value(value["prefs"]);
    if (inner) check_round_trip(*inner);
  }
  return 0;
}
