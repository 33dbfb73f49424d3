// Baselines and bridge timings for the shell benchmark (run by bench/shell/run.sh).
//   bench_webview first-script   a bare web view on an empty page; prints "first-script"
//                                when the page's first script runs, then ends
//   bench_webview idle           a bare web view showing a static page until it is ended,
//                                the baseline of the all-day benchmark
//   bench_webview round-trip N   N invokes of a real command through the bridge path
//                                (decode, dispatch, reply) beside N raw message round
//                                trips answered at once; prints both in microseconds
//   bench_webview page FILE W H QUERY
//                                the page in FILE, in a W x H window, with QUERY as its
//                                address's query; prints what the page posts to "result"
//                                (the frame benchmark's floor), then ends
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_commands.hpp"
#include "core/dispatch.hpp"
#include "shell/bridge_message.hpp"
#include "shell/bridge_script.hpp"

using namespace vudi;
using namespace vudi::shell;

namespace {

void on_first(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
  std::puts("first-script");
  std::fflush(stdout);
  std::exit(0);
}

// The bridge path as the shell runs it, reply handed back through the main loop.
gboolean on_bridge(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer rules) {
  gchar* raw = jsc_value_to_string(value);
  auto message = decode_bridge_message(raw ? raw : "", *static_cast<BridgeRules*>(rules));
  g_free(raw);
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  webkit_script_message_reply_ref(reply);
  auto answer = [context, reply](Result<Json> outcome) {
    struct Job {
      JSCContext* context;
      WebKitScriptMessageReply* reply;
      std::string text;
    };
    g_main_context_invoke(nullptr, +[](gpointer data) -> gboolean {
      auto* job = static_cast<Job*>(data);
      JSCValue* result = jsc_value_new_string(job->context, job->text.c_str());
      webkit_script_message_reply_return_value(job->reply, result);
      g_object_unref(result);
      webkit_script_message_reply_unref(job->reply);
      g_object_unref(job->context);
      delete job;
      return G_SOURCE_REMOVE;
    }, new Job{context, reply, encode_bridge_reply(outcome)});
  };
  if (auto* invoke = std::get_if<InvokeMessage>(&message)) run_invoke(std::move(*invoke), answer);
  else answer(fail("refused"));
  return TRUE;
}

gboolean on_empty(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* result = jsc_value_new_string(jsc_value_get_context(value), R"({"ok":true,"value":null})");
  webkit_script_message_reply_return_value(reply, result);
  g_object_unref(result);
  return TRUE;
}

// The crash benchmark counts these: a web process that ended on its own, and the page
// loaded again, as the application does.
struct Loaded {
  std::string page;
  std::string address;
};

void on_web_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  std::fprintf(stderr, "bench_webview: web process %s; reloading\n",
               reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed");
  std::fflush(stderr);
  const auto* loaded = static_cast<const Loaded*>(data);
  webkit_web_view_load_html(view, loaded->page.c_str(), loaded->address.c_str());
}

void on_result(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  std::puts(text);
  std::fflush(stdout);
  g_free(text);
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv) || argc < 2) return 2;
  const std::string mode = argv[1];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  static BridgeRules rules;

  std::string page;
  std::string address = "https://bench.invalid/";
  if (mode == "page" && argc >= 6) {
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) return 2;
    std::ostringstream text;
    text << file.rdbuf();
    page = text.str();
    gtk_window_set_default_size(GTK_WINDOW(window), std::atoi(argv[3]), std::atoi(argv[4]));
    address += std::string("floor?") + argv[5];
    webkit_user_content_manager_register_script_message_handler(content, "result");
    g_signal_connect(content, "script-message-received::result", G_CALLBACK(on_result), nullptr);
  } else if (mode == "first-script") {
    webkit_user_content_manager_register_script_message_handler(content, "first");
    g_signal_connect(content, "script-message-received::first", G_CALLBACK(on_first), nullptr);
    page = "<!doctype html><html><body><script>webkit.messageHandlers.first.postMessage('')</script></body></html>";
  } else if (mode == "idle") {
    page = "<!doctype html><html><body><h1>Pellax Vudi</h1><p>A static page.</p></body></html>";
  } else if (mode == "round-trip" && argc >= 3) {
    register_commands(app_commands());
    const int n = std::atoi(argv[2]);
    std::string script = bridge_user_script(false);
    WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, user);
    webkit_user_script_unref(user);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandlerName, nullptr);
    g_signal_connect(content, "script-message-with-reply-received::vudi", G_CALLBACK(on_bridge), &rules);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "empty", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::empty", G_CALLBACK(on_empty), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "result");
    g_signal_connect(content, "script-message-received::result", G_CALLBACK(on_result), nullptr);
    page = "<!doctype html><html><body><script>(async () => {"
           "const n = " + std::to_string(n) + ";"
           "const empty = webkit.messageHandlers.empty;"
           "for (let i = 0; i < 50; i++) { await vudiBridge.invoke('selftest_wanted'); await empty.postMessage('{}'); }"
           "let raw = 0, bridge = 0;"
           // Alternating blocks, so warming up favours neither side.
           "for (let block = 0; block < 8; block++) {"
           "  let t = performance.now();"
           "  for (let i = 0; i < n / 8; i++) JSON.parse(await empty.postMessage(JSON.stringify({kind:'invoke',name:'x',args:'{}'})));"
           "  raw += performance.now() - t;"
           "  t = performance.now();"
           "  for (let i = 0; i < n / 8; i++) await vudiBridge.invoke('selftest_wanted');"
           "  bridge += performance.now() - t;"
           "}"
           "raw = raw * 1000 / n; bridge = bridge * 1000 / n;"
           "webkit.messageHandlers.result.postMessage(raw.toFixed(1) + ' ' + bridge.toFixed(1));"
           "})()</script></body></html>";
  } else {
    return 2;
  }
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  // As the application's own web view.
  webkit_settings_set_enable_webgl(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), TRUE);
  static Loaded loaded{page, address};
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_ended), &loaded);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), address.c_str());
  gtk_main();
  return 1;
}
