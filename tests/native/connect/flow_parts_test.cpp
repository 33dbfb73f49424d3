// The pure pieces of the two browser flows: the PKCE challenge, the authorization
// address and the reading of Pellax's refusal of the return keys.
#include <gtest/gtest.h>

#include "vault/add_store_flow.hpp"
#include "vault/connect_flow.hpp"
#include "vault/loopback_request.hpp"

namespace {

TEST(Pkce, ChallengeIsTheBase64urlSha256OfTheVerifier) {
  // Expected value computed independently (Python hashlib + urlsafe_b64encode).
  EXPECT_EQ(vudi::vault::pkce_challenge("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG"),
            "fR4ifSAEy-7Mu6g7FHZulPKrtjqdAnUCwRFAJt2JFsA");
  // SHA-256 gives 32 bytes whatever the input length. Padded base64 would need 44 characters
  // ending in one '=', and base64url without padding leaves 43.
  EXPECT_EQ(vudi::vault::pkce_challenge("x").size(), 43u);
}

TEST(AuthorizationAddress, SevenPairsInOrderFormEncoded) {
  const auto address = vudi::vault::authorization_address(
      {"https://pellax.test:8443", "https://pellax.test:8443/clients/pellax-vodu.json",
       "http://127.0.0.1:40123/callback", "fR4ifSAEy-7Mu6g7FHZulPKrtjqdAnUCwRFAJt2JFsA",
       "Zm9vYmFyYmF6cXV4cXV1eHF1dXhxdXV4", "https://pellax.test:8443/mcp"});
  ASSERT_TRUE(address.ok()) << address.error();
  // A view into the result's own string, so `address` has to outlive it.
  const std::string_view text = *address;
  const auto question = text.find('?');
  ASSERT_EQ(text.substr(0, question), "https://pellax.test:8443/authorize");
  const auto pairs = vudi::vault::QueryPairs::decode(text.substr(question + 1));
  const std::vector<std::pair<std::string, std::string>> want{
      {"response_type", "code"},
      {"client_id", "https://pellax.test:8443/clients/pellax-vodu.json"},
      {"redirect_uri", "http://127.0.0.1:40123/callback"},
      {"code_challenge", "fR4ifSAEy-7Mu6g7FHZulPKrtjqdAnUCwRFAJt2JFsA"},
      {"code_challenge_method", "S256"},
      {"state", "Zm9vYmFyYmF6cXV4cXV1eHF1dXhxdXV4"},
      {"resource", "https://pellax.test:8443/mcp"},
  };
  // Comparing whole vectors makes a swapped, missing or extra pair fail, not just a wrong value.
  EXPECT_EQ(pairs.pairs(), want);
  // Starting at the '?' skips the raw colons of the scheme and port in the origin.
  EXPECT_EQ(text.find(':', question), std::string_view::npos) << "every ':' of the values is escaped";
}

// The space in the host is what breaks the address; the other fields are short fillers. A result
// of 0 from rfind with position 0 means "starts with".
TEST(AuthorizationAddress, AnOriginThatDoesNotMakeAnAddressFails) {
  const auto address = vudi::vault::authorization_address({"https://bad host", "c", "r", "x", "s", "m"});
  ASSERT_FALSE(address.ok());
  EXPECT_EQ(address.error().rfind("failed: ", 0), 0u) << address.error();
}

// The cases fix three rules: letter case is ignored, one return key is enough, and it has to come
// after the phrase "unrecognized key". So `return_to unrecognized key 'store2'` is no refusal,
// since the key named after the phrase is a different one.
TEST(ReturnKeyRefusal, NeedsUnrecognizedKeyThenAReturnKey) {
  const struct {
    const char* text;
    bool refusal;
  } cases[] = {
      {"Unrecognized key(s) in object: 'return_to', 'return_state'", true},
      {"UNRECOGNIZED KEY: \"RETURN_TO\"", true},
      {"invalid arguments: unrecognized key 'return_state'", true},
      {"failed: Unrecognized keys: return_to", true},
      {"return_state: Unrecognized key", false},  // the key named before the phrase does not count
      {"return_to unrecognized key 'store2'", false},
      {"unrecognized key 'store2'", false},
      {"unrecognised key 'return_to'", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(vudi::vault::is_return_param_rejection(c.text), c.refusal) << c.text;
}

}  // namespace
