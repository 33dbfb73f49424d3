// The packaged configuration and the embedded page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/tray_icon.hpp"
#include "shell/packaged_config.hpp"
#include "shell/page_files.hpp"
#include "shell/page_scheme.hpp"
#include "shell/rounded_shape.hpp"
#include "shell/status_item.hpp"

using namespace vudi::shell;

TEST(PackagedConfig, WindowsIdentityAndPolicy) {
  const AppConfig c = generated_context();
  EXPECT_EQ(c.product_name, "Pellax Vudi");
  EXPECT_EQ(c.version, "0.2.0-beta.4");
  EXPECT_EQ(c.identifier, "io.brenvoll.kelvane");
  // An assertion rather than an expectation, because the lines below index both windows.
  ASSERT_EQ(c.windows.size(), 2u);
  const auto& main = c.windows[0];
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "Pellax Vudi");
  EXPECT_EQ(main.width, 1440);
  EXPECT_EQ(main.height, 900);
  EXPECT_EQ(main.min_width, 900);
  EXPECT_EQ(main.min_height, 600);
  EXPECT_TRUE(main.center && main.resizable && main.visible && main.decorations);
  EXPECT_FALSE(main.transparent || main.always_on_top || main.skip_taskbar);
  const auto& mini = c.windows[1];
  EXPECT_EQ(mini.label, "mini");
  EXPECT_EQ(mini.url, "index.html?mini=1");
  // The size and corner radius here are the same 380, 528 and 12 that the RoundedShape test below
  // uses; change them together so that test keeps covering the real window.
  EXPECT_EQ(mini.width, 380);
  EXPECT_EQ(mini.height, 528);
  EXPECT_FALSE(mini.resizable || mini.visible || mini.decorations || mini.center);
  EXPECT_TRUE(mini.transparent && mini.always_on_top && mini.skip_taskbar);
  EXPECT_DOUBLE_EQ(mini.corner_radius, 12.0);
  // Compared as one exact string, so order and spacing count as well as the sources listed.
  EXPECT_EQ(c.csp,
            "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: https:; media-src 'self' blob:; font-src 'self' data:; "
            "connect-src 'self' blob: data: https:; object-src 'none'; base-uri 'self'; form-action 'none'; "
            "frame-ancestors 'none'");
  EXPECT_EQ(c.permissions.windows, (std::vector<std::string>{"main", "mini"}));
  EXPECT_EQ(c.permissions.page_may_emit,
            (std::vector<std::string>{"vantor-status", "vantor-credits", "vantor-event", "vantor-picture"}));
}

TEST(PackagedConfig, BadTextsAreDescribedNotCrashed) {
  // Each text fails at a different stage: not JSON, not an object, keys missing, a name of the
  // wrong type, windows given as an object, and a window with nothing but a label. Each failure
  // has to surface as std::runtime_error; another exception type would fail the test too.
  for (const char* text : {"", "[]", "{}", R"({"productName":1})",
                           R"({"productName":"a","version":"b","identifier":"c","description":"d","windows":{}})",
                           R"({"productName":"a","version":"b","identifier":"c","description":"d","windows":[{"label":"m"}]})"})
    EXPECT_THROW(parse_app_config(text), std::runtime_error) << text;
}

TEST(PageFiles, ExactCaseSensitivePathsOnly) {
  static const unsigned char html[] = "<html>";
  static const unsigned char model[] = "glb";
  // The lengths 6 and 3 leave out the terminating zero that the string literals add to the arrays.
  PageFiles files({{"/index.html", {html, 6}}, {"/models/village/types/toys/hero.glb", {model, 3}}});
  EXPECT_TRUE(files.find("/index.html"));
  EXPECT_TRUE(files.find("/models/village/types/toys/hero.glb"));
  // Lookup does no tidying of the path: no case folding, no added leading slash, no index page for
  // "/", no resolving of dot segments and no percent decoding.
  for (const char* missing : {"/models/village/types/toys/hero.GLB", "/Index.html", "index.html", "/", "",
                              "/index.html/", "/./index.html", "/models/../index.html", "/index.html%00"})
    EXPECT_FALSE(files.find(missing)) << missing;
}

TEST(PageFiles, ContentTypesByExtension) {
  struct Case { const char* path; const char* type; };
  // The extension is matched by case, so .PNG falls back to the generic type. In "/dir.v2/noext"
  // the dot belongs to the folder and must not be taken for an extension.
  for (auto c : {Case{"/index.html", "text/html; charset=utf-8"}, Case{"/assets/index.js", "text/javascript; charset=utf-8"},
                 Case{"/assets/index.css", "text/css; charset=utf-8"}, Case{"/models/a/b.glb", "model/gltf-binary"},
                 Case{"/icons/coin.svg", "image/svg+xml"}, Case{"/stores/x.jpg", "image/jpeg"},
                 Case{"/onboarding/preview.mp4", "video/mp4"}, Case{"/fonts/PlusJakartaSans.ttf", "font/ttf"},
                 Case{"/licences/phosphor-MIT.txt", "text/plain; charset=utf-8"}, Case{"/icons/app.png", "image/png"},
                 Case{"/file.PNG", "application/octet-stream"}, Case{"/noext", "application/octet-stream"},
                 Case{"/dir.v2/noext", "application/octet-stream"}})
    EXPECT_EQ(mime_type_for(c.path), c.type) << c.path;
}

TEST(PageFiles, PolicyMetaGoesIntoTheHead) {
  // The tag goes directly after the opening head tag, because a policy given in a meta element
  // does not cover content that comes before it.
  EXPECT_EQ(with_policy_meta("<!doctype html><html><head><title>x</title></head></html>", "default-src 'self'"),
            "<!doctype html><html><head><meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'\">"
            "<title>x</title></head></html>");
  // The head tag is found in any case and with attributes, and the policy text is escaped for use
  // inside a quoted attribute: a"<b becomes a&quot;&lt;b.
  EXPECT_EQ(with_policy_meta("<HEAD lang=\"en\">", "a\"<b"),
            "<HEAD lang=\"en\"><meta http-equiv=\"Content-Security-Policy\" content=\"a&quot;&lt;b\">");
  // <header> merely begins with the same letters as <head>. With no real head tag to follow, the
  // policy is put at the very front.
  EXPECT_EQ(with_policy_meta("<header>no head</header>", "p"),
            "<meta http-equiv=\"Content-Security-Policy\" content=\"p\"><header>no head</header>");
}

#ifdef VUDI_WEB_DIST
TEST(PageFiles, EveryBuiltFileIsEmbeddedWithItsBytes) {
  namespace fs = std::filesystem;
  const fs::path dist = VUDI_WEB_DIST;
  // A tree where the page has not been built is skipped rather than failed, as there is nothing to
  // compare with.
  if (!fs::exists(dist / "index.html")) GTEST_SKIP() << "the page was not built before the host";
  PageFiles files(packaged_page_files());
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++count;
    // The generic form uses forward slashes on every platform, matching the keys of the embedded
    // files.
    const std::string path = "/" + fs::relative(entry.path(), dist).generic_string();
    auto bytes = files.find(path);
    ASSERT_TRUE(bytes) << path;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), s.str()) << path;
  }
  // The loop shows that each file on disk is embedded; equal counts show that nothing beyond those
  // files is.
  EXPECT_EQ(files.size(), count);
}
#endif

TEST(TrayIcon, BlackOnTransparentAt36) {
  const auto rgba = vudi::tray_icon_rgba();
  // 36 by 36 pixels at 4 bytes each make 5184.
  ASSERT_EQ(rgba.size(), 5184u);
  std::size_t ink = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // Combining the three colour bytes with OR gives 0 only when all of them are 0, so even fully
    // transparent pixels must be black.
    EXPECT_EQ(rgba[i] | rgba[i + 1] | rgba[i + 2], 0);
    if (rgba[i + 3]) ++ink;
  }
  // The drawing must cover more than 200 but fewer than 648 of the 1296 pixels, which catches both
  // an empty icon and a filled square.
  EXPECT_GT(ink, 200u);
  EXPECT_LT(ink, 36u * 36u / 2);
  EXPECT_EQ(rgba[3], 0);  // the corners stay clear
  EXPECT_EQ(rgba[rgba.size() - 1], 0);
}

TEST(TrayIcon, PixmapsAreArgbInNetworkOrder) {
  // Alpha moves from last to first in each pixel: 1,2,3,4 becomes 4,1,2,3. The length of 8 is
  // given so the string does not depend on finding a terminator.
  EXPECT_EQ(rgba_to_network_argb({1, 2, 3, 4, 5, 6, 7, 8}), std::string("\x04\x01\x02\x03\x08\x05\x06\x07", 8));
}

TEST(PageScheme, AddressesToPaths) {
  struct Case { const char* address; std::optional<std::string> path; };
  // Query and fragment are cut off and %20 is decoded. An encoded slash, an encoded zero byte and
  // a broken or cut-short escape give no path at all, and so do another host, another scheme or an
  // address without a path.
  const Case cases[] = {
      {"vudi://localhost/index.html", "/index.html"},
      {"vudi://localhost/index.html?mini=1", "/index.html"},
      {"vudi://localhost/index.html#x", "/index.html"},
      {"vudi://localhost/", "/"},
      {"vudi://localhost/fonts/Plus%20Jakarta.ttf", "/fonts/Plus Jakarta.ttf"},
      {"vudi://localhost/a%2Fb", std::nullopt},
      {"vudi://localhost/a%00b", std::nullopt},
      {"vudi://localhost/a%zz", std::nullopt},
      {"vudi://localhost/a%2", std::nullopt},
      {"vudi://elsewhere/index.html", std::nullopt},
      {"https://localhost/index.html", std::nullopt},
      {"vudi://localhost", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(page_path_of(c.address), c.path) << c.address;
}

TEST(RoundedShape, CornersAreCutAndTheMiddleIsWhole) {
  // One inset per pixel row: how far the visible part of that row starts in from the edge.
  const auto insets = rounded_row_insets(380, 528, 12);
  ASSERT_EQ(insets.size(), 528u);
  EXPECT_GT(insets.front(), 6);
  EXPECT_LE(insets.front(), 12);
  EXPECT_EQ(insets.front(), insets.back());
  // Rows 12 to 515 lie between the rounded corners, 528 - 12 = 516 being the first row of the
  // bottom ones, so they keep their full width.
  for (std::size_t y = 12; y < 516; ++y) ASSERT_EQ(insets[y], 0) << y;
  for (std::size_t y = 1; y < 12; ++y) EXPECT_LE(insets[y], insets[y - 1]) << y;
  // A height of 4 leaves room for a radius of at most 2, half the shorter side, so asking for 12
  // must give the same rows as asking for 2.
  EXPECT_EQ(rounded_row_insets(10, 4, 12), rounded_row_insets(10, 4, 2));  // the radius fits the window
  EXPECT_TRUE(rounded_row_insets(0, 0, 12).empty());
}
