#pragma once
// Fixtures made at test time: minisign key pairs and signatures (the minisign tool),
// tar.gz archives (libarchive), a self-signed certificate for 127.0.0.1 (openssl).
#include <filesystem>
#include <string>
#include <vector>

#include "updates/updater.hpp"

namespace vudi::testing {
using namespace vudi::updates;

struct KeyPair {
  std::filesystem::path public_file, secret_file;
  std::string key_line;     // "RW..."
  std::string file_base64;  // the base64 of the public key file, as the build setting holds it
};
KeyPair make_key_pair(const std::filesystem::path& folder);

// The signature file's text for the data; `legacy` signs the data itself instead of its hash.
std::string sign(const KeyPair& key, const Bytes& data, const std::string& trusted_comment, bool legacy = false);

struct ArchiveEntry {
  enum class Kind { file, folder, symlink, hardlink, fifo };
  std::string path;
  std::string content;  // files; the target for links
  Kind kind = Kind::file;
  int mode = 0644;
};
Bytes make_tar_gz(const std::vector<ArchiveEntry>& entries);

struct Certificate {
  std::filesystem::path cert, key;
};
Certificate make_certificate(const std::filesystem::path& folder);

std::string base64_encode(const std::string& data);
Bytes bytes_of(const std::string& text);

// Every path under a folder with its kind and content, for "left whole" comparisons.
std::string tree_listing(const std::filesystem::path& folder);

}  // namespace vudi::testing
