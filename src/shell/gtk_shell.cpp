// The Linux desktop backend of the platform layer: GtkApplication, GTK windows holding
// WebKitGTK web views, the page served from memory on the vudi:// scheme, the script
// bridge, the status item and the run events.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libnotify/notify.h>
#include <webkit2/webkit2.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "core/callback_failure.hpp"
#include "core/lifecycle_log.hpp"
#include "shell/bridge_script.hpp"
#include "shell/desktop_notification.hpp"
#include "shell/instance_lock.hpp"
#include "shell/window_min_size.hpp"
#include "shell/launch_args.hpp"
#include "shell/notification_text.hpp"
#include "shell/main_loop.hpp"
#include "shell/page_files.hpp"
#include "shell/page_scheme.hpp"
#include "shell/rounded_shape.hpp"
#include "shell/shell_base.hpp"
#include "shell/software_rendering.hpp"
#include "shell/status_item.hpp"
#include "shell/time_pace_script.hpp"
#include "shell/web_process_recovery.hpp"

namespace vudi::shell {
namespace {

// The same constant builds each window's address, names the origin in the notification permissions
// and is the prefix decide_policy tests, so the three agree on what counts as the packaged page.
constexpr std::string_view kOrigin = kPageOrigin;

// Signal handlers keep raw pointers to these records, so a record must stay at one address for as
// long as its window lives. It is held by unique_ptr in windows_ and erased when the window's
// "destroy" signal arrives.
struct WindowRec {
  std::string label;
  GtkWindow* window = nullptr;
  // Borrowed, like the window: the GTK container owns the view. show_page_error takes a reference
  // of its own before it removes the view from there.
  WebKitWebView* view = nullptr;
  std::string address;  // the page it was made with
  // True when the label is listed in the configured permissions. Without it neither the bridge
  // script nor its message handler is installed, and bridged_windows leaves the window out.
  bool bridge = false;
  bool visible_at_start = false;
  bool load_waiting = false;  // a hidden window's page, loaded once the first page is up
  WebProcessRecovery recovery;
  Size min_size;          // as configured (logical pixels); 0 where none is asked
  Size applied_min_size;  // as last given to the window
};

// The message a window's page posts from the script injected at document start: the
// reloaded page got as far as running scripts.
constexpr const char* kPageStartedHandlerName = "vudiPageStarted";
// Each link of the chain is tested first, so a page without the handler skips the call instead of
// throwing. The handler's name is written out in the text and must stay equal to
// kPageStartedHandlerName.
constexpr const char* kPageStartedScript =
    "window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vudiPageStarted && "
    "window.webkit.messageHandlers.vudiPageStarted.postMessage('');";

class GtkShell;

// The data of a signal handler that needs both the shell and the window, used for window and web
// view signals as well as for the bridge. Both pointers are borrowed.
struct BridgeCall {
  GtkShell* shell;
  WindowRec* window;
};

// Every connection needs a pair of its own: connect_call hands it over and free_call deletes it
// with the connection, so one pair shared by two connections would be deleted twice.
BridgeCall* new_call(GtkShell* shell, WindowRec* window) {
  BridgeCall* call = new BridgeCall;
  call->shell = shell;
  call->window = window;
  return call;
}

// GLib calls this when the closure is dropped, which happens on a disconnect or when the instance
// is finalised. It frees the pair, not the shell or the window it points to.
void free_call(gpointer data, GClosure*) { delete static_cast<BridgeCall*>(data); }

// Connects a handler whose data is a BridgeCall owned by the connection.
void connect_call(gpointer instance, const char* signal, GCallback handler, BridgeCall* call) {
  g_signal_connect_data(instance, signal, handler, call, free_call, static_cast<GConnectFlags>(0));
}

// The page's pending reply to one bridge message, with the script context it answers in.
// Released on the main thread only (the shell base sees to that).
class PageReply {
 public:
  // Both objects are referenced here because the answer may be given after the signal handler that
  // brought them has returned, when WebKit's own references may be gone.
  PageReply(JSCValue* value, WebKitScriptMessageReply* reply)
      : context_(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))), reply_(webkit_script_message_reply_ref(reply)) {}
  ~PageReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  // A copy would release the same two references a second time. Code that has to share a reply
  // holds it through a shared_ptr, as on_bridge_message does.
  PageReply(const PageReply&) = delete;
  PageReply& operator=(const PageReply&) = delete;

  // The string value is created in the page's own script context, and our reference to it is
  // dropped once it has been passed on as the reply.
  void give(const std::string& text) {
    JSCValue* result = jsc_value_new_string(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, result);
    g_object_unref(result);
  }

 private:
  JSCContext* context_;
  WebKitScriptMessageReply* reply_;
};

// A free function because its result is an argument of the base class constructor, which runs
// before GtkShell's own members exist. The labels are those of all configured windows, including
// those without the bridge.
BridgeRules bridge_rules_of(const AppConfig& config) {
  BridgeRules rules;
  rules.page_may_emit = config.permissions.page_may_emit;
  for (const auto& w : config.windows) rules.window_labels.push_back(w.label);
  rules.window_dragging = config.permissions.window_dragging;
  return rules;
}

// Decides from the environment without connecting. A non-empty address variable is enough;
// otherwise the usual socket must exist, so XDG_RUNTIME_DIR=/run/user/1000 makes it look for
// /run/user/1000/bus. With neither variable set the answer is no.
bool session_bus_reachable() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::string socket = std::string(runtime) + "/bus";
  return g_file_test(socket.c_str(), G_FILE_TEST_EXISTS);
}

// Runs the application from run() to its return. GtkApplication's "startup" builds the web context
// and the windows, calls the setup hook and then shows what is to be visible; "command-line"
// reports launches, and "shutdown" sends the last run event. In between, window signals travel
// through BridgeCall pairs to the host's hooks, and the host acts on windows by label through the
// Shell methods, which look the record up in windows_ and do nothing, or return no value, for a
// label that is not there. Work from other threads comes in through post_to_main_loop.
class GtkShell final : public ShellBase {
 public:
  GtkShell(const AppConfig& config, ShellHooks hooks)
      : ShellBase(bridge_rules_of(config), post_to_main_loop),
        config_(config),
        hooks_(std::move(hooks)),
        server_{PageFiles(packaged_page_files()), config.csp} {}

  // Nothing that another thread may still hold reaches the GTK half once it is torn down.
  ~GtkShell() override { retire(); }

  // The order matters: the environment is settled before GTK and any web process start, the
  // single-instance question before the signals are connected, and the loop runs last. Returns a
  // failure when the display, the application object or setup failed, and otherwise an exit code.
  Result<int> run(int argc, char** argv) {
    const bool with_bus = session_bus_reachable();
    // Without a session bus, GLib and the web processes would each start one of their
    // own that outlives us; an address that leads nowhere makes them fail fast instead.
    if (!with_bus) g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pellax-vudi-no-session-bus", TRUE);
    // Before any web process starts, which takes its environment from ours.
    const EnvironmentReader env = [](const char* name) { return g_getenv(name); };
    // The last argument, FALSE, keeps a variable that is already set, so a value from the user's
    // environment wins over ours.
    for (const auto& [name, value] : web_process_environment(renders_in_software(render_node_opens(), env), env))
      g_setenv(name.c_str(), value.c_str(), FALSE);
    // The program name names the window class (matched by the desktop entry).
    g_set_prgname(config_.identifier.c_str());
    // The checking form returns FALSE when there is no display, where gtk_init would end the
    // process. The caller gets a failure it can report.
    if (!gtk_init_check(&argc, &argv)) return fail("the display could not be opened");
    // With this flag a later launch sends its arguments over the bus to the process already
    // running, where they arrive as a "command-line" signal.
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_COMMAND_LINE);
    // Without a bus GLib would start one of its own that outlives us; the lock file
    // guards instead.
    if (!with_bus) flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_NON_UNIQUE);
    // Remembered rather than asked again: without a bus the address variable has just been set to
    // a dead path, and session_bus_reachable() would now take that non-empty value for a bus.
    bus_at_start_ = with_bus;
    app_ = gtk_application_new(config_.identifier.c_str(), flags);
    if (!app_) return fail("the application object could not be made");
    // With a bus, the application's name on it already keeps launches to one process. The lock is
    // for the case without one, and if no lock file can be named the launch goes on unguarded.
    const auto lock = with_bus ? std::nullopt : instance_lock_file(config_.identifier);
    // A second launch without a bus cannot hand its arguments over, so it says so on stderr and
    // ends with 0, as a normal outcome rather than a failure.
    if (lock && !take_instance_lock(*lock)) {
      std::fputs("Pellax Vudi is already running\n", stderr);
      g_object_unref(app_);
      return 0;
    }
    g_signal_connect(app_, "startup", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->on_startup();
                     }), this);
    // The number returned here becomes the exit status of the process that made the launch, which
    // may be a different process from this one.
    g_signal_connect(app_, "command-line", G_CALLBACK(+[](GApplication*, GApplicationCommandLine* line, gpointer self) {
                       return static_cast<GtkShell*>(self)->on_command_line(line);
                     }), this);
    // Since launches come in as "command-line", this signal stands for an activation that arrives
    // another way, such as a request over the bus.
    g_signal_connect(app_, "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->run_event(ReopenEvent{});
                     }), this);
    g_signal_connect(app_, "shutdown", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->on_shutdown();
                     }), this);
    // Blocks until g_application_quit. In a second launch with a bus it forwards the arguments to
    // the running process and returns that process's answer, without "startup" ever being emitted
    // here.
    int status = g_application_run(G_APPLICATION(app_), argc, argv);
    // From here on a worker that finishes late finds the handle cut loose.
    retire();
    tray_.reset();
    g_object_unref(app_);
    // A failed setup comes first, because started_ is already true by then and exit_code_ would
    // still say 0.
    if (startup_failure_) return fail(*startup_failure_);
    // started_ is set in the process that got "startup", whose result is the code asked for at
    // exit. A launch that was only forwarded has no such code and passes on the status GLib
    // returned.
    return started_ ? exit_code_ : status;
  }

  // --- Shell ---------------------------------------------------------------------

  bool window_exists(std::string_view label) override { return find(label) != nullptr; }

  // A page still waiting for the first window is loaded at this point, so a window asked for early
  // does not come up empty.
  void show(std::string_view label) override {
    auto* w = find(label);
    if (!w) return;
    load_waiting_page(*w);
    gtk_widget_show(GTK_WIDGET(w->window));
  }
  void hide(std::string_view label) override {
    if (auto* w = find(label)) gtk_widget_hide(GTK_WIDGET(w->window));
  }
  void unminimise(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_deiconify(w->window);
  }
  // No input event is at hand to take a timestamp from, so GDK_CURRENT_TIME stands in for one. The
  // window manager may then decide for itself whether to hand over the focus.
  void focus(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_present_with_time(w->window, GDK_CURRENT_TIME);
  }
  void maximise(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_maximize(w->window);
  }
  // No value means an unknown label, which is different from false for a window that exists but is
  // hidden.
  std::optional<bool> is_visible(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    return gtk_widget_get_visible(GTK_WIDGET(w->window)) != FALSE;
  }
  // The size in physical pixels, as GTK's logical size times the scale factor. A visible 800x600
  // window with 2 pixels of frame at the sides and bottom and 30 on top has extents of 804x632,
  // which at scale 2 gives 1608x1264.
  std::optional<Size> outer_size(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(w->window));
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
    if (gdk && gdk_window_is_visible(gdk)) {
      GdkRectangle r;
      gdk_window_get_frame_extents(gdk, &r);
      return Size{r.width * scale, r.height * scale};
    }
    // A window that is not on screen has no frame yet, so this is the size of its content area
    // alone.
    int width = 0, height = 0;
    gtk_window_get_size(w->window, &width, &height);
    return Size{width * scale, height * scale};
  }
  std::optional<double> scale_factor(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(w->window)));
  }
  std::optional<Monitor> current_monitor(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    // The GdkWindow exists once the widget is realised. make_window sees to that early, so the
    // monitor can be asked for before the window is first shown.
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
    if (!gdk) return std::nullopt;
    GdkMonitor* m = gdk_display_get_monitor_at_window(gdk_display_get_default(), gdk);
    if (!m) return std::nullopt;
    return monitor_of(m);
  }
  // A desktop need not name a primary monitor, and some report none at all, so callers must be
  // ready for no value.
  std::optional<Monitor> primary_monitor() override {
    GdkMonitor* m = gdk_display_get_primary_monitor(gdk_display_get_default());
    if (!m) return std::nullopt;
    return monitor_of(m);
  }
  // Without a display there is no value; with a display that has no monitors the list is empty.
  std::optional<std::vector<Monitor>> monitors() override {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return std::nullopt;
    std::vector<Monitor> out;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
      if (GdkMonitor* m = gdk_display_get_monitor(display, i)) out.push_back(monitor_of(m));
    return out;
  }
  // GDK reports logical coordinates, which are multiplied by the scale of the monitor under the
  // pointer: 500,300 on a monitor of scale 2 becomes 1000,600. If no monitor is found the scale
  // counts as 1.
  std::optional<Point> cursor_position() override {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return std::nullopt;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkMonitor* m = gdk_display_get_monitor_at_point(display, x, y);
    const double scale = m ? gdk_monitor_get_scale_factor(m) : 1;
    return Point{x * scale, y * scale};
  }
  // Takes logical pixels, unlike the size, monitor and cursor queries, which answer in physical
  // ones. Fractions are rounded to the nearest whole pixel, so 10.5 becomes 11.
  void move_to(std::string_view label, Point logical) override {
    if (auto* w = find(label))
      gtk_window_move(w->window, static_cast<int>(std::lround(logical.x)), static_cast<int>(std::lround(logical.y)));
  }
  // No value stands for an unknown window and also for a view that has not been given a page yet,
  // such as one still waiting for the first window.
  std::optional<std::string> current_url(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    const char* uri = webkit_web_view_get_uri(w->view);
    if (!uri) return std::nullopt;
    return std::string(uri);
  }
  void navigate(std::string_view label, const std::string& url) override {
    auto* w = find(label);
    if (!w) return;
    // Without this a later load_waiting_pages would replace the new page with the window's
    // original address, and deliver_event would go on dropping its events.
    w->load_waiting = false;
    webkit_web_view_load_uri(w->view, url.c_str());
  }
  void apply_rounded_look(std::string_view label, double radius) override {
    auto* w = find(label);
    if (!w) return;
    GtkWidget* widget = GTK_WIDGET(w->window);
    GdkWindow* gdk = gtk_widget_get_window(widget);
    // A window that is not realised has no shape to set, so the call has no effect and is not
    // remembered for later.
    if (!gdk) return;
    // With a compositor the transparent window lets the page's own rounded card show;
    // without one, the corners are cut out of the window's shape.
    if (gdk_screen_is_composited(gtk_widget_get_screen(widget))) {
      // A null region removes a shape set earlier, when there was no compositor; the old cut would
      // otherwise stay on the window.
      gdk_window_shape_combine_region(gdk, nullptr, 0, 0);
      return;
    }
    int width = gtk_widget_get_allocated_width(widget);
    int height = gtk_widget_get_allocated_height(widget);
    // Before GTK has laid the window out there may be no allocation to go by, so the size the
    // window is set to have is used instead.
    if (width <= 0 || height <= 0) gtk_window_get_size(w->window, &width, &height);
    cairo_region_t* region = cairo_region_create();
    // One inset for each pixel row, read by row number below, so the result has to hold at least
    // height entries.
    const auto insets = rounded_row_insets(width, height, radius);
    for (int y = 0; y < height; ++y) {
      const int inset = insets[static_cast<std::size_t>(y)];
      // The row loses its inset on both sides: at width 300 and inset 4 it starts at x 4 and is
      // 292 wide. A row with nothing left is skipped, since a region cannot take a negative width.
      cairo_rectangle_int_t row{inset, y, width - 2 * inset, 1};
      if (row.width > 0) cairo_region_union_rectangle(region, &row);
    }
    // GDK does not take the region over, so it is destroyed here after the call.
    gdk_window_shape_combine_region(gdk, region, 0, 0);
    cairo_region_destroy(region);
  }

  // Gives up the application's bus name while this process is still running, so that a new launch
  // becomes an instance of its own instead of being forwarded here.
  void release_single_instance() override {
    if (!app_ || !bus_at_start_) return;  // the lock file is closed on exec by itself
    GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_));
    if (!bus) return;
    // The call is synchronous so that the bus has answered before we return. It blocks the caller
    // for up to 2000 milliseconds; an error or a timeout gives a null reply and is passed over.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", config_.identifier.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }

  // The work is posted to the main loop, so the caller returns before the event is sent or the
  // loop is told to quit.
  void request_exit(int code) override {
    post([this, code] {
      if (exiting_) return;
      // Set before the event goes out, so that a handler asking for another exit changes nothing:
      // the first request's code stands.
      exiting_ = true;
      exit_code_ = code;
      run_event(ExitRequestedEvent{code});
      g_application_quit(G_APPLICATION(app_));
    });
  }

  // The callbacks look at the hooks when they fire, so a hook that is not set is skipped. An item
  // already in place is replaced only once the new one has been made; on failure it stays.
  Result<Done> build_tray(const TrayConfig& config) override {
    if (!bus_at_start_) return fail("the menu-bar icon needs the session bus, and there is none");
    auto item = StatusItem::create(
        config,
        [this](const std::string& id) {
          if (hooks_.on_tray_menu_event) hooks_.on_tray_menu_event(*this, id);
        },
        [this](const TrayIconEvent& event) {
          if (hooks_.on_tray_icon_event) hooks_.on_tray_icon_event(*this, event);
        },
        [this](bool present) {
          if (hooks_.on_tray_host) hooks_.on_tray_host(*this, present);
        });
    if (!item) return item.failure();
    tray_ = std::move(*item);
    return Done{};
  }

  // --- The application's life ------------------------------------------------------

 private:
  void on_startup() {
    // Keeps the application running with no window open, for instance when all are closed and the
    // status item remains. There is no matching release, so the loop ends through
    // g_application_quit.
    g_application_hold(G_APPLICATION(app_));
    // The result is kept so that on_shutdown undoes the initialisation only if it succeeded.
    notifications_ready_ = notify_init(config_.product_name.c_str());
    // Must come before the windows: their views are built on context_, and the page scheme has to
    // be registered before the first address is loaded.
    prepare_web_context();
    // Configuration order matters: a window hidden at start can follow only a visible one made
    // before it.
    for (const auto& w : config_.windows) make_window(w);
    started_ = true;
    std::optional<std::string> error;
    // This runs inside a GLib callback, and an exception must not unwind through C frames. A
    // returned error, a standard exception and anything else thrown all end up as one error text.
    try {
      if (hooks_.setup)
        if (auto done = hooks_.setup(*this); !done) error = done.error();
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown failure";
    }
    // The windows have not been shown yet, so a failed setup ends the application without any
    // appearing. run() turns the stored text into its result once the loop has stopped.
    if (error) {
      startup_failure_ = fmt::format("setup failed: {}", *error);
      g_application_quit(G_APPLICATION(app_));
      return;
    }
    // Shown only now, so that what setup decided about their size (maximised) is part of
    // the first map: a window manager ignores a maximise asked for between the show and
    // the moment it manages the window.
    for (auto& [label, w] : windows_)
      if (w->visible_at_start) gtk_widget_show(GTK_WIDGET(w->window));
    // GLib calls this from the main loop, not in signal context, so hooks and GTK may be used
    // here. G_SOURCE_CONTINUE keeps the source, and a second signal is then caught too instead of
    // killing the process.
    auto on_signal = +[](gpointer self) -> gboolean {
      static_cast<GtkShell*>(self)->system_exit();
      return G_SOURCE_CONTINUE;
    };
    g_unix_signal_add(SIGTERM, on_signal, this);
    g_unix_signal_add(SIGINT, on_signal, this);
  }

  // The exit the system asks for. The event carries no code, which lets the host tell it from
  // request_exit, and the process ends with 0. If an exit is already under way its code is kept.
  void system_exit() {
    if (exiting_) return;
    exiting_ = true;
    exit_code_ = 0;
    run_event(ExitRequestedEvent{std::nullopt});
    g_application_quit(G_APPLICATION(app_));
  }

  // Runs in the first process for every launch, its own included. Links become an OpenedEvent even
  // on the first launch; without links, the first launch is silent and later ones go to the
  // second-launch hook with their arguments and directory.
  int on_command_line(GApplicationCommandLine* line) {
    // "startup" comes before "command-line", so this can still be called after setup has failed.
    // The launch then ends with status 1 and no hook is called.
    if (startup_failure_) return 1;
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(line, &argc);
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name. The strings are copied because the array is freed
    // right after.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    g_strfreev(argv);
    const gchar* cwd = g_application_command_line_get_cwd(line);
    // The flag is set by a launch with links as well, so a plain launch following it already
    // counts as a second one.
    const bool first = !seen_first_launch_;
    seen_first_launch_ = true;
    // Addresses of our link scheme are the desktop opening a link; any other launch, even
    // one carrying foreign addresses, is a plain launch.
    const std::vector<std::string> addresses = link_addresses(args);
    if (!addresses.empty()) {
      run_event(OpenedEvent{addresses});
    } else if (!first && hooks_.on_second_instance) {
      try {
        hooks_.on_second_instance(*this, args, cwd ? cwd : "");
      } catch (...) {
        report_callback_failure("the second-launch handler");
      }
    }
    return 0;
  }

  // The host hears of the end only if setup had succeeded; after a failed setup no ExitEvent is
  // sent.
  void on_shutdown() {
    if (started_ && !startup_failure_) run_event(ExitEvent{});
    if (notifications_ready_) notify_uninit();
  }

  // The way run events reach the host. GLib callbacks lead here, so whatever the hook throws is
  // reported and stopped at this point.
  void run_event(const RunEvent& event) {
    if (!hooks_.on_run_event) return;
    try {
      hooks_.on_run_event(*this, event);
    } catch (...) {
      report_callback_failure("the run-event handler");
    }
  }

  // --- Web views ---------------------------------------------------------------------

  void prepare_web_context() {
    context_ = webkit_web_context_get_default();
    // The context is given a pointer to server_, a member of this object, so the shell has to
    // outlive any page request.
    register_page_scheme(context_, &server_);
    // Any download a page starts is cancelled at once.
    g_signal_connect(context_, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                       webkit_download_cancel(download);
                     }), nullptr);
    // The packaged origin's notification permission is known before any page asks: granted
    // when the packaged permissions allow notifications (the page's settings then decide
    // whether to notify), else denied. Every other origin is left unanswered.
    g_signal_connect(context_, "initialize-notification-permissions", G_CALLBACK(+[](WebKitWebContext* context, gpointer self) {
                       auto* shell = static_cast<GtkShell*>(self);
                       // A string_view need not end in a zero byte, so the origin is copied into a
                       // string for the C call.
                       WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(std::string(kOrigin).c_str());
                       GList* ours = g_list_append(nullptr, origin);
                       if (shell->config_.permissions.notifications)
                         webkit_web_context_initialize_notification_permissions(context, ours, nullptr);
                       else
                         webkit_web_context_initialize_notification_permissions(context, nullptr, ours);
                       // g_list_free releases the list cells and not what they point to, which is
                       // why the origin is released separately.
                       g_list_free(ours);
                       webkit_security_origin_unref(origin);
                     }), this);
  }

  // Builds one window with its view and starts or postpones its page. Scripts and handlers go into
  // the content manager before the view is made with it, the visual is chosen before the window is
  // realised, and the record enters windows_ at the end, so find() does not see the window until
  // then.
  void make_window(const WindowConfig& c) {
    // On the heap from the start: the handlers connected below store the record's address, which
    // stays the same when the pointer is moved into the map.
    auto rec = std::make_unique<WindowRec>();
    rec->label = c.label;
    rec->bridge = std::find(config_.permissions.windows.begin(), config_.permissions.windows.end(), c.label) !=
                  config_.permissions.windows.end();

    GtkWidget* window = gtk_application_window_new(app_);
    rec->window = GTK_WINDOW(window);
    gtk_window_set_title(rec->window, c.title.c_str());
    gtk_window_set_default_size(rec->window, c.width, c.height);
    // 0 stands for no minimum in that direction. The limit itself is set by fit_min_size, once a
    // monitor is known.
    rec->min_size = Size{static_cast<double>(c.min_width.value_or(0)), static_cast<double>(c.min_height.value_or(0))};
    // GTK sizes a window that cannot be resized by what its content requests and disregards the
    // default size, so the configured size has to be set as a request.
    if (!c.resizable) {
      gtk_widget_set_size_request(window, c.width, c.height);
      gtk_window_set_resizable(rec->window, FALSE);
    }
    if (c.center) gtk_window_set_position(rec->window, GTK_WIN_POS_CENTER);
    gtk_window_set_decorated(rec->window, c.decorations);
    gtk_window_set_keep_above(rec->window, c.always_on_top);
    gtk_window_set_skip_taskbar_hint(rec->window, c.skip_taskbar);
    gtk_window_set_skip_pager_hint(rec->window, c.skip_taskbar);
    // An RGBA visual gives the window an alpha channel and must be set before it is realised; if
    // the screen has none, the window keeps its normal visual. App-paintable stops GTK from
    // drawing the theme's background over it.
    if (c.transparent) {
      GdkScreen* screen = gtk_widget_get_screen(window);
      if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, rgba);
      gtk_widget_set_app_paintable(window, TRUE);
    }

    // Each window has its own manager, so the bridge handler exists just in the windows allowed to
    // use it.
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (hooks_.page_time_pace) {
      const std::string pace = time_pace_script(*hooks_.page_time_pace);
      WebKitUserScript* quick = webkit_user_script_new(pace.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, quick);
      webkit_user_script_unref(quick);
    }
    WebKitUserScript* started = webkit_user_script_new(kPageStartedScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, started);
    webkit_user_script_unref(started);
    webkit_user_content_manager_register_script_message_handler(content, kPageStartedHandlerName);
    // The part after "::" limits the connection to messages posted to this one handler.
    connect_call(content, (std::string("script-message-received::") + kPageStartedHandlerName).c_str(),
                 G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
                   static_cast<BridgeCall*>(data)->window->recovery.on_page_started();
                 }),
                 new_call(this, rec.get()));
    if (rec->bridge) {
      const std::string script = bridge_user_script(config_.permissions.window_dragging);
      WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, user);
      webkit_user_script_unref(user);
      // The null world name puts the handler in the page's ordinary script world, where the page's
      // own code can reach it.
      webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandlerName, nullptr);
      connect_call(content, (std::string("script-message-with-reply-received::") + kBridgeHandlerName).c_str(),
                       G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                      gpointer data) -> gboolean {
                         auto* call = static_cast<BridgeCall*>(data);
                         return call->shell->on_bridge_message(*call->window, value, reply);
                       }),
                       new_call(this, rec.get()));
    }

    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_webgl(settings, TRUE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);

    // A window hidden at start shares the first window's web process: one WebKit process
    // less to start and to keep, and its page loads only once the first one is up, so the
    // two never compete for the processor while the window the merchant sees is loading.
    WindowRec* first = first_shown_window();
    // With a visible window listed before a hidden one, the hidden one follows it. In the opposite
    // order it has nobody to follow, gets a view of its own on context_ and loads at once.
    const bool follows = !c.visible && first;
    // A related view takes its web context from the view it follows; WebKit refuses both.
    rec->view = WEBKIT_WEB_VIEW(follows ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", first->view,
                                                       "user-content-manager", content, "settings", settings, nullptr)
                                        : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                       "user-content-manager", content, "settings", settings, nullptr));
    // The view holds its own references to both from its construction, so ours are dropped.
    g_object_unref(content);
    g_object_unref(settings);
    // The window's alpha channel is not enough: the view paints a background of its own, which
    // must have alpha 0 as well.
    if (c.transparent) {
      GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(rec->view, &clear);
    }
    // Taken while rec still owns the record, for the handlers that outlive this function.
    WindowRec* raw = rec.get();
    g_signal_connect(rec->view, "decide-policy", G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                                                 WebKitPolicyDecisionType type, gpointer) -> gboolean {
                       return decide_policy(decision, type);
                     }), nullptr);
    g_signal_connect(rec->view, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                       return nullptr;  // the page opens no windows
                     }), nullptr);
    g_signal_connect(rec->view, "permission-request", G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request,
                                                                      gpointer self) -> gboolean {
                       auto* shell = static_cast<GtkShell*>(self);
                       // Notifications are allowed when the configuration permits them, and every
                       // other kind of request is denied. Both branches answer the request, so
                       // TRUE tells WebKit that nothing is left to decide.
                       if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) && shell->config_.permissions.notifications)
                         webkit_permission_request_allow(request);
                       else
                         webkit_permission_request_deny(request);
                       return TRUE;
                     }), this);
    g_signal_connect(rec->view, "show-notification", G_CALLBACK(+[](WebKitWebView*, WebKitNotification* notification,
                                                                     gpointer self) -> gboolean {
                       return static_cast<GtkShell*>(self)->show_notification(notification);
                     }), this);
    connect_call(rec->view, "web-process-terminated",
                 G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
                   auto* call = static_cast<BridgeCall*>(data);
                   call->shell->on_web_process_ended(*call->window, reason);
                 }),
                 new_call(this, raw));
    // The container takes over the view's floating reference and from here on keeps it alive.
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(rec->view));
    // Showing the child does not show the window. It makes the view ready, so that showing the
    // window later brings up both.
    gtk_widget_show(GTK_WIDGET(rec->view));

    // The hook's answer goes back to GTK: TRUE keeps the window, FALSE lets the default go on and
    // destroy it.
    connect_call(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                       auto* call = static_cast<BridgeCall*>(data);
                       return call->shell->window_event(*call->window, WindowEventKind::close_requested);
                     }), new_call(this, raw));
    // Ctrl+Q is seen by the window before the page: the host decides whether it quits.
    connect_call(window, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer data) -> gboolean {
                       // The mask drops locks such as Caps Lock, and the key is compared in lower
                       // case, so Ctrl+Q works with Caps Lock on. Ctrl+Shift+Q leaves two
                       // modifiers, fails the comparison and goes on to the page.
                       const auto mods = key->state & gtk_accelerator_get_default_mod_mask();
                       if (mods != GDK_CONTROL_MASK || gdk_keyval_to_lower(key->keyval) != GDK_KEY_q) return FALSE;
                       auto* call = static_cast<BridgeCall*>(data);
                       return call->shell->window_event(*call->window, WindowEventKind::quit_shortcut);
                     }), new_call(this, raw));
    // The host is told, but its answer is not used: FALSE lets GTK finish its own focus handling.
    connect_call(window, "focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                       auto* call = static_cast<BridgeCall*>(data);
                       call->shell->window_event(*call->window, WindowEventKind::focus_lost);
                       return FALSE;
                     }), new_call(this, raw));
    connect_call(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       auto* call = static_cast<BridgeCall*>(data);
                       call->shell->forget(call->window->label);
                     }), new_call(this, raw));

    // The least size is fitted to the monitor now and again once the window manager has
    // framed the window or it has moved to another monitor.
    connect_call(window, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                       static_cast<BridgeCall*>(data)->shell->fit_min_size(*static_cast<BridgeCall*>(data)->window);
                       return FALSE;
                     }), new_call(this, raw));

    // The two parts are joined with nothing between them, so the configured url has to bring its
    // own leading slash.
    const std::string address = std::string(kOrigin) + c.url;
    rec->address = address;
    rec->visible_at_start = c.visible;
    if (follows) {
      // Its page is loaded by whichever comes first: the first window's finished load, the end of
      // a web process, or a call to show() for this window.
      rec->load_waiting = true;
    } else {
      webkit_web_view_load_uri(rec->view, address.c_str());
      // Its first finished load (or the end of its process) lets the waiting pages load.
      g_signal_connect(rec->view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                         if (event == WEBKIT_LOAD_FINISHED) static_cast<GtkShell*>(self)->load_waiting_pages();
                       }), this);
    }
    // Creates the GdkWindow without showing anything, so the setup hook can already ask for the
    // monitor or set the shape, and fit_min_size can find the right monitor.
    gtk_widget_realize(window);
    fit_min_size(*rec);
    windows_.emplace(c.label, std::move(rec));
  }

  // Follows the configuration's order, not the map's alphabetical one, and passes over visible
  // windows that are not made yet or are already gone.
  WindowRec* first_shown_window() {
    for (const auto& c : config_.windows)
      if (c.visible)
        if (auto* w = find(c.label)) return w;
    return nullptr;
  }

  // Loads at most once, since the flag is cleared first. Callers can therefore repeat the call
  // freely, as "load-changed" does on each finished load.
  void load_waiting_page(WindowRec& w) {
    if (!w.load_waiting) return;
    w.load_waiting = false;
    webkit_web_view_load_uri(w.view, w.address.c_str());
  }

  void load_waiting_pages() {
    for (auto& [label, w] : windows_) load_waiting_page(*w);
  }

  // TRUE means the decision was made here; FALSE leaves it to WebKit's default. Requests for a new
  // window are refused whatever their address.
  static gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
      // The page and its frames stay on the packaged origin.
      if (!uri || !std::string_view(uri).starts_with(kOrigin)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
    }
    // Reached by navigations within the origin and by decisions on responses.
    return FALSE;
  }

  // A web process that ended on its own (crash, memory limit) leaves its window frozen on
  // its last picture: reload the page, or after too many ends in a row show a plain error.
  void on_web_process_ended(WindowRec& w, WebKitWebProcessTerminationReason reason) {
    // While exiting, or when the process was ended through WebKit's own API, the end is expected
    // and needs no recovery.
    if (exiting_ || reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    if (w.load_waiting) return;  // nothing of its page was there yet
    // If the first page's process ended before its load finished, "load-changed" might not come,
    // and the waiting pages would wait on.
    load_waiting_pages();
    // Counted before the log line is written, so ends_in_a_row() already includes this end.
    const auto after = w.recovery.on_ended();
    const char* how = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed";
    lifecycle_log(web_process_ended_line(w.label, how, after, w.recovery.ends_in_a_row()));
    if (after == AfterWebProcessEnded::reload) {
      // Goes back to where the page was; if the view has no address, to the one the window was
      // made with.
      const char* uri = webkit_web_view_get_uri(w.view);
      webkit_web_view_load_uri(w.view, uri && *uri ? uri : w.address.c_str());
    } else if (after == AfterWebProcessEnded::show_error) {
      show_page_error(w);
    }
  }

  // The page's notification goes to the desktop's daemon on our own bus connection; without
  // one, WebKit's own sender tries.
  gboolean show_notification(WebKitNotification* notification) {
    // Without a bus FALSE is returned, which tells WebKit that the notification was not handled
    // here.
    GDBusConnection* bus = bus_at_start_ ? g_application_get_dbus_connection(G_APPLICATION(app_)) : nullptr;
    if (!bus) return FALSE;
    const char* title = webkit_notification_get_title(notification);
    const char* body = webkit_notification_get_body(notification);
    // Daemons read markup: the page's outside text goes escaped, so it shows as written.
    auto sent = send_desktop_notification(bus, {config_.product_name, config_.identifier,
                                                escape_markup_text(title ? title : ""), escape_markup_text(body ? body : "")});
    // The page withdraws its older notifications; the desktop closes them too.
    g_signal_connect_data(notification, "closed", G_CALLBACK(+[](WebKitNotification*, gpointer data) {
                            (*static_cast<std::shared_ptr<SentNotification>*>(data))->withdraw();
                          }),
                          new std::shared_ptr<SentNotification>(std::move(sent)),
                          +[](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<SentNotification>*>(data); },
                          static_cast<GConnectFlags>(0));
    // Stops WebKit from showing the same notification again through its own sender.
    return TRUE;
  }

  // Puts a plain text in place of the web view; the view stays alive (held by the
  // record) so that deliveries to it remain harmless.
  static void show_page_error(WindowRec& w) {
    GtkWidget* view = GTK_WIDGET(w.view);
    // Taken before the removal, because the container's reference is the one keeping the view
    // alive and goes away with it.
    g_object_ref(view);
    // A GtkWindow holds a single child, so the view has to leave before the label can be added.
    gtk_container_remove(GTK_CONTAINER(w.window), view);
    GtkWidget* label = gtk_label_new(kPageStoppedText);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    gtk_widget_set_margin_start(label, 24);
    gtk_widget_set_margin_end(label, 24);
    gtk_container_add(GTK_CONTAINER(w.window), label);
    gtk_widget_show(label);
  }

  // A least size larger than the monitor's work area would push part of the window off the
  // screen: it shrinks to what fits there, the window manager's frame included.
  void fit_min_size(WindowRec& w) {
    // With no minimum asked for in either direction there is nothing to fit.
    if (w.min_size.width <= 0 && w.min_size.height <= 0) return;
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w.window));
    GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
    // Tries the monitor the window is on, then the primary one, then the first in the list; with
    // none at all the limit stays as it was.
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return;
    GdkRectangle work;
    gdk_monitor_get_workarea(monitor, &work);
    // The space the window manager's frame adds, 0 until the window is visible. A content area of
    // 800x600 inside a frame of 804x632 gives 4 and 32.
    Size frame_extra{0, 0};
    if (gdk && gdk_window_is_visible(gdk)) {
      GdkRectangle frame;
      gdk_window_get_frame_extents(gdk, &frame);
      frame_extra = Size{static_cast<double>(frame.width - gdk_window_get_width(gdk)),
                         static_cast<double>(frame.height - gdk_window_get_height(gdk))};
    }
    const Size fitted = fitted_min_size(w.min_size, Size{static_cast<double>(work.width), static_cast<double>(work.height)},
                                        frame_extra);
    // "configure-event" arrives with each move and resize. Stopping when nothing has changed
    // spares the window manager a new hint each time, and keeps our own hint from starting another
    // round.
    if (fitted.width == w.applied_min_size.width && fitted.height == w.applied_min_size.height) return;
    w.applied_min_size = fitted;
    GdkGeometry geometry{};
    geometry.min_width = static_cast<int>(fitted.width);
    geometry.min_height = static_cast<int>(fitted.height);
    // The flag names the one part of geometry that counts, so the fields left at zero set no
    // limit.
    gtk_window_set_geometry_hints(w.window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  }

  // TRUE stops GTK's default handling of the event and FALSE lets it go on. With no hook set the
  // default applies, so a close request destroys the window.
  gboolean window_event(WindowRec& w, WindowEventKind kind) {
    if (!hooks_.handle_window_event) return FALSE;
    try {
      return hooks_.handle_window_event(*this, w.label, kind) ? TRUE : FALSE;
    } catch (...) {
      report_callback_failure("the window-event handler");
      // After a failed handler a close request is held back, so the window is not destroyed
      // without the host's decision. The other kinds go on as if unhandled.
      return kind == WindowEventKind::close_requested ? TRUE : FALSE;
    }
  }

  // Erasing the record makes the label unknown, so later Shell calls for it do nothing. It also
  // ends the life of the pointers find() gave out for this window.
  void forget(const std::string& label) { windows_.erase(label); }

  // The result is borrowed and good until the window is destroyed. Null means there is no such
  // window, and callers check for it.
  WindowRec* find(std::string_view label) {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }

  // Position, size and work area are turned from logical into physical pixels: a monitor at x 1920
  // with 1920x1080 and scale 2 is reported at x 3840 with 3840x2160.
  static Monitor monitor_of(GdkMonitor* m) {
    GdkRectangle g, a;
    gdk_monitor_get_geometry(m, &g);
    gdk_monitor_get_workarea(m, &a);
    const double s = gdk_monitor_get_scale_factor(m);
    return Monitor{{g.x * s, g.y * s, g.width * s, g.height * s}, {a.x * s, a.y * s, a.width * s, a.height * s}, s};
  }

  // --- The bridge ------------------------------------------------------------------------

  gboolean on_bridge_message(WindowRec& w, JSCValue* value, WebKitScriptMessageReply* reply) {
    try {
      // PageReply cannot be copied, so the answer holds it through a shared pointer, and the last
      // holder releases the WebKit objects.
      auto page = std::make_shared<PageReply>(value, reply);
      BridgeAnswer answer = [page](const std::string& text) { page->give(text); };
      // A message of another type still gets a reply, so the page's call ends with an error
      // instead of staying open.
      if (!jsc_value_is_string(value)) {
        answer(encode_bridge_reply(fail("the bridge takes one message text")));
        return TRUE;
      }
      // The returned text is ours to free; it is copied first, and null counts as an empty
      // message.
      gchar* raw = jsc_value_to_string(value);
      std::string text = raw ? raw : "";
      g_free(raw);
      handle_bridge_message(w.label, text, std::move(answer));
    } catch (...) {
      report_callback_failure("the script bridge's GTK handler");
    }
    // TRUE marks the message as taken care of, also when the answer is given later.
    return TRUE;
  }

  // --- The shell base's hooks ------------------------------------------------------------

  std::vector<std::string> bridged_windows() override {
    std::vector<std::string> labels;
    // Windows whose page is still waiting are listed as well; deliver_event is where they are
    // passed over.
    for (const auto& [label, w] : windows_)
      if (w->bridge) labels.push_back(label);
    return labels;
  }

  void deliver_event(std::string_view label, const EventDelivery& delivery) override {
    // A page still waiting to load has nobody listening yet.
    auto* w = find(label);
    // The event is dropped for this window, not kept until its page has loaded.
    if (!w || w->load_waiting) return;
    // The two values reach the delivery code as its parameters "name" and "text", so nothing has
    // to be pasted into script source or quoted for it.
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "name", "s", delivery.name_json.c_str());
    g_variant_dict_insert(&args, "text", "s", delivery.payload_json.c_str());
    // g_variant_dict_end returns a floating reference. Sinking it makes it ours, so it can be
    // released after the call whether or not WebKit kept one.
    GVariant* arguments = g_variant_ref_sink(g_variant_dict_end(&args));
    // The length is passed because the code is a string_view. No callback is given: the delivery
    // is not waited for, and a script error in the page is not reported here.
    webkit_web_view_call_async_javascript_function(w->view, kEventDeliveryCode.data(), static_cast<gssize>(kEventDeliveryCode.size()),
                                                   arguments, nullptr, nullptr, nullptr, nullptr, nullptr);
    g_variant_unref(arguments);
  }

  // The request comes from the page as a message without a GDK event, so the pointer's position is
  // read from the device. Button 1 is the one taken to be held down during the move.
  void begin_drag(std::string_view label) override {
    auto* w = find(label);
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!w || !pointer) return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(w->window, 1, x, y, GDK_CURRENT_TIME);
  }

  // A reference, not a copy: the caller's configuration has to outlive the shell.
  const AppConfig& config_;
  ShellHooks hooks_;
  PageServer server_;
  GtkApplication* app_ = nullptr;
  // Borrowed from WebKit, whose default context it is, and therefore not released here.
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<WindowRec>, std::less<>> windows_;
  std::unique_ptr<StatusItem> tray_;
  // Once set, it makes run() return a failure, on_command_line answer 1 and on_shutdown leave out
  // the ExitEvent.
  std::optional<std::string> startup_failure_;
  bool started_ = false;
  // Set by the first exit request of either kind. Later requests are then ignored, and the end of
  // a web process no longer leads to a reload.
  bool exiting_ = false;
  bool seen_first_launch_ = false;
  bool notifications_ready_ = false;
  bool bus_at_start_ = false;
  int exit_code_ = 0;
};

}  // namespace

// Blocks for the application's whole life. The shell lives on this stack frame, so the hooks must
// not use the reference they are given after this returns.
Result<int> run_shell(int argc, char** argv, const AppConfig& config, ShellHooks hooks) {
  GtkShell shell(config, std::move(hooks));
  return shell.run(argc, argv);
}

}  // namespace vudi::shell
