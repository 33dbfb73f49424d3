/*
 * Puts a status icon with a flat menu on the session bus through GLib's D-Bus calls.
 * StatusItem::create copies the config, exports the item and menu objects, asks for a bus name and
 * then watches for the desktop's watcher, registering with it each time it appears. Calls and
 * property reads for both objects come through one handler table, which tells them apart by
 * interface name and reaches the shared State through a raw pointer. Clicks go on to the caller's
 * handlers after the D-Bus reply has been sent. The destructor withdraws the registrations before
 * State is freed.
 */
#include "shell/status_item.hpp"

#include "core/callback_failure.hpp"

#include <gio/gio.h>
#include <unistd.h>

#include <fmt/format.h>

namespace vudi::shell {
namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";

// The order of the two interfaces matters: create exports index 0 at the item path and index 1 at
// the menu path. GDBus checks incoming arguments against these signatures before calling
// on_method, so a type changed here must change in its g_variant_get format strings too.
constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
    <signal name="ItemsPropertiesUpdated"><arg name="updatedProps" type="a(ia{sv})"/><arg name="removedProps" type="a(ias)"/></signal>
  </interface>
</node>)xml";

}  // namespace

// GLib holds a bare pointer to this object as user data, so it must keep its address and outlive
// the registrations. It has no lock: the callbacks run in the main context that was the thread
// default when create was called.
struct StatusItem::State {
  TrayConfig config;
  MenuHandler on_menu;
  IconHandler on_icon;
  HostHandler on_host;
  // The connection and the node are owned references, given back in the destructor.
  GDBusConnection* bus = nullptr;
  GDBusNodeInfo* node = nullptr;
  std::string bus_name;
  // Zero in any of these four ids means nothing was acquired, which lets the destructor undo a
  // create that stopped halfway.
  guint item_id = 0;
  guint menu_id = 0;
  guint name_id = 0;
  guint watch_id = 0;

  // Menu item ids on the bus: 0 is the root, items count from 1 in their order.
  const TrayMenuItem* item(int id) const {
    // With three items, ids 1 to 3 are valid and id 3 gives items[2]; 0, 4 and negative ids give
    // null. Callers must therefore treat the root separately.
    if (id < 1 || id > static_cast<int>(config.items.size())) return nullptr;
    return &config.items[static_cast<std::size_t>(id - 1)];
  }

  // Builds the full property dictionary of one menu entry as a floating value, which the caller
  // must hand to a container or sink. An unknown id gives an empty dictionary, not an error.
  GVariant* item_properties(int id) const {
    GVariantBuilder props;
    g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
    if (id == 0) {
      // This is what tells the host that the root has children to show.
      g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
    } else if (const auto* it = item(id)) {
      g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(it->text.c_str()));
      g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
      g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
    }
    return g_variant_builder_end(&props);
  }

  // Builds the (id, properties, children) tree that GetLayout answers with. A depth of 0 means the
  // entry alone, and a negative depth means no limit.
  GVariant* layout(int id, int depth) const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    // Only the root has children, so the recursion ends after one level. For layout(0, -1) each
    // item is built by layout(child, -2), whose id is not 0 and whose child list stays empty. The
    // depth is tested against 0 rather than for being positive, so that -1 still lists the items.
    if (id == 0 && depth != 0)
      for (int child = 1; child <= static_cast<int>(config.items.size()); ++child)
        g_variant_builder_add(&children, "v", layout(child, depth - 1));
    // Passing the builder's address ends it and moves its contents into the tuple, so it must not
    // be used or cleared afterwards.
    return g_variant_new("(i@a{sv}av)", id, item_properties(id), &children);
  }

  // Gives a list of one picture, or an empty list when the config has no pixels.
  GVariant* pixmaps() const {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(iiay)"));
    if (!config.rgba.empty()) {
      auto argb = rgba_to_network_argb(config.rgba);
      // The bytes are copied into the variant, so the local argb string may go out of scope. The
      // @ay below then takes over the floating reference.
      GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
      g_variant_builder_add(&list, "(ii@ay)", config.width, config.height, bytes);
    }
    return g_variant_builder_end(&list);
  }

  void register_with_watcher() {
    // The call is asynchronous and has no callback, so it doesn't block the main loop and its
    // outcome is not seen here. The 5000 is the timeout in milliseconds.
    g_dbus_connection_call(bus, kWatcherName, "/StatusNotifierWatcher", kWatcherName, "RegisterStatusNotifierItem",
                           g_variant_new("(s)", bus_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
                           nullptr, nullptr);
  }
};

namespace {

using State = StatusItem::State;

// Turns a D-Bus click into the shell's own event and passes it on if a handler was given.
void icon_event(State* s, MouseButton button, gint32 x, gint32 y) {
  TrayIconEvent event;
  event.kind = TrayIconEventKind::click;
  event.button = button;
  event.state = ButtonState::up;
  // Only a point is known, so the size is zero: a click at 640, 12 becomes a frame of 640, 12, 0,
  // 0.
  event.icon = Frame{static_cast<double>(x), static_cast<double>(y), 0, 0};
  if (s->on_icon) s->on_icon(event);
}

// Answers each call on either object exactly once. Sending a reply gives up the invocation, which
// owns params, so anything needed from params is read or copied before that.
void on_method(GDBusConnection*, const gchar*, const gchar*, const gchar* interface, const gchar* method,
               GVariant* params, GDBusMethodInvocation* invocation, gpointer data) {
  auto* s = static_cast<State*>(data);
  const std::string_view m(method);
  try {
    if (std::string_view(interface) == "org.kde.StatusNotifierItem") {
      gint32 x = 0, y = 0;
      // Scroll is left out because its arguments are an integer and a string, which "(ii)" would
      // not match.
      if (m == "Activate" || m == "SecondaryActivate" || m == "ContextMenu") g_variant_get(params, "(ii)", &x, &y);
      // The reply goes out before the handler runs, so a slow handler can't keep the desktop
      // waiting and an exception from it can't leave the call unanswered. ContextMenu and Scroll
      // get this empty reply and nothing more.
      g_dbus_method_invocation_return_value(invocation, nullptr);
      // A left click comes as Activate; the menu opens by the desktop's own request.
      if (m == "Activate") icon_event(s, MouseButton::left, x, y);
      else if (m == "SecondaryActivate") icon_event(s, MouseButton::middle, x, y);
      return;
    }
    if (m == "GetLayout") {
      gint32 parent = 0, depth = -1;
      // The null skips the list of property names, so the layout carries the full set for each
      // entry.
      g_variant_get(params, "(ii^as)", &parent, &depth, nullptr);
      if (parent != 0 && !s->item(parent)) {
        g_dbus_method_invocation_return_dbus_error(invocation, "com.canonical.dbusmenu.Error", "no such item");
        return;
      }
      // The revision stays at 1 because the menu is fixed once create has copied the config.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u@(ia{sv}av))", 1u, s->layout(parent, depth)));
    } else if (m == "GetGroupProperties") {
      GVariantIter* ids = nullptr;
      g_variant_get(params, "(ai^as)", &ids, nullptr);
      GVariantBuilder out;
      g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
      gint32 id = 0;
      // Unknown ids are passed over: with two items, a request for 0, 2 and 9 answers for 0 and 2
      // only.
      while (g_variant_iter_next(ids, "i", &id))
        if (id == 0 || s->item(id)) g_variant_builder_add(&out, "(i@a{sv})", id, s->item_properties(id));
      g_variant_iter_free(ids);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &out));
    } else if (m == "GetProperty") {
      gint32 id = 0;
      const gchar* name = nullptr;
      g_variant_get(params, "(i&s)", &id, &name);
      // An unknown id needs no check of its own, since its empty dictionary has no property to
      // find and ends in the error below.
      GVariant* props = s->item_properties(id);
      GVariant* value = g_variant_lookup_value(props, name, nullptr);
      // Sinking the floating dictionary and then dropping it frees it. The value found has its own
      // reference and outlives it.
      g_variant_unref(g_variant_ref_sink(props));
      if (!value) {
        g_dbus_method_invocation_return_dbus_error(invocation, "com.canonical.dbusmenu.Error", "no such property");
        return;
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
      // The reply took its own reference to the value, so the one from the lookup is dropped here.
      g_variant_unref(value);
    } else if (m == "Event") {
      gint32 id = 0;
      const gchar* event_id = nullptr;
      g_variant_get(params, "(i&svu)", &id, &event_id, nullptr, nullptr);
      // The text is copied because event_id points into params, which may be freed with the
      // invocation once the reply is sent.
      std::string event(event_id);
      g_dbus_method_invocation_return_value(invocation, nullptr);
      if (event == "clicked")
        if (const auto* it = s->item(id); it && s->on_menu) s->on_menu(it->id);
    } else if (m == "EventGroup") {
      GVariantIter* events = nullptr;
      g_variant_get(params, "(a(isvu))", &events);
      // Clicks are collected first and handed on after the reply. With two items, clicks on 1, 0
      // and 7 put 7 in the errors, pass over the root and call the handler once, for item 1.
      std::vector<std::string> clicked;
      GVariantBuilder errors;
      g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
      gint32 id = 0;
      const gchar* event_id = nullptr;
      GVariant* event_data = nullptr;
      guint32 stamp = 0;
      while (g_variant_iter_next(events, "(i&svu)", &id, &event_id, &event_data, &stamp)) {
        const auto* it = s->item(id);
        if (!it && id != 0) g_variant_builder_add(&errors, "i", id);
        else if (it && std::string_view(event_id) == "clicked") clicked.push_back(it->id);
        // Each step of the iterator gives a new reference to the event's data, which must be
        // dropped here or it would leak. The event_id is only borrowed.
        g_variant_unref(event_data);
      }
      g_variant_iter_free(events);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
      for (const auto& item_id : clicked)
        if (s->on_menu) s->on_menu(item_id);
    } else if (m == "AboutToShow") {
      // The menu never changes after create, so the host has no need to fetch the layout again
      // before showing it.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    } else if (m == "AboutToShowGroup") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                                                      g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
    } else {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", "unknown method");
    }
  } catch (...) {
    // Nothing may escape into GLib; the caller's reply was already sent or is dropped.
    report_callback_failure("the menu-bar icon's D-Bus method handler");
  }
}

// Gives a new value for GDBus to take over. A name that matches nothing, or an exception on the
// way, falls through to the error at the end, because a null result must come with error set.
GVariant* on_property(GDBusConnection*, const gchar*, const gchar*, const gchar* interface, const gchar* property,
                      GError** error, gpointer data) {
  auto* s = static_cast<State*>(data);
  const std::string_view p(property);
  try {
    if (std::string_view(interface) == "org.kde.StatusNotifierItem") {
      if (p == "Category") return g_variant_new_string("ApplicationStatus");
      if (p == "Id") return g_variant_new_string(s->config.id.c_str());
      if (p == "Title") return g_variant_new_string(s->config.tooltip.c_str());
      if (p == "Status") return g_variant_new_string("Active");
      if (p == "WindowId") return g_variant_new_int32(0);
      if (p == "IconName") return g_variant_new_string("");
      if (p == "IconPixmap") return s->pixmaps();
      // The four parts are icon name, pictures, title and description; only the title is filled,
      // from the tooltip.
      if (p == "ToolTip")
        return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                             s->config.tooltip.c_str(), "");
      if (p == "ItemIsMenu") return g_variant_new_boolean(s->config.menu_on_left_click);
      // This path leads the host from the item to its menu, so it must be the one the menu is
      // exported at.
      if (p == "Menu") return g_variant_new_object_path(kMenuPath);
    } else {
      if (p == "Version") return g_variant_new_uint32(3);
      if (p == "TextDirection") return g_variant_new_string("ltr");
      if (p == "Status") return g_variant_new_string("normal");
      if (p == "IconThemePath") return g_variant_new_strv(nullptr, 0);
    }
  } catch (...) {
    report_callback_failure("the menu-bar icon's D-Bus property handler");
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "unknown property");
  return nullptr;
}

// One table serves both objects. The setter is null because every declared property is read-only.
const GDBusInterfaceVTable kVTable = {on_method, on_property, nullptr, {nullptr}};

}  // namespace

// Moves alpha from last to first in each pixel: the bytes 10, 20, 30, 255 become 255, 10, 20, 30.
// Working byte by byte gives the same order on any machine.
std::string rgba_to_network_argb(const std::vector<std::uint8_t>& rgba) {
  std::string out(rgba.size(), '\0');
  // The bound stops at whole pixels. For 6 bytes only the first 4 are converted and the last 2
  // stay zero.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    out[i] = static_cast<char>(rgba[i + 3]);
    out[i + 1] = static_cast<char>(rgba[i]);
    out[i + 2] = static_cast<char>(rgba[i + 1]);
    out[i + 3] = static_cast<char>(rgba[i + 2]);
  }
  return out;
}

StatusItem::StatusItem(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The watch goes first so that no late watcher change starts a registration during teardown. The
// connection goes last, since unregistering the objects still needs it, and State is freed only
// after this body has run.
StatusItem::~StatusItem() {
  if (!state_) return;
  if (state_->watch_id) g_bus_unwatch_name(state_->watch_id);
  if (state_->name_id) g_bus_unown_name(state_->name_id);
  if (state_->item_id) g_dbus_connection_unregister_object(state_->bus, state_->item_id);
  if (state_->menu_id) g_dbus_connection_unregister_object(state_->bus, state_->menu_id);
  if (state_->node) g_dbus_node_info_unref(state_->node);
  if (state_->bus) g_object_unref(state_->bus);
}

Result<std::unique_ptr<StatusItem>> StatusItem::create(const TrayConfig& config, MenuHandler on_menu,
                                                       IconHandler on_icon, HostHandler on_host) {
  auto state = std::make_unique<State>();
  state->config = config;
  state->on_menu = std::move(on_menu);
  state->on_icon = std::move(on_icon);
  state->on_host = std::move(on_host);

  GError* error = nullptr;
  state->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!state->bus) {
    // The text is built before the error is cleared because the message belongs to the error.
    std::string why = fmt::format("the menu-bar icon needs the session bus: {}", error ? error->message : "unknown");
    g_clear_error(&error);
    return fail(why);
  }
  state->node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
  if (!state->node) {
    std::string why = fmt::format("the menu-bar icon could not be described: {}", error ? error->message : "unknown");
    g_clear_error(&error);
    return fail(why);
  }
  // Moving the unique_ptr into the StatusItem later doesn't move the State itself, so this pointer
  // stays good for the callbacks.
  State* raw = state.get();
  state->item_id = g_dbus_connection_register_object(state->bus, kItemPath, state->node->interfaces[0], &kVTable, raw,
                                                     nullptr, &error);
  // The menu is tried only when the item succeeded, because GLib needs an empty error going into
  // each call. An id of 0 means the export failed.
  if (state->item_id)
    state->menu_id = g_dbus_connection_register_object(state->bus, kMenuPath, state->node->interfaces[1], &kVTable,
                                                       raw, nullptr, &error);
  if (!state->item_id || !state->menu_id) {
    std::string why = fmt::format("the menu-bar icon could not be exported: {}", error ? error->message : "unknown");
    g_clear_error(&error);
    // The item's destructor takes back what was exported.
    std::unique_ptr<StatusItem> partial(new StatusItem(std::move(state)));
    return fail(why);
  }
  // For process 4242 this gives org.kde.StatusNotifierItem-4242-1. It must be set before the watch
  // starts, because register_with_watcher sends it.
  state->bus_name = fmt::format("org.kde.StatusNotifierItem-{}-1", static_cast<long>(::getpid()));
  state->name_id = g_bus_own_name_on_connection(state->bus, state->bus_name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                                nullptr, nullptr, nullptr, nullptr);
  // Register now and whenever a watcher (the desktop's panel) appears later; GLib also
  // tells at once when there is none.
  state->watch_id = g_bus_watch_name_on_connection(
      state->bus, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
        // GLib takes a plain C function here, so the lambda captures nothing and gets State
        // through data.
        auto* s = static_cast<State*>(data);
        s->register_with_watcher();
        // An exception must not unwind through GLib's C frames, so it is caught and reported here.
        try {
          if (s->on_host) s->on_host(true);
        } catch (...) {
          report_callback_failure("the menu-bar icon's host handler");
        }
      },
      [](GDBusConnection*, const gchar*, gpointer data) {
        auto* s = static_cast<State*>(data);
        try {
          if (s->on_host) s->on_host(false);
        } catch (...) {
          report_callback_failure("the menu-bar icon's host handler");
        }
      },
      raw, nullptr);
  return std::unique_ptr<StatusItem>(new StatusItem(std::move(state)));
}

}  // namespace vudi::shell
