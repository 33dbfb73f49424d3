/*
 * Sends notifications over D-Bus without blocking and lets each be withdrawn, even before the
 * daemon has given its number. The send returns an object at once, and the Notify answer later
 * stores the number in it. Withdrawal and answer may come in either order; whichever comes second
 * sends the close call.
 */
#include "shell/desktop_notification.hpp"

namespace vudi::shell {

GVariant* notify_call_arguments(const DesktopNotification& n) {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(n.desktop_entry.c_str()));
  // The 0 means that no earlier notification is replaced, and -1 leaves the display time to the
  // daemon. g_variant_new consumes both builders, so they are not cleared here.
  return g_variant_new("(susssasa{sv}i)", n.app_name.c_str(), 0u, "", n.title.c_str(), n.body.c_str(), &actions,
                       &hints, -1);
}

namespace {

// Holds its own reference on the bus for as long as it lives. An id_ of 0 means there is nothing
// to close: if withdraw comes first it only sets the flag, and numbered(7) then closes 7 at once.
class SentOnBus final : public SentNotification {
 public:
  explicit SentOnBus(GDBusConnection* bus) : bus_(G_DBUS_CONNECTION(g_object_ref(bus))) {}
  ~SentOnBus() override { g_object_unref(bus_); }

  void numbered(guint32 id) {
    id_ = id;
    if (withdrawn_) close();
  }
  void withdraw() override {
    withdrawn_ = true;
    if (id_) close();
  }

 private:
  void close() {
    g_dbus_connection_call(bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                           "org.freedesktop.Notifications", "CloseNotification", g_variant_new("(u)", id_), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    // Forgetting the number makes a second withdraw send nothing.
    id_ = 0;
  }

  GDBusConnection* bus_;
  guint32 id_ = 0;
  bool withdrawn_ = false;
};

}  // namespace

std::shared_ptr<SentNotification> send_desktop_notification(GDBusConnection* bus,
                                                            const DesktopNotification& notification) {
  // Without a bus the caller gets a null pointer and must test for it.
  if (!bus) return nullptr;
  auto sent = std::make_shared<SentOnBus>(bus);
  // The answer (the daemon's number for it) may come after the page has withdrawn it.
  g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify", notify_call_arguments(notification),
                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                         +[](GObject* source, GAsyncResult* result, gpointer data) {
                           // The heap-allocated shared_ptr made below keeps the object alive until
                           // the answer comes, even if the caller has dropped its own. Taking it
                           // into a unique_ptr frees it on each way out.
                           std::unique_ptr<std::shared_ptr<SentOnBus>> sent(static_cast<std::shared_ptr<SentOnBus>*>(data));
                           GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                           // The call failed, so the number stays 0 and a later withdraw sends
                           // nothing.
                           if (!reply) return;
                           guint32 id = 0;
                           g_variant_get(reply, "(u)", &id);
                           g_variant_unref(reply);
                           if (id) (*sent)->numbered(id);
                         },
                         new std::shared_ptr<SentOnBus>(sent));
  return sent;
}

}  // namespace vudi::shell
