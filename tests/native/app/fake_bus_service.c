/* A stand-in for a desktop service on the test's session bus, writing one line to a file
 * for every call the application makes to it:
 *   fake_bus_service watcher <file>        org.kde.StatusNotifierWatcher (a panel that shows
 *                                           status items): "register <service>"
 *   fake_bus_service notifications <file>  org.freedesktop.Notifications (a notification
 *                                           daemon): "notify <summary> | <body>"; it answers
 *                                           GetCapabilities only after 3 s, as a daemon on a
 *                                           busy desktop may, and everything else at once.
 *                                           Like the desktops' daemons it reads summary and
 *                                           body as markup, and writes what it shows: the
 *                                           text, with " [link]" or " [bold]" after each
 *                                           stretch so marked; "notify-invalid <summary> |
 *                                           <body>" when either is not valid markup
 * It writes "ready" once it owns its name, and runs until it is killed.
 */
#include <gio/gio.h>
#include <stdio.h>
#include <string.h>

/* Opened by main before anything reaches the bus, so the handlers can write to it without checking
   for NULL. */
static FILE* out;

/* What a markup-reading daemon shows of one text: its characters, and a note after each
 * stretch inside a link or bold tag. NULL when the text is not valid markup. */
static void markup_end(GMarkupParseContext* context, const gchar* element, gpointer data, GError** error) {
  (void)context, (void)error;
  /* The parser calls this at the closing tag, after the text inside it, so the note lands behind
     its stretch: "<b>hi</b> you" becomes "hi [bold] you". Other elements add no note, but their
     text is still kept. */
  if (strcmp(element, "a") == 0) g_string_append((GString*)data, " [link]");
  if (strcmp(element, "b") == 0) g_string_append((GString*)data, " [bold]");
}

static void markup_text(GMarkupParseContext* context, const gchar* text, gsize length, gpointer data, GError** error) {
  (void)context, (void)error;
  /* GMarkup hands over the text with entities already resolved, so "&amp;" arrives as "&", and
     without promising a terminating zero, which is why the length is used. */
  g_string_append_len((GString*)data, text, (gssize)length);
}

/* Returns a new string that the caller frees, or NULL when the text does not parse. */
static gchar* read_markup(const gchar* text) {
  static const GMarkupParser parser = {NULL, markup_end, markup_text, NULL, NULL};
  GString* shown = g_string_new(NULL);
  GMarkupParseContext* context = g_markup_parse_context_new(&parser, 0, shown, NULL);
  /* GMarkup wants a document with one root element and refuses bare characters outside it. The
     wrapper lets plain text such as "hello" parse; it adds nothing to the result, as markup_end
     has no note for it. */
  gchar* wrapped = g_strdup_printf("<markup>%s</markup>", text);
  /* The second call finds input that stops midway: an unclosed "<!-- a" swallows the closing
     wrapper tag and is only reported at the end. It is skipped after a failed parse, when the
     context must not be used further. */
  const gboolean ok = g_markup_parse_context_parse(context, wrapped, -1, NULL) &&
                      g_markup_parse_context_end_parse(context, NULL);
  g_free(wrapped);
  g_markup_parse_context_free(context);
  /* With TRUE, g_string_free releases the characters as well and returns NULL; with FALSE it hands
     them to the caller. */
  return g_string_free(shown, !ok);
}

static const char* watcher_xml =
    "<node><interface name='org.kde.StatusNotifierWatcher'>"
    "<method name='RegisterStatusNotifierItem'><arg name='service' type='s' direction='in'/></method>"
    "<method name='RegisterStatusNotifierHost'><arg name='service' type='s' direction='in'/></method>"
    "<property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
    "<property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
    "<property name='ProtocolVersion' type='i' access='read'/>"
    "<signal name='StatusNotifierItemRegistered'><arg type='s'/></signal>"
    "</interface></node>";

/* GDBus checks a call's arguments against this description before on_call runs, so the argument
   types of Notify must stay in step with the format string that unpacks them there. */
static const char* notifications_xml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'>"
    "<arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

static void note(const char* line) {
  fprintf(out, "%s\n", line);
  /* The process ends by being killed, which would lose buffered output, and a test watching the
     file needs each line as it happens. */
  fflush(out);
}

/* Timer callback for the delayed reply. Answering consumes the invocation, so the timer must not
   fire again; G_SOURCE_REMOVE makes it run once. */
static gboolean answer_capabilities(gpointer data) {
  GDBusMethodInvocation* call = data;
  const gchar* caps[] = {"body", "body-markup", "body-hyperlinks", NULL};
  g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
  return G_SOURCE_REMOVE;
}

/* Serves both interfaces, choosing by method name alone. Each path has to answer its invocation
   exactly once, here or later from the timer, or the caller would wait until its own timeout. */
static void on_call(GDBusConnection* bus, const gchar* sender, const gchar* path, const gchar* iface,
                    const gchar* method, GVariant* params, GDBusMethodInvocation* call, gpointer data) {
  (void)sender;
  (void)data;
  if (strcmp(method, "RegisterStatusNotifierItem") == 0) {
    const gchar* service = NULL;
    /* The "&s" format borrows the string from params, so service is not freed. */
    g_variant_get(params, "(&s)", &service);
    gchar* line = g_strdup_printf("register %s", service);
    note(line);
    g_free(line);
    /* The line and the signal both go out before the reply, so a caller that has its answer can
       already find its registration in the file. */
    g_dbus_connection_emit_signal(bus, NULL, path, iface, "StatusNotifierItemRegistered",
                                  g_variant_new("(s)", service), NULL);
    g_dbus_method_invocation_return_value(call, NULL);
  } else if (strcmp(method, "RegisterStatusNotifierHost") == 0 || strcmp(method, "CloseNotification") == 0) {
    g_dbus_method_invocation_return_value(call, NULL);
  } else if (strcmp(method, "Notify") == 0) {
    /* Incremented before use, so the first id is 1; the notification protocol does not allow 0 as
       an id. */
    static guint32 next_id = 0;
    const gchar *summary = NULL, *body = NULL;
    /* The NULLs skip values that are not wanted: of the eight arguments only the fourth and fifth,
       summary and body, are read, both borrowed from params. */
    g_variant_get(params, "(&su&s&s&s^a&s@a{sv}i)", NULL, NULL, NULL, &summary, &body, NULL, NULL, NULL);
    gchar* summary_shown = read_markup(summary);
    gchar* body_shown = read_markup(body);
    /* One bad text spoils the pair, and both are then written raw: summary "Hi" with body "a < b"
       gives "notify-invalid Hi | a < b". */
    gchar* line = summary_shown && body_shown ? g_strdup_printf("notify %s | %s", summary_shown, body_shown)
                                              : g_strdup_printf("notify-invalid %s | %s", summary, body);
    g_free(summary_shown);
    g_free(body_shown);
    note(line);
    g_free(line);
    g_dbus_method_invocation_return_value(call, g_variant_new("(u)", ++next_id));
  } else if (strcmp(method, "GetCapabilities") == 0) {
    note("capabilities asked");
    /* A timer instead of a sleep keeps the main loop running, so a Notify that arrives during the
       3 seconds is answered at once. The unanswered invocation passes to answer_capabilities. */
    g_timeout_add_seconds(3, answer_capabilities, call);
  } else if (strcmp(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
  } else {
    g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownMethod", method);
  }
}

static GVariant* on_property(GDBusConnection* bus, const gchar* sender, const gchar* path, const gchar* iface,
                             const gchar* name, GError** error, gpointer data) {
  (void)bus, (void)sender, (void)path, (void)iface, (void)data;
  /* Registrations are not remembered, so this list stays empty even after
     RegisterStatusNotifierItem. */
  if (strcmp(name, "RegisteredStatusNotifierItems") == 0) return g_variant_new_strv(NULL, 0);
  if (strcmp(name, "IsStatusNotifierHostRegistered") == 0) return g_variant_new_boolean(TRUE);
  if (strcmp(name, "ProtocolVersion") == 0) return g_variant_new_int32(0);
  /* GDBus requires the error to be set whenever a property getter returns NULL. */
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "unknown property");
  return NULL;
}

static const GDBusInterfaceVTable vtable = {on_call, on_property, NULL, {NULL}};

static void on_acquired(GDBusConnection* bus, const gchar* name, gpointer data) {
  (void)bus, (void)name, (void)data;
  note("ready");
}

/* Also runs when the name is already taken at start. Quitting the loop lets main return 1 instead
   of waiting for calls that go to another owner. */
static void on_lost(GDBusConnection* bus, const gchar* name, gpointer data) {
  (void)bus, (void)data;
  fprintf(stderr, "fake_bus_service: could not own %s\n", name);
  g_main_loop_quit((GMainLoop*)data);
}

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[1], "watcher") != 0 && strcmp(argv[1], "notifications") != 0)) {
    fprintf(stderr, "usage: fake_bus_service watcher|notifications <file>\n");
    return 2;
  }
  const int watcher = strcmp(argv[1], "watcher") == 0;
  /* Append mode keeps lines that an earlier run left in the same file. */
  out = fopen(argv[2], "a");
  if (!out) return 2;
  GError* error = NULL;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
  if (!bus) {
    fprintf(stderr, "fake_bus_service: no session bus: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(watcher ? watcher_xml : notifications_xml, &error);
  if (!node) return 1;
  const char* path = watcher ? "/StatusNotifierWatcher" : "/org/freedesktop/Notifications";
  const char* name = watcher ? "org.kde.StatusNotifierWatcher" : "org.freedesktop.Notifications";
  /* The object is registered before the name is requested, so by the time "ready" is written calls
     can be served. Each description holds a single interface, hence index 0. */
  if (!g_dbus_connection_register_object(bus, path, node->interfaces[0], &vtable, NULL, NULL, &error)) return 1;
  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  g_bus_own_name_on_connection(bus, name, G_BUS_NAME_OWNER_FLAGS_NONE, on_acquired, on_lost, loop, NULL);
  g_main_loop_run(loop);
  /* Reached only after on_lost has quit the loop, so the exit code reports failure. */
  return 1;
}
