#pragma once
// minisign public keys and signatures, verified with OpenSSL: Ed25519 over the file
// ("Ed") or over its BLAKE2b-512 hash ("ED"), plus the global signature that binds the
// trusted comment.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "updater.hpp"

namespace vudi::updates {

struct MinisignKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> public_key{};
};

struct MinisignSignature {
  bool prehashed = false;
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment;
  std::array<unsigned char, 64> global_signature{};
};

// Strict standard base64 (padded); nothing on any stray character.
std::optional<Bytes> base64_decode(std::string_view text);

// Accepts the key line ("RW..."), the whole public key file, or the base64 of that file.
std::optional<MinisignKey> parse_minisign_key(std::string_view text);
// Accepts the signature file's text or the base64 of it.
std::optional<MinisignSignature> parse_minisign_signature(std::string_view text);

// Done when the signature holds for the data under the key, else why not.
Result<Done> verify_minisign(const Bytes& data, const MinisignSignature& sig, const MinisignKey& key);

// The value of the "version:" field of a trusted comment ("timestamp:1 file:a version:0.3.0").
std::optional<std::string> trusted_comment_version(std::string_view comment);

// The whole check of an update: the key and signature readable, the signature valid, and
// the signed version equal to the announced one. Done when all hold, else why not.
Result<Done> verify_update_signature(const Bytes& data, std::string_view signature_text, std::string_view key_text,
                                     std::string_view announced_version);

}  // namespace vudi::updates
