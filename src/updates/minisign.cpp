/*
 * Checks update bytes against a signature in minisign's format. verify_update_signature drives the
 * whole path: it parses the key text and the signature text, has verify_minisign check both
 * signatures, and only then reads the version out of the trusted comment. That order matters,
 * since the comment proves nothing until the global signature has held. The parsers return nothing
 * on malformed input, the verifiers return a failure with its text, and no state is shared between
 * calls.
 */
#include "minisign.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace vudi::updates {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The returned views point into `text`, so its owner must outlive them; both parsers keep the
// unwrapped string in a local meanwhile. A final newline adds no empty line: "a\nb\n" gives two
// lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    // With CRLF endings a leftover '\r' would end up in the trusted comment and break the global
    // signature check.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Text that is either the thing itself (beginning with the untrusted comment) or its base64.
std::optional<std::string> unwrap_file_text(std::string_view text) {
  // Only whitespace at the ends comes off, so the base64 form has to be one line: base64_decode
  // refuses a newline inside it.
  text = trim(text);
  if (text.starts_with(kUntrusted)) return std::string(text);
  auto decoded = base64_decode(text);
  if (!decoded) return std::nullopt;
  std::string inner(decoded->begin(), decoded->end());
  if (!trim(inner).starts_with(kUntrusted)) return std::nullopt;
  return inner;
}

using PkeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// `sig` must point at 64 readable bytes, as the call below fixes that length.
bool ed25519_verify(const std::array<unsigned char, 32>& key, const unsigned char* sig, const unsigned char* msg,
                    std::size_t length) {
  PkeyPtr pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), EVP_PKEY_free);
  MdCtxPtr ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!pkey || !ctx) return false;
  // Ed25519 does its own hashing, so no digest is named here and the message goes in whole through
  // the one-shot call below.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  // OpenSSL answers 1 for a match, 0 for a mismatch and possibly a negative number for an error,
  // so anything but 1 must count as invalid.
  return EVP_DigestVerify(ctx.get(), sig, 64, msg, length) == 1;
}

std::optional<std::array<unsigned char, 64>> blake2b512(const Bytes& data) {
  std::array<unsigned char, 64> out{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_blake2b512(), nullptr) != 1 || length != 64)
    return std::nullopt;
  return out;
}

}  // namespace

std::optional<Bytes> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value_of = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int j = 0; j < 4; ++j) {
      const char c = text[i + j];
      // '=' is padding only in the last two places of the last group; anywhere else it falls
      // through to value_of, which has no value for it.
      if (c == '=' && last && j >= 2) {
        v[j] = 0;
        ++pad;
        continue;
      }
      if (pad) return std::nullopt;  // data after padding
      v[j] = value_of(c);
      if (v[j] < 0) return std::nullopt;
    }
    // Four 6-bit values make 24 bits. "RWQ=" gives 17, 22, 16 and a padded 0, so the triple is
    // 0x456400; with one pad the bytes 0x45 0x64 ("Ed") go out and the third is dropped.
    const unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<unsigned char>(triple >> 16));
    if (pad < 2) out.push_back(static_cast<unsigned char>(triple >> 8));
    if (pad < 1) out.push_back(static_cast<unsigned char>(triple));
  }
  return out;
}

std::optional<MinisignKey> parse_minisign_key(std::string_view text) {
  std::string line(trim(text));
  // The bytes "Ed" always encode to a text beginning with "RW", which tells a bare key line from a
  // key file or its base64.
  if (!line.starts_with("RW")) {
    auto file = unwrap_file_text(text);
    if (!file) return std::nullopt;
    auto lines = lines_of(*file);
    if (lines.size() < 2) return std::nullopt;
    line = std::string(trim(lines[1]));
  }
  auto raw = base64_decode(line);
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key; the exact size keeps
  // the copies below inside the buffer.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') return std::nullopt;
  MinisignKey key;
  std::copy_n(raw->begin() + 2, 8, key.key_id.begin());
  std::copy_n(raw->begin() + 10, 32, key.public_key.begin());
  return key;
}

std::optional<MinisignSignature> parse_minisign_signature(std::string_view text) {
  auto file = unwrap_file_text(text);
  if (!file) return std::nullopt;
  auto lines = lines_of(*file);
  if (lines.size() < 4 || !lines[2].starts_with(kTrusted)) return std::nullopt;
  auto raw = base64_decode(trim(lines[1]));
  auto global = base64_decode(trim(lines[3]));
  // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature.
  if (!raw || raw->size() != 74 || !global || global->size() != 64) return std::nullopt;
  MinisignSignature sig;
  if ((*raw)[0] != 'E') return std::nullopt;
  if ((*raw)[1] == 'D') sig.prehashed = true;
  else if ((*raw)[1] != 'd') return std::nullopt;
  std::copy_n(raw->begin() + 2, 8, sig.key_id.begin());
  std::copy_n(raw->begin() + 10, 64, sig.signature.begin());
  // Kept untrimmed: verify_minisign feeds these bytes to the global signature check, and one lost
  // space would make it fail.
  sig.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::copy_n(global->begin(), 64, sig.global_signature.begin());
  return sig;
}

Result<Done> verify_minisign(const Bytes& data, const MinisignSignature& sig, const MinisignKey& key) {
  // The id only gives a clearer message for a wrong key; the signature checks below are what
  // decide.
  if (sig.key_id != key.key_id) return fail("the update was signed with another key");
  bool valid = false;
  if (sig.prehashed) {
    auto digest = blake2b512(data);
    if (!digest) return fail("the update's hash could not be computed");
    valid = ed25519_verify(key.public_key, sig.signature.data(), digest->data(), digest->size());
  } else {
    valid = ed25519_verify(key.public_key, sig.signature.data(), data.data(), data.size());
  }
  if (!valid) return fail("the update's signature is not valid");
  // The global signature covers the 64 signature bytes followed by the comment without its
  // "trusted comment: " prefix, which ties this comment to this signature.
  Bytes bound(sig.signature.begin(), sig.signature.end());
  bound.insert(bound.end(), sig.trusted_comment.begin(), sig.trusted_comment.end());
  if (!ed25519_verify(key.public_key, sig.global_signature.data(), bound.data(), bound.size()))
    return fail("the update's trusted comment is not signed");
  return Done{};
}

std::optional<std::string> trusted_comment_version(std::string_view comment) {
  std::optional<std::string> found;
  std::size_t at = 0;
  while (at < comment.size()) {
    while (at < comment.size() && std::isspace(static_cast<unsigned char>(comment[at]))) ++at;
    auto end = at;
    while (end < comment.size() && !std::isspace(static_cast<unsigned char>(comment[end]))) ++end;
    // Fields are cut at whitespace: "timestamp:1 file:a version:0.3.0" has three, and dropping the
    // 8 characters of "version:" from the last leaves "0.3.0".
    auto field = comment.substr(at, end - at);
    if (field.starts_with("version:")) {
      if (found) return std::nullopt;  // two versions say nothing
      found = std::string(field.substr(8));
    }
    at = end;
  }
  return found;
}

Result<Done> verify_update_signature(const Bytes& data, std::string_view signature_text, std::string_view key_text,
                                     std::string_view announced_version) {
  auto key = parse_minisign_key(key_text);
  if (!key) return fail("the update key is not a minisign public key");
  auto sig = parse_minisign_signature(signature_text);
  if (!sig) return fail("the update's signature is unreadable");
  if (auto valid = verify_minisign(data, *sig, *key); !valid) return valid;
  auto signed_version = trusted_comment_version(sig->trusted_comment);
  // Compared as text, not by precedence, so "0.3.0" and "0.3.0+1" differ. Without this, an older
  // archive with a valid signature could be announced under a higher version.
  if (!signed_version || *signed_version != announced_version)
    return fail(fmt::format("the signed version is not the announced version {}", announced_version));
  return Done{};
}

}  // namespace vudi::updates
