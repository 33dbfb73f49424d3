/*
 * Checks the answer heads, the HTML pages and the embedded icon by calling their builders
 * directly, without a socket. The head is compared as a whole, while pages are searched for
 * fragments, so markup that no fragment covers can change freely. The connect and add-store
 * builders turn an outcome into a status and a body, and both kinds of page are expected to share
 * one heading-and-paragraph shape. The icon is checked at both ends: its base64 form inside the
 * page and its decoded PNG bytes.
 */
#include "vault/loopback_pages.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "vault/app_icon.hpp"

namespace {

TEST(AnswerHead, EightLinesThenTheBlankLine) {
  EXPECT_EQ(vudi::vault::loopback_answer_head("404 Not Found", 0),
            "HTTP/1.1 404 Not Found\r\n"
            "content-type: text/html; charset=utf-8\r\n"
            "content-length: 0\r\n"
            "cache-control: no-store\r\n"
            "referrer-policy: no-referrer\r\n"
            "content-security-policy: default-src 'none'; img-src data:; style-src 'unsafe-inline'\r\n"
            "x-content-type-options: nosniff\r\n"
            "connection: close\r\n"
            "\r\n");
  // A second length shows that the number comes from the argument and is not fixed at 0.
  EXPECT_NE(vudi::vault::loopback_answer_head("200 OK", 1234).find("content-length: 1234\r\n"), std::string::npos);
}

// A shop name appears in the title for "added" and "already"; without one a general title takes
// its place. "declined" ignores the name it is given.
TEST(AnswerPages, TitlesAndTextsByFlowAndOutcome) {
  const std::string back = "You can close this tab and go back to Pellax Vudi.";
  const std::string next = "You can close this tab. Pellax Vudi shows what to do next.";
  const struct {
    vudi::vault::LoopbackAnswer answer;
    std::string title, text;
  } cases[] = {
      {vudi::vault::connect_answer(true), "Your store is connected", back},
      {vudi::vault::connect_answer(false), "Not connected", next},
      {vudi::vault::add_store_answer("added", "my-shop"), "my-shop is added", back},
      {vudi::vault::add_store_answer("added", std::nullopt), "Your store is added", back},
      {vudi::vault::add_store_answer("already", "my-shop"), "my-shop is already connected", back},
      {vudi::vault::add_store_answer("home", std::nullopt), "That store is already connected", back},
      {vudi::vault::add_store_answer("declined", "my-shop"), "Not added", next},
      {vudi::vault::add_store_answer("not_available", std::nullopt), "Not added", next},
      {vudi::vault::add_store_answer("error", std::nullopt), "Not added", next},
  };
  for (const auto& c : cases) {
    // Outcomes that failed are also answered with 200, because the browser's request itself was
    // understood.
    EXPECT_EQ(c.answer.status, "200 OK");
    // Heading and paragraph are searched as one string, so a right title next to the wrong text
    // fails.
    EXPECT_NE(c.answer.body.find("<h1>" + c.title + "</h1><p>" + c.text + "</p>"), std::string::npos) << c.title;
  }
}

TEST(AnswerPages, DocumentShape) {
  const auto body = vudi::vault::connect_answer(true).body;
  EXPECT_EQ(body.rfind("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">", 0), 0u);
  for (const char* part :
       {"<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">",
        "<meta name=\"color-scheme\" content=\"light dark\">", "<title>Pellax Vudi</title><style>",
        "<main><div class=\"card\"><div class=\"brand\"><img src=\"data:image/png;base64,",
        "alt=\"Pellax\"></div><h1>", "<p><a href=\"viderirodo://open\">Open Pellax Vudi</a></p></div></main>"})
    EXPECT_NE(body.find(part), std::string::npos) << part;
  // The icon travels inside the page as a data: address, the one image source that the
  // content-security-policy line of the head permits.
  EXPECT_NE(body.find(vudi::vault::app_icon_base64()), std::string::npos);
  EXPECT_EQ(vudi::vault::not_found_answer().status, "404 Not Found");
  EXPECT_TRUE(vudi::vault::not_found_answer().body.empty());
}

TEST(AnswerPages, StyleSheetHasBothColourSchemes) {
  const auto body = vudi::vault::connect_answer(false).body;
  // Splits the style sheet in two. Light values must come before the dark block, because of two
  // equally specific CSS rules the later one wins.
  const auto dark = body.find("@media (prefers-color-scheme:dark)");
  ASSERT_NE(dark, std::string::npos);
  for (const char* light : {"--bg:#f4f6f8", "--card:#fff", "--line:#dde3ea", "--fg:#13202c", "--muted:#5b6b7b",
                            "--link:#0d6b63"}) {
    const auto at = body.find(light);
    EXPECT_TRUE(at != std::string::npos && at < dark) << light;
  }
  for (const char* night : {"--bg:#101418", "--card:#171c22", "--line:#28313b", "--fg:#e6edf4", "--muted:#9aa8b6",
                            "--link:#5fd3c3"}) {
    // find() returns the first occurrence, so this also proves that the dark value is absent from
    // the light part.
    const auto at = body.find(night);
    EXPECT_TRUE(at != std::string::npos && at > dark) << night;
  }
  for (const char* rule : {"max-width:500px", "border-radius:14px", "padding:28px 32px", "gap:16px", "width:64px",
                           "font-size:19px", "outline:2px solid var(--link)", "outline-offset:2px",
                           "text-underline-offset:2px", "box-sizing:border-box", "padding:22px 18px"})
    EXPECT_NE(body.find(rule), std::string::npos) << rule;
}

TEST(AnswerPages, EscapesTextThatReachesTheMarkup) {
  // Holds all five characters that need escaping. The ampersand has to be handled before or
  // together with the others, or "&lt;" would turn into "&amp;lt;".
  const auto html = vudi::vault::loopback_page_html("<b>&\"'", "x<y");
  EXPECT_NE(html.find("<h1>&lt;b&gt;&amp;&quot;&#39;</h1><p>x&lt;y</p>"), std::string::npos);
}

TEST(AppIcon, Base64OfA128By128Png) {
  const auto& encoded = vudi::vault::app_icon_base64();
  // EVP_DecodeBlock takes whole groups of four characters, so the text must keep its padding.
  ASSERT_EQ(encoded.size() % 4, 0u);
  // Equal addresses show that both calls return the same string object.
  EXPECT_EQ(&encoded, &vudi::vault::app_icon_base64());  // kept, not recomputed
  std::string decoded(encoded.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                reinterpret_cast<const unsigned char*>(encoded.data()), static_cast<int>(encoded.size()));
  ASSERT_GT(n, 24);
  const auto png = vudi::vault::app_icon_png();
  // EVP_DecodeBlock counts padding as zero bytes, so the decoded text can run up to two bytes past
  // the image; just the image's own length is compared.
  EXPECT_EQ(decoded.substr(0, png.size()), png);
  ASSERT_EQ(png.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  // Reads a big-endian number. Each byte becomes unsigned char first, since plain char may be
  // signed: 128 is stored as 00 00 00 80, and a sign-extended 0x80 would give 0xFFFFFF80.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  // After the 8-byte signature come a 4-byte chunk length and the type at 12, then the width at 16
  // and the height at 20.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(be32(16), 128u);
  EXPECT_EQ(be32(20), 128u);
}

}  // namespace
