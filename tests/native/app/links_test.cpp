/*
 * Checks the steps between an address and the desktop's opener. open_url_allowed judges host and
 * form, opener_address yields the text to hand on or a refusal, open_https repeats those refusals,
 * and start_detached runs a program with one argument. The open_url command sits on top, so exact
 * messages are pinned as well as outcomes. One test starts a real child and reads its descriptors
 * from /proc, so it needs Linux.
 */
#include "app/links.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

using namespace vudi;

TEST(OpenUrl, AllowList) {
  const std::string admin = "admin.shopify.com", apps = "apps.shopify.com";
  struct Case { std::string url; bool allowed; };
  // The two named hosts may carry a path, query or fragment after their slash. Another host passes
  // only as a bare https home page in lower case with one final slash. The last two rows sit on
  // the length limit: 249 letters plus ".com" make a host of 253 characters, which passes; 254 is
  // refused.
  const Case cases[] = {
      {"https://admin.shopify.com/store/x/apps", true},
      {"https://admin.shopify.com/", true},
      {"https://apps.shopify.com/pellax?x=1#y", true},
      {"https://my-store.example.com/", true},
      {"https://a.b/", true},
      {"https://shop-1.co.uk/", true},
      {"https://admin.shopify.com", false},           // the admin host needs its slash
      {"https://admin.shopify.com.evil.com/x", false},
      {"https://admin.shopify.comx/", true},          // a store's home page form
      {"https://my-store.example.com", false},        // no final slash
      {"https://my-store.example.com/products", false},
      {"https://my-store.example.com/?q=1", false},
      {"https://My-Store.example.com/", false},
      {"https://.example.com/", false},
      {"https://example.com./", false},
      {"https://example..com/", false},
      {"https://localhost/", false},
      {"https://example.com:8443/", false},
      {"https://user@example.com/", false},
      {"https://exa_mple.com/", false},
      {"https:///", false},
      {"http://admin.shopify.com/x", false},
      {"http://example.com/", false},
      {"javascript:alert(1)", false},
      {"HTTPS://example.com/", false},
      {"https://" + std::string(250, 'a') + ".com/", false},
      {"https://" + std::string(249, 'a') + ".com/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(open_url_allowed(c.url, admin, apps), c.allowed) << c.url;
}

TEST(OpenUrl, CommandTexts) {
  auto missing = open_url_command(CommandArgs{Json::object(), false, "{}"});
  EXPECT_EQ(missing.error(), "command open_url missing required key url");
  // Only the beginning is compared, which leaves the detail after the colon free to change.
  auto wrong = open_url_command(CommandArgs{Json{{"url", 5}}, false, ""});
  EXPECT_TRUE(wrong.error().starts_with("invalid args `url` for command `open_url`: ")) << wrong.error();
  auto refused = open_url_command(CommandArgs{Json{{"url", "http://admin.shopify.com/x"}}, false, ""});
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "only Shopify's admin, its App Store and a store's home page can be opened");
}

TEST(OpenHttps, RefusesOtherSchemesAndReportsStartFailures) {
  for (const char* address : {"http://example.com/", "file:///etc/passwd"}) {
    auto opened = open_https(address);
    ASSERT_FALSE(opened) << address;
    EXPECT_EQ(opened.error(), "only https addresses are opened");
  }
  EXPECT_TRUE(start_detached("true", "https://example.com/"));
  // A program that cannot be started is reported to the caller with the system's own error text,
  // not lost in the child.
  auto failure = start_detached("/nonexistent/opener", "https://example.com/");
  ASSERT_FALSE(failure);
  EXPECT_EQ(failure.error(), "No such file or directory");
}

// The browser started for a link keeps none of the host's descriptors: a pipe the host
// holds open without close-on-exec is not open in the child, the standard streams are.
TEST(OpenHttps, StartsTheOpenerWithOnlyTheStandardStreams) {
  namespace fs = std::filesystem;
  const fs::path work = fs::temp_directory_path() / ("vudi-spawn-fds-" + std::to_string(::getpid()));
  fs::create_directories(work);
  // The script lists /proc/$$/fd, where $$ is the shell itself, so the list shows what the started
  // process holds, not what ls holds.
  const fs::path listing = work / "fds", script = work / "list-fds.sh";
  // The stand-in opener writes down its own open descriptors, then moves the list in place.
  std::ofstream(script) << "ls /proc/$$/fd > '" << listing.string() << ".tmp'\nmv '" << listing.string() << ".tmp' '"
                        << listing.string() << "'\n";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);  // no close-on-exec, like a descriptor some library opened
  // A fixed number to search for: the shell may open descriptors of its own, such as the script it
  // reads, so the list cannot be compared as a whole.
  constexpr int kHeld = 47;
  ASSERT_EQ(::dup2(ends[1], kHeld), kHeld);
  // With close-on-exec set, exec would close the descriptor by itself and the test would pass
  // without proving anything.
  ASSERT_EQ(::fcntl(kHeld, F_GETFD) & FD_CLOEXEC, 0);
  auto started = start_detached("/bin/sh", script.string());
  ::close(kHeld);
  ::close(ends[0]);
  ::close(ends[1]);
  ASSERT_TRUE(started) << started.error();
  // Waits up to 600 times 50 ms, 30 seconds. The file gets its name by a rename, so once it exists
  // it is complete.
  for (int i = 0; i < 600 && !fs::exists(listing); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(listing)) << "the stand-in opener never wrote its descriptors";
  std::stringstream text;
  text << std::ifstream(listing).rdbuf();
  std::vector<int> open;
  for (int fd; text >> fd;) open.push_back(fd);
  fs::remove_all(work);
  for (int standard : {0, 1, 2}) EXPECT_NE(std::find(open.begin(), open.end(), standard), open.end()) << standard;
  EXPECT_EQ(std::find(open.begin(), open.end(), kHeld), open.end()) << "the host's pipe reached the opener";
}

// What the desktop opener is handed: the parser's own writing of an https address, and
// nothing with spaces or control characters, which the opener reads its own way.
TEST(OpenHttps, HandsTheOpenerOnlyTheParsersAddress) {
  const std::string spaces = "an address with spaces or control characters is not opened";
  const std::string invalid = "the address is not a valid https address";
  const std::string scheme = "only https addresses are opened";
  struct Case { std::string address; std::string opened; std::string refusal; };
  // The refusals show the order of the checks: scheme first, then spaces and control characters,
  // then the parser. A leading space therefore gets the scheme's message, and a non-breaking
  // space, made of bytes above 0x7f, is refused as invalid. The NUL row states its length, 20
  // characters of address plus two, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"https://example.com/", "https://example.com/", ""},
      {"https://admin.shopify.com/store/x/apps?q=a%20b#top", "https://admin.shopify.com/store/x/apps?q=a%20b#top", ""},
      {"https://Example.COM/a/./b/../c", "https://example.com/a/c", ""},
      {"https://example.com/%7euser", "https://example.com/~user", ""},
      {"https://example.com/a b", "", spaces},
      {"https://example.com/\n/etc/passwd", "", spaces},
      {"https://example.com/\r", "", spaces},
      {"https://example.com/\t", "", spaces},
      {std::string("https://example.com/\0x", 22), "", spaces},
      {"https://example.com/\x01", "", spaces},
      {"https://example.com/\x7f", "", spaces},
      {"https://example.com/\xc2\xa0", "", invalid},
      {"https://example.com/\xe2\x80\xa8", "", invalid},
      {"https://example.com/\"x", "", invalid},
      {"https://example.com/<x>", "", invalid},
      {"https:///etc/passwd", "", invalid},
      {"https://", "", invalid},
      {"https://[::1/", "", invalid},
      {" https://example.com/", "", scheme},
      {"file:///etc/passwd", "", scheme},
  };
  for (const auto& c : cases) {
    auto checked = opener_address(c.address);
    if (c.refusal.empty()) {
      // open_https is not called for accepted rows, as it would go on to start the opener.
      ASSERT_TRUE(checked) << c.address << ": " << checked.error();
      EXPECT_EQ(*checked, c.opened) << c.address;
    } else {
      ASSERT_FALSE(checked) << c.address << " gave " << *checked;
      EXPECT_EQ(checked.error(), c.refusal) << c.address;
      // Refused before anything is started.
      auto opened = open_https(c.address);
      ASSERT_FALSE(opened) << c.address;
      EXPECT_EQ(opened.error(), c.refusal);
    }
  }
  // The page's command gives the same refusal for an allowed host with a space behind it.
  auto refused = open_url_command(CommandArgs{Json{{"url", "https://admin.shopify.com/x y"}}, false, ""});
  ASSERT_FALSE(refused);
  // The allow list takes this host with a path, so the refusal comes from the later check and
  // carries its text.
  EXPECT_EQ(refused.error(), spaces);
}
