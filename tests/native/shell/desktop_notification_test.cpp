#include "shell/desktop_notification.hpp"

#include <gtest/gtest.h>

using namespace vudi::shell;

// The daemon's Notify call as the freedesktop notifications interface lays it out, with
// the page's text passed on as it is (no markup added or taken away).
TEST(DesktopNotification, NotifyArgumentsCarryTheTextAndTheDesktopEntry) {
  GVariant* args = g_variant_ref_sink(
      notify_call_arguments({"Pellax Vudi", "io.brenvoll.kelvane", "A shopper came in", "Oak Chair | Bramble & Button"}));
  EXPECT_STREQ(g_variant_get_type_string(args), "(susssasa{sv}i)");
  gchar* text = g_variant_print(args, FALSE);
  EXPECT_STREQ(text,
               "('Pellax Vudi', 0, '', 'A shopper came in', 'Oak Chair | Bramble & Button', [], "
               "{'desktop-entry': <'io.brenvoll.kelvane'>}, -1)");
  g_free(text);
  g_variant_unref(args);
}
