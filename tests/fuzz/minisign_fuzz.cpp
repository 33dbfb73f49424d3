// Feeds arbitrary text to the minisign readers (base64, public key, signature, trusted
// comment) and to the verifier, as key, as signature and as signed data, against one key
// pair made for this target. Besides crashes it checks that what is read reads back the
// same from the text written for it (line, file and base64 forms), and that nothing but
// the genuine key, signatures and data ever verifies: no forgery, no second form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "updates/minisign.hpp"

namespace {

constexpr std::string_view kKeyLine = "RWTFTr1lSF6x0DD2rsek2NCbOtD5twocx8lq2POQYNd8uQM2gVE7z4OQ";
constexpr std::string_view kSignedText = "an update archive\n";
constexpr std::string_view kVersion = "0.3.0";
// The same data signed over its hash (the default) and over itself (-l).
constexpr std::string_view kPrehashedSignature =
    "untrusted comment: signature from minisign secret key\n"
    "RUTFTr1lSF6x0AykYhGsu4ziy94RN2+BmGKOh82sXei5rfut5QSuWnIvyasbWDMd2Lz2OHwug+2ACBabBwRVhWvwuIdAY6pO6w0=\n"
    "trusted comment: timestamp:1700000000 file:data version:0.3.0\n"
    "hY4E7XQQfz843J0jXluYfCA7ZWHidXhFJc0225BmZLk+DXB5uLmD2MMpphvuiUmQy+8C425fJ/lPQ7bVQmcoCQ==\n";
constexpr std::string_view kLegacySignature =
    "untrusted comment: signature from minisign secret key\n"
    "RWTFTr1lSF6x0Esiqurc8cUPrxnKjloFGU9qUa11IipzKbGmfD+RRqvr/XEyszo/Hwq3nbanNk9YACtii5m/MnzdpY0rhH3d0gY=\n"
    "trusted comment: timestamp:1700000000 file:data version:0.3.0\n"
    "9a8iDbzVbhnXxY2QaNoq4K4WfXam0MtDd8O36R7riRzBJFGhbfRAuONtcVFfen5DDvyvc1AEqV5TJsIyG7+mDw==\n";

void require(bool condition) {
  if (!condition) std::abort();
}

std::string base64_encode(const unsigned char* data, std::size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < size; i += 3) {
    const unsigned a = data[i], b = i + 1 < size ? data[i + 1] : 0, c = i + 2 < size ? data[i + 2] : 0;
    const unsigned triple = (a << 16) | (b << 8) | c;
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    out += i + 1 < size ? kAlphabet[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? kAlphabet[triple & 63] : '=';
  }
  return out;
}

std::string base64_encode(std::string_view text) {
  return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

template <typename... Parts>
std::string base64_of_bytes(const Parts&... parts) {
  vudi::updates::Bytes bytes;
  (bytes.insert(bytes.end(), std::begin(parts), std::end(parts)), ...);
  return base64_encode(bytes.data(), bytes.size());
}

bool same_key(const vudi::updates::MinisignKey& a, const vudi::updates::MinisignKey& b) {
  return a.key_id == b.key_id && a.public_key == b.public_key;
}

bool same_signature(const vudi::updates::MinisignSignature& a, const vudi::updates::MinisignSignature& b) {
  return a.prehashed == b.prehashed && a.key_id == b.key_id && a.signature == b.signature &&
         a.trusted_comment == b.trusted_comment && a.global_signature == b.global_signature;
}

void check_base64(std::string_view text, const vudi::updates::Bytes& raw) {
  if (const auto decoded = vudi::updates::base64_decode(text)) {
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    require(decoded->size() == text.size() / 4 * 3 - padding);
    require(vudi::updates::base64_decode(base64_encode(decoded->data(), decoded->size())) == decoded);
  }
  require(vudi::updates::base64_decode(base64_encode(raw.data(), raw.size())) == raw);
}

void check_key(std::string_view text, const vudi::updates::MinisignKey& genuine) {
  const auto key = vudi::updates::parse_minisign_key(text);
  if (!key) return;
  const std::string line = base64_of_bytes(std::string_view("Ed"), key->key_id, key->public_key);
  const std::string file = "untrusted comment: minisign public key\n" + line + "\n";
  for (const std::string& form : {line, file, base64_encode(file)}) {
    const auto again = vudi::updates::parse_minisign_key(form);
    require(again && same_key(*again, *key));
  }
  const vudi::updates::Bytes data(kSignedText.begin(), kSignedText.end());
  if (vudi::updates::verify_update_signature(data, kPrehashedSignature, text, kVersion)) require(same_key(*key, genuine));
}

void check_signature(std::string_view text, const vudi::updates::MinisignSignature& prehashed,
                     const vudi::updates::MinisignSignature& legacy) {
  const auto sig = vudi::updates::parse_minisign_signature(text);
  if (!sig) return;
  const std::string file = "untrusted comment: signature\n" +
                           base64_of_bytes(std::string_view(sig->prehashed ? "ED" : "Ed"), sig->key_id, sig->signature) +
                           "\ntrusted comment: " + sig->trusted_comment + "\n" +
                           base64_of_bytes(sig->global_signature) + "\n";
  for (const std::string& form : {file, base64_encode(file)}) {
    const auto again = vudi::updates::parse_minisign_signature(form);
    require(again && same_signature(*again, *sig));
  }
  const vudi::updates::Bytes data(kSignedText.begin(), kSignedText.end());
  if (vudi::updates::verify_update_signature(data, text, kKeyLine, kVersion))
    require(same_signature(*sig, prehashed) || same_signature(*sig, legacy));
}

void check_trusted_comment(std::string_view text) {
  const auto version = vudi::updates::trusted_comment_version(text);
  if (!version) return;
  require(version->find_first_of(" \t\n\v\f\r") == std::string::npos);
  require(vudi::updates::trusted_comment_version("version:" + *version) == version);
  require(!vudi::updates::trusted_comment_version(std::string(text) + " version:" + *version));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto genuine_key = vudi::updates::parse_minisign_key(kKeyLine);
  static const auto prehashed = vudi::updates::parse_minisign_signature(kPrehashedSignature);
  static const auto legacy = vudi::updates::parse_minisign_signature(kLegacySignature);
  require(genuine_key && prehashed && legacy);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vudi::updates::Bytes raw(data, data + size);
  check_base64(text, raw);
  check_key(text, *genuine_key);
  check_signature(text, *prehashed, *legacy);
  check_trusted_comment(text);

  // As signed data: any change to the signed text fails under either signature. Only
  // inputs of its length are tried, the mutations of the signed text in the corpus;
  // other lengths would only time the curve arithmetic.
  if (size == kSignedText.size())
    for (const auto* sig : {&*prehashed, &*legacy})
      if (vudi::updates::verify_minisign(raw, *sig, *genuine_key)) require(text == kSignedText);
  return 0;
}
