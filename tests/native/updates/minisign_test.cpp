/*
 * Checks the reading of minisign keys and signatures, the version field of a trusted comment, and
 * the base64 decoder. The fixture makes two key pairs once for the suite, and the tests sign a
 * small buffer with one of them. Each signature then goes to verify_update_signature together with
 * a key and an announced version, either unchanged or with one piece altered. A refusal is
 * compared by its exact text where several causes must be told apart, so a change of wording in
 * the verifier breaks these tests too.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "update_fixtures.hpp"
#include "updates/minisign.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;

namespace {

// The key pairs are static because making them writes key files; the tests share them and must not
// change them. The data member is built anew for each test.
struct Minisign : ::testing::Test {
  static inline KeyPair key, other;
  static void SetUpTestSuite() {
    key = make_key_pair(fresh_folder("keys"));
    other = make_key_pair(fresh_folder("other-keys"));
  }
  const Bytes data = bytes_of("the update archive\n");
};

// Counts lines from zero, so index 2 of a signature text is its trusted comment. The result ends
// in a newline even if the input did not, and an index past the last line throws from at().
std::string replace_line(const std::string& text, int index, const std::string& line) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find('\n', at);
    // On a last line without a newline, end is npos and the length becomes huge; substr cuts it to
    // what is left.
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  lines.at(index) = line;
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST_F(Minisign, TheKeyReadsFromItsLineItsFileAndTheFilesBase64) {
  EXPECT_EQ(key.file_base64.size(), 152u);
  auto from_line = parse_minisign_key(key.key_line);
  auto from_file = parse_minisign_key(read_text(key.public_file));
  auto from_base64 = parse_minisign_key(key.file_base64);
  ASSERT_TRUE(from_line && from_file && from_base64);
  EXPECT_EQ(from_line->public_key, from_base64->public_key);
  EXPECT_EQ(from_file->key_id, from_base64->key_id);
  // Covers empty, cut short, valid base64 of the wrong content, and a comment followed by a line
  // that is not base64. The last one adds a character to the 152, and 153 is no longer a multiple
  // of four.
  for (const std::string& bad : {std::string(""), std::string("RWQ"), key.key_line.substr(0, 40), base64_encode("hello"),
                                std::string("untrusted comment: x\nnot base64\n"), key.file_base64 + "A"})
    EXPECT_FALSE(parse_minisign_key(bad)) << bad;
}

TEST_F(Minisign, PrehashedAndLegacySignaturesVerify) {
  for (bool legacy : {false, true}) {
    const auto sig = sign(key, data, "timestamp:1 file:app.tar.gz version:0.3.0", legacy);
    auto parsed = parse_minisign_signature(sig);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->prehashed, !legacy);
    // The two calls also cross the input forms: plain signature text with the base64 of the key
    // file, then the base64 of the signature with the bare key line.
    EXPECT_EQ(error_of(verify_update_signature(data, sig, key.file_base64, "0.3.0")), std::nullopt) << legacy;
    EXPECT_EQ(error_of(verify_update_signature(data, base64_encode(sig), key.key_line, "0.3.0")), std::nullopt)
        << "the signature as base64";
  }
}

TEST_F(Minisign, EveryWrongPieceIsRefused) {
  const auto sig = sign(key, data, "file:app.tar.gz version:0.3.0");
  Bytes tampered = data;
  tampered[3] ^= 1;
  const auto other_sig = sign(other, data, "file:app.tar.gz version:0.3.0");
  struct Case {
    const char* name;
    Bytes data;
    std::string sig, key;
    std::string version;
    std::string error;
  };
  // Each row spoils one thing so that one known check has to answer. In the trusted comment row
  // the announced version is 9.9.9 as well; the version would therefore match, and the refusal has
  // to come from the signature over the comment.
  const Case cases[] = {
      {"tampered data", tampered, sig, key.key_line, "0.3.0", "the update's signature is not valid"},
      {"signed by another key", data, other_sig, key.key_line, "0.3.0", "the update was signed with another key"},
      {"another key configured", data, sig, other.key_line, "0.3.0", "the update was signed with another key"},
      {"trusted comment changed", data, replace_line(sig, 2, "trusted comment: file:app.tar.gz version:9.9.9"),
       key.key_line, "9.9.9", "the update's trusted comment is not signed"},
      {"signed version differs", data, sig, key.key_line, "0.3.1",
       "the signed version is not the announced version 0.3.1"},
      {"unreadable signature", data, "untrusted comment: x\n", key.key_line, "0.3.0",
       "the update's signature is unreadable"},
      {"unreadable key", data, sig, "RWQnothing", "0.3.0", "the update key is not a minisign public key"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(verify_update_signature(c.data, c.sig, c.key, c.version)), c.error) << c.name;
}

TEST_F(Minisign, ASignatureWithoutAVersionIsRefused) {
  // A repeated version field is refused even though both copies agree with the announced version.
  for (const char* comment : {"timestamp:1 file:app.tar.gz", "version:0.3.0 version:0.3.0"})
    EXPECT_FALSE(verify_update_signature(data, sign(key, data, comment), key.key_line, "0.3.0")) << comment;
}

TEST(TrustedComment, VersionField) {
  // Fields are split at spaces and tabs, and the name must begin a field, so "myversion:" does not
  // count. A field with nothing after the colon gives an empty string, which differs from having
  // no field.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"version:0.3.0", "0.3.0"},
      {"timestamp:17\tfile:a.tar.gz version:1.0.0-rc.1", "1.0.0-rc.1"},
      {"timestamp:17 file:a.tar.gz", std::nullopt},
      {"myversion:0.3.0", std::nullopt},
      {"version:0.3.0 version:0.4.0", std::nullopt},
      {"version:", ""},
  };
  for (const auto& [comment, expected] : cases) EXPECT_EQ(trusted_comment_version(comment), expected) << comment;
}

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(base64_decode(""), Bytes{});
  EXPECT_EQ(base64_decode("aGk="), bytes_of("hi"));
  EXPECT_EQ(base64_decode("aGVsbG8="), bytes_of("hello"));
  EXPECT_EQ(base64_decode("aGVsbA=="), bytes_of("hell"));
  // Refused in turn: missing padding, padding inside a group, too much padding, data after
  // padding, a space, and a character from the URL-safe alphabet.
  for (const char* bad : {"aGk", "aG=k", "a===", "aGk=aGk=", "aG k", "aGk-"}) EXPECT_FALSE(base64_decode(bad)) << bad;
}
