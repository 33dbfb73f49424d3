#include "update_fixtures.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fmt/format.h>
#include <map>

#include "test_support.hpp"

namespace vudi::testing {
using namespace vudi::updates;

namespace fs = std::filesystem;

KeyPair make_key_pair(const fs::path& folder) {
  fs::create_directories(folder);
  KeyPair key{folder / "update.pub", folder / "update.key", {}, {}};
  const int status = run(fmt::format("{} -G -W -p '{}' -s '{}' </dev/null >/dev/null 2>&1", MINISIGN_TOOL,
                                     key.public_file.string(), key.secret_file.string()));
  EXPECT_EQ(status, 0) << "minisign -G";
  const std::string file = read_text(key.public_file);
  key.file_base64 = base64_encode(file);
  const auto second = file.find('\n');
  key.key_line = file.substr(second + 1, file.find('\n', second + 1) - second - 1);
  return key;
}

std::string sign(const KeyPair& key, const Bytes& data, const std::string& trusted_comment, bool legacy) {
  static int counter = 0;
  const auto folder = key.secret_file.parent_path();
  const auto file = folder / fmt::format("signed-{}", ++counter);
  write_text(file, std::string(data.begin(), data.end()));
  const auto sig = fs::path(file).concat(".minisig");
  const int status = run(fmt::format("{} -S {} -s '{}' -m '{}' -x '{}' -t '{}' </dev/null >/dev/null 2>&1", MINISIGN_TOOL,
                                     legacy ? "-l" : "", key.secret_file.string(), file.string(), sig.string(),
                                     trusted_comment));
  EXPECT_EQ(status, 0) << "minisign -S";
  return read_text(sig);
}

Bytes make_tar_gz(const std::vector<ArchiveEntry>& entries) {
  Bytes out(1 << 20);
  size_t used = 0;
  struct archive* a = archive_write_new();
  archive_write_set_format_pax_restricted(a);
  archive_write_add_filter_gzip(a);
  archive_write_open_memory(a, out.data(), out.size(), &used);
  for (const auto& e : entries) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_perm(entry, e.mode);
    archive_entry_set_mtime(entry, 1700000000, 0);
    switch (e.kind) {
      case ArchiveEntry::Kind::file:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
        break;
      case ArchiveEntry::Kind::folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case ArchiveEntry::Kind::symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, e.content.c_str());
        break;
      case ArchiveEntry::Kind::hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, e.content.c_str());
        break;
      case ArchiveEntry::Kind::fifo:
        archive_entry_set_filetype(entry, AE_IFIFO);
        break;
    }
    archive_write_header(a, entry);
    if (e.kind == ArchiveEntry::Kind::file) archive_write_data(a, e.content.data(), e.content.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  out.resize(used);
  return out;
}

Certificate make_certificate(const fs::path& folder) {
  fs::create_directories(folder);
  Certificate c{folder / "cert.pem", folder / "key.pem"};
  const int status = run(fmt::format(
      "{} req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '{}' -out '{}' >/dev/null 2>&1",
      OPENSSL_TOOL, c.key.string(), c.cert.string()));
  EXPECT_EQ(status, 0) << "openssl req";
  return c;
}

std::string base64_encode(const std::string& data) {
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string tree_listing(const fs::path& folder) {
  std::map<std::string, std::string> items;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto rel = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) items[rel] = "link";
    else if (entry.is_directory()) items[rel] = "dir";
    else items[rel] = "file:" + read_text(entry.path());
  }
  std::string listing;
  for (const auto& [path, what] : items) listing += path + " " + what + "\n";
  return listing;
}

}  // namespace vudi::testing
