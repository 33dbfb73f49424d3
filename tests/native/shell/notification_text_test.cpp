// The page's notification texts as the desktop's daemon gets them: markup characters of
// outside text written as entities, everything else as it was.
#include "shell/notification_text.hpp"

#include <gtest/gtest.h>

namespace vudi::shell {
namespace {

TEST(NotificationText, WritesMarkupCharactersAsEntities) {
  const struct {
    const char* what;
    const char* text;
    const char* sent;
  } cases[] = {
      {"a product title with a link, bold text and a bare ampersand",
       "<a href=\"https://x.test/\">W</a> & <b> · Bramble & Button",
       "&lt;a href=\"https://x.test/\"&gt;W&lt;/a&gt; &amp; &lt;b&gt; · Bramble &amp; Button"},
      {"an entity already written out is shown as written", "Tom &amp; Jerry", "Tom &amp;amp; Jerry"},
      {"plain text, quotes and other scripts stay as they are", "A shopper's \"Kettle\" · Café ⁨سوق⁩",
       "A shopper's \"Kettle\" · Café ⁨سوق⁩"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_markup_text(c.text), c.sent) << c.what;
}

}  // namespace
}  // namespace vudi::shell
