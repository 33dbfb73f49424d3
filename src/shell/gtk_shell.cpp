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

#include "lib/dispatch.hpp"
#include "shell/bridge_message.hpp"
#include "shell/bridge_script.hpp"
#include "shell/instance_lock.hpp"
#include "shell/page_files.hpp"
#include "shell/page_scheme.hpp"
#include "shell/rounded_shape.hpp"
#include "shell/shell.hpp"
#include "shell/status_item.hpp"

namespace vudi::shell {
namespace {

constexpr std::string_view kOrigin = kPageOrigin;

struct WindowRec {
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  bool bridge = false;
};

class GtkShell;

struct BridgeCall {
  GtkShell* shell;
  WindowRec* window;
};

BridgeCall* new_call(GtkShell* shell, WindowRec* window) {
  BridgeCall* call = new BridgeCall;
  call->shell = shell;
  call->window = window;
  return call;
}

void free_call(gpointer data, GClosure*) { delete static_cast<BridgeCall*>(data); }

// Connects a handler whose data is a BridgeCall owned by the connection.
void connect_call(gpointer instance, const char* signal, GCallback handler, BridgeCall* call) {
  g_signal_connect_data(instance, signal, handler, call, free_call, static_cast<GConnectFlags>(0));
}

// Everything that must come back to the main thread.
struct Posted {
  std::function<void()> work;
};

gboolean run_posted(gpointer data) {
  std::unique_ptr<Posted> posted(static_cast<Posted*>(data));
  try {
    posted->work();
  } catch (...) {
    // No exception may cross into GLib.
  }
  return G_SOURCE_REMOVE;
}

bool session_bus_reachable() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::string socket = std::string(runtime) + "/bus";
  return g_file_test(socket.c_str(), G_FILE_TEST_EXISTS);
}

class GtkShell final : public Shell {
 public:
  GtkShell(const AppConfig& config, ShellHooks hooks)
      : config_(config), hooks_(std::move(hooks)), server_{PageFiles(packaged_page_files()), config.csp} {
    rules_.page_may_emit = config_.permissions.page_may_emit;
    for (const auto& w : config_.windows) rules_.window_labels.push_back(w.label);
    rules_.window_dragging = config_.permissions.window_dragging;
  }

  int run(int argc, char** argv, std::string* failure) {
    const bool with_bus = session_bus_reachable();
    // Without a session bus, GLib and the web processes would each start one of their
    // own that outlives us; an address that leads nowhere makes them fail fast instead.
    if (!with_bus) g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pellax-vudi-no-session-bus", TRUE);
    // The program name names the window class (matched by the desktop entry).
    g_set_prgname(config_.identifier.c_str());
    if (!gtk_init_check(&argc, &argv)) {
      if (failure) *failure = "the display could not be opened";
      return 1;
    }
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_COMMAND_LINE);
    // Without a bus GLib would start one of its own that outlives us; the lock file
    // guards instead.
    if (!with_bus) flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_NON_UNIQUE);
    bus_at_start_ = with_bus;
    app_ = gtk_application_new(config_.identifier.c_str(), flags);
    if (!app_) {
      if (failure) *failure = "the application object could not be made";
      return 1;
    }
    if (!with_bus && !take_instance_lock(instance_lock_file(config_.identifier))) {
      std::fputs("Pellax Vudi is already running\n", stderr);
      g_object_unref(app_);
      return 0;
    }
    g_signal_connect(app_, "startup", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->on_startup();
                     }), this);
    g_signal_connect(app_, "command-line", G_CALLBACK(+[](GApplication*, GApplicationCommandLine* line, gpointer self) {
                       return static_cast<GtkShell*>(self)->on_command_line(line);
                     }), this);
    g_signal_connect(app_, "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->run_event(ReopenEvent{});
                     }), this);
    g_signal_connect(app_, "shutdown", G_CALLBACK(+[](GApplication*, gpointer self) {
                       static_cast<GtkShell*>(self)->on_shutdown();
                     }), this);
    int status = g_application_run(G_APPLICATION(app_), argc, argv);
    if (startup_failure_) {
      if (failure) *failure = *startup_failure_;
      status = 1;
    } else if (started_) {
      status = exit_code_;
    }
    tray_.reset();
    g_object_unref(app_);
    return status;
  }

  // --- Shell ---------------------------------------------------------------------

  bool window_exists(std::string_view label) override { return find(label) != nullptr; }

  void show(std::string_view label) override {
    if (auto* w = find(label)) gtk_widget_show(GTK_WIDGET(w->window));
  }
  void hide(std::string_view label) override {
    if (auto* w = find(label)) gtk_widget_hide(GTK_WIDGET(w->window));
  }
  void unminimise(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_deiconify(w->window);
  }
  void focus(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_present_with_time(w->window, GDK_CURRENT_TIME);
  }
  void maximise(std::string_view label) override {
    if (auto* w = find(label)) gtk_window_maximize(w->window);
  }
  std::optional<bool> is_visible(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    return gtk_widget_get_visible(GTK_WIDGET(w->window)) != FALSE;
  }
  std::optional<Size> outer_size(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(w->window));
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
    if (gdk) {
      GdkRectangle r;
      gdk_window_get_frame_extents(gdk, &r);
      return Size{r.width * scale, r.height * scale};
    }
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
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->window));
    if (!gdk) return std::nullopt;
    GdkMonitor* m = gdk_display_get_monitor_at_window(gdk_display_get_default(), gdk);
    if (!m) return std::nullopt;
    return monitor_of(m);
  }
  std::optional<Monitor> primary_monitor() override {
    GdkMonitor* m = gdk_display_get_primary_monitor(gdk_display_get_default());
    if (!m) return std::nullopt;
    return monitor_of(m);
  }
  std::optional<std::vector<Monitor>> monitors() override {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return std::nullopt;
    std::vector<Monitor> out;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
      if (GdkMonitor* m = gdk_display_get_monitor(display, i)) out.push_back(monitor_of(m));
    return out;
  }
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
  void move_to(std::string_view label, Point logical) override {
    if (auto* w = find(label))
      gtk_window_move(w->window, static_cast<int>(std::lround(logical.x)), static_cast<int>(std::lround(logical.y)));
  }
  std::optional<std::string> current_url(std::string_view label) override {
    auto* w = find(label);
    if (!w) return std::nullopt;
    const char* uri = webkit_web_view_get_uri(w->view);
    if (!uri) return std::nullopt;
    return std::string(uri);
  }
  void navigate(std::string_view label, const std::string& url) override {
    if (auto* w = find(label)) webkit_web_view_load_uri(w->view, url.c_str());
  }
  void apply_rounded_look(std::string_view label, double radius) override {
    auto* w = find(label);
    if (!w) return;
    GtkWidget* widget = GTK_WIDGET(w->window);
    GdkWindow* gdk = gtk_widget_get_window(widget);
    if (!gdk) return;
    // With a compositor the transparent window lets the page's own rounded card show;
    // without one, the corners are cut out of the window's shape.
    if (gdk_screen_is_composited(gtk_widget_get_screen(widget))) {
      gdk_window_shape_combine_region(gdk, nullptr, 0, 0);
      return;
    }
    int width = gtk_widget_get_allocated_width(widget);
    int height = gtk_widget_get_allocated_height(widget);
    if (width <= 0 || height <= 0) gtk_window_get_size(w->window, &width, &height);
    cairo_region_t* region = cairo_region_create();
    const auto insets = rounded_row_insets(width, height, radius);
    for (int y = 0; y < height; ++y) {
      const int inset = insets[static_cast<std::size_t>(y)];
      cairo_rectangle_int_t row{inset, y, width - 2 * inset, 1};
      if (row.width > 0) cairo_region_union_rectangle(region, &row);
    }
    gdk_window_shape_combine_region(gdk, region, 0, 0);
    cairo_region_destroy(region);
  }

  void emit_to(std::string_view label, std::string_view event, const Json& payload) override {
    deliver(std::string(label), event_delivery_script(event, payload));
  }
  void emit_all(std::string_view event, const Json& payload) override {
    deliver(std::nullopt, event_delivery_script(event, payload));
  }
  void release_single_instance() override {
    if (!app_ || !bus_at_start_) return;  // the lock file is closed on exec by itself
    GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_));
    if (!bus) return;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", config_.identifier.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }

  void request_exit(int code) override {
    post([this, code] {
      if (exiting_) return;
      exiting_ = true;
      exit_code_ = code;
      run_event(ExitRequestedEvent{code});
      g_application_quit(G_APPLICATION(app_));
    });
  }
  void post(std::function<void()> work) override {
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_posted, new Posted{std::move(work)}, nullptr);
  }

  std::optional<std::string> build_tray(const TrayConfig& config) override {
    if (!bus_at_start_) return std::string("the menu-bar icon needs the session bus, and there is none");
    return StatusItem::create(
        config,
        [this](const std::string& id) {
          if (hooks_.on_tray_menu_event) hooks_.on_tray_menu_event(*this, id);
        },
        [this](const TrayIconEvent& event) {
          if (hooks_.on_tray_icon_event) hooks_.on_tray_icon_event(*this, event);
        },
        tray_);
  }

  // --- The application's life ------------------------------------------------------

 private:
  void on_startup() {
    g_application_hold(G_APPLICATION(app_));
    notifications_ready_ = notify_init(config_.product_name.c_str());
    prepare_web_context();
    for (const auto& w : config_.windows) make_window(w);
    started_ = true;
    std::optional<std::string> error;
    try {
      if (hooks_.setup) error = hooks_.setup(*this);
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown failure";
    }
    if (error) {
      startup_failure_ = fmt::format("setup failed: {}", *error);
      g_application_quit(G_APPLICATION(app_));
      return;
    }
    auto on_signal = +[](gpointer self) -> gboolean {
      static_cast<GtkShell*>(self)->system_exit();
      return G_SOURCE_CONTINUE;
    };
    g_unix_signal_add(SIGTERM, on_signal, this);
    g_unix_signal_add(SIGINT, on_signal, this);
  }

  void system_exit() {
    if (exiting_) return;
    exiting_ = true;
    exit_code_ = 0;
    run_event(ExitRequestedEvent{std::nullopt});
    g_application_quit(G_APPLICATION(app_));
  }

  int on_command_line(GApplicationCommandLine* line) {
    if (startup_failure_) return 1;
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(line, &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    g_strfreev(argv);
    const gchar* cwd = g_application_command_line_get_cwd(line);
    const bool first = !seen_first_launch_;
    seen_first_launch_ = true;
    // Addresses on the command line are the desktop opening a link of our scheme.
    std::vector<std::string> addresses;
    for (const auto& a : args)
      if (g_uri_peek_scheme(a.c_str())) addresses.push_back(a);
    if (!addresses.empty()) {
      run_event(OpenedEvent{addresses});
    } else if (!first && hooks_.on_second_instance) {
      try {
        hooks_.on_second_instance(*this, args, cwd ? cwd : "");
      } catch (...) {
      }
    }
    return 0;
  }

  void on_shutdown() {
    if (started_ && !startup_failure_) run_event(ExitEvent{});
    if (notifications_ready_) notify_uninit();
  }

  void run_event(const RunEvent& event) {
    if (!hooks_.on_run_event) return;
    try {
      hooks_.on_run_event(*this, event);
    } catch (...) {
    }
  }

  // --- Web views ---------------------------------------------------------------------

  void prepare_web_context() {
    context_ = webkit_web_context_get_default();
    register_page_scheme(context_, &server_);
    g_signal_connect(context_, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                       webkit_download_cancel(download);
                     }), nullptr);
  }

  void make_window(const WindowConfig& c) {
    auto rec = std::make_unique<WindowRec>();
    rec->label = c.label;
    rec->bridge = std::find(config_.permissions.windows.begin(), config_.permissions.windows.end(), c.label) !=
                  config_.permissions.windows.end();

    GtkWidget* window = gtk_application_window_new(app_);
    rec->window = GTK_WINDOW(window);
    gtk_window_set_title(rec->window, c.title.c_str());
    gtk_window_set_default_size(rec->window, c.width, c.height);
    if (c.min_width || c.min_height) {
      GdkGeometry geometry{};
      geometry.min_width = c.min_width.value_or(0);
      geometry.min_height = c.min_height.value_or(0);
      gtk_window_set_geometry_hints(rec->window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    if (!c.resizable) {
      gtk_widget_set_size_request(window, c.width, c.height);
      gtk_window_set_resizable(rec->window, FALSE);
    }
    if (c.center) gtk_window_set_position(rec->window, GTK_WIN_POS_CENTER);
    gtk_window_set_decorated(rec->window, c.decorations);
    gtk_window_set_keep_above(rec->window, c.always_on_top);
    gtk_window_set_skip_taskbar_hint(rec->window, c.skip_taskbar);
    gtk_window_set_skip_pager_hint(rec->window, c.skip_taskbar);
    if (c.transparent) {
      GdkScreen* screen = gtk_widget_get_screen(window);
      if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, rgba);
      gtk_widget_set_app_paintable(window, TRUE);
    }

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (rec->bridge) {
      const std::string script = bridge_user_script(config_.permissions.window_dragging);
      WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, user);
      webkit_user_script_unref(user);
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

    rec->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                             content, "settings", settings, nullptr));
    g_object_unref(content);
    g_object_unref(settings);
    if (c.transparent) {
      GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(rec->view, &clear);
    }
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
                       if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) && shell->config_.permissions.notifications)
                         webkit_permission_request_allow(request);
                       else
                         webkit_permission_request_deny(request);
                       return TRUE;
                     }), this);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(rec->view));
    gtk_widget_show(GTK_WIDGET(rec->view));

    connect_call(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                       auto* call = static_cast<BridgeCall*>(data);
                       return call->shell->window_event(*call->window, WindowEventKind::close_requested);
                     }), new_call(this, raw));
    connect_call(window, "focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                       auto* call = static_cast<BridgeCall*>(data);
                       call->shell->window_event(*call->window, WindowEventKind::focus_lost);
                       return FALSE;
                     }), new_call(this, raw));
    connect_call(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       auto* call = static_cast<BridgeCall*>(data);
                       call->shell->forget(call->window->label);
                     }), new_call(this, raw));

    const std::string address = std::string(kOrigin) + c.url;
    webkit_web_view_load_uri(rec->view, address.c_str());
    if (c.visible) gtk_widget_show(window);
    else gtk_widget_realize(window);
    windows_.emplace(c.label, std::move(rec));
  }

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
    return FALSE;
  }

  gboolean window_event(WindowRec& w, WindowEventKind kind) {
    if (!hooks_.handle_window_event) return FALSE;
    try {
      return hooks_.handle_window_event(*this, w.label, kind) ? TRUE : FALSE;
    } catch (...) {
      return kind == WindowEventKind::close_requested ? TRUE : FALSE;
    }
  }

  void forget(const std::string& label) { windows_.erase(label); }

  WindowRec* find(std::string_view label) {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }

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
      if (!jsc_value_is_string(value)) {
        answer(reply, value, CommandOutcome::reject("the bridge takes one message text"));
        return TRUE;
      }
      gchar* raw = jsc_value_to_string(value);
      std::string text = raw ? raw : "";
      g_free(raw);
      auto message = decode_bridge_message(text, rules_);
      if (auto* invoke = std::get_if<InvokeMessage>(&message)) {
        invoke_command(*invoke, value, reply);
      } else if (auto* emit = std::get_if<EmitMessage>(&message)) {
        auto script = event_delivery_script(emit->event, emit->payload);
        deliver(emit->target, script);
        answer(reply, value, CommandOutcome::answer(nullptr));
      } else if (std::holds_alternative<DragMessage>(message)) {
        begin_drag(w);
        answer(reply, value, CommandOutcome::answer(nullptr));
      } else {
        answer(reply, value, CommandOutcome::reject(std::get<RefusedMessage>(message).reason));
      }
    } catch (...) {
      answer(reply, value, CommandOutcome::reject("the message could not be handled"));
    }
    return TRUE;
  }

  void invoke_command(InvokeMessage& invoke, JSCValue* value, WebKitScriptMessageReply* reply) {
    // The reply may come from a worker thread; it is handed back to the main thread,
    // holding the page's script context and the reply until then.
    JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
    webkit_script_message_reply_ref(reply);
    auto once = std::make_shared<std::once_flag>();
    auto send = [this, context, reply, once](CommandOutcome outcome) {
      std::call_once(*once, [&] {
        post([context, reply, outcome = std::move(outcome)] {
          reply_now(reply, context, outcome);
          webkit_script_message_reply_unref(reply);
          g_object_unref(context);
        });
      });
    };
    run_invoke(std::move(invoke), send);
  }

  static void reply_now(WebKitScriptMessageReply* reply, JSCContext* context, const CommandOutcome& outcome) {
    const std::string text = encode_bridge_reply(outcome);
    JSCValue* result = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, result);
    g_object_unref(result);
  }

  static void answer(WebKitScriptMessageReply* reply, JSCValue* value, const CommandOutcome& outcome) {
    reply_now(reply, jsc_value_get_context(value), outcome);
  }

  void deliver(const std::optional<std::string>& label, std::string script) {
    post([this, label, script = std::move(script)] {
      for (auto& [name, w] : windows_) {
        if (!w->bridge || (label && *label != name)) continue;
        webkit_web_view_evaluate_javascript(w->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
      }
    });
  }

  void begin_drag(WindowRec& w) {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(w.window, 1, x, y, GDK_CURRENT_TIME);
  }

  const AppConfig& config_;
  ShellHooks hooks_;
  PageServer server_;
  BridgeRules rules_;
  GtkApplication* app_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<WindowRec>, std::less<>> windows_;
  std::unique_ptr<StatusItem> tray_;
  std::optional<std::string> startup_failure_;
  bool started_ = false;
  bool exiting_ = false;
  bool seen_first_launch_ = false;
  bool notifications_ready_ = false;
  bool bus_at_start_ = false;
  int exit_code_ = 0;
};

}  // namespace

int run_shell(int argc, char** argv, const AppConfig& config, ShellHooks hooks, std::string* failure) {
  GtkShell shell(config, std::move(hooks));
  return shell.run(argc, argv, failure);
}

}  // namespace vudi::shell
