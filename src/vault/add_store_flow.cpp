/*
 * Asks the service for its add-store page and waits in the background for the browser to come back
 * to a local port. add_store binds the port, sends its address and a random state with the tool
 * call, and hands the listener to a task only when the call succeeds. ADD_STORE_RETURN holds the
 * means to cancel the latest such task, guarded by return_lock. The task closes the port, takes
 * out its own entry and, after an accepted return, tells the main window.
 */
#include "add_store_flow.hpp"

#include <atomic>
#include <fmt/format.h>
#include <future>
#include <memory>
#include <mutex>

#include "add_store_return.hpp"
#include "arg_checks.hpp"
#include "cancel_signal.hpp"
#include "clock_and_entropy.hpp"
#include "focus_main_window.hpp"
#include "core/app_handle.hpp"
#include "core/lifecycle_log.hpp"
#include "core/runtime.hpp"
#include "loopback_listener.hpp"
#include "mcp_client.hpp"
#include "service_commands.hpp"
#include "service_config.hpp"

namespace vudi::vault {
namespace {

struct AddStoreReturnEntry {
  CancelSender canceller;
  std::uint64_t id;
  std::shared_future<void> finished;  // ready once the listener has closed and finished
};

std::mutex return_lock;
std::optional<AddStoreReturnEntry> ADD_STORE_RETURN;
// Counted up before use, so the first listener gets 1. The number lets a finishing task tell its
// own entry from a later one.
std::atomic<std::uint64_t> last_listener_id{0};

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The texts of an isError answer's content items, joined with a line feed.
std::string tool_error_text(const Json& result) {
  std::string text;
  const auto content = result.find("content");
  if (content == result.end() || !content->is_array()) return text;
  bool first = true;
  for (const auto& item : *content) {
    if (!item.is_object()) continue;
    const auto part = item.find("text");
    if (part == item.end() || !part->is_string()) continue;
    if (!first) text += '\n';
    text += part->get<std::string>();
    first = false;
  }
  return text;
}

// A missing or non-boolean "isError" counts as no error.
bool is_tool_error(const Json& result) {
  if (!result.is_object()) return false;
  const auto flag = result.find("isError");
  return flag != result.end() && flag->is_boolean() && flag->get<bool>();
}

void serve_add_store_return(const std::shared_ptr<LoopbackListener>& listener, const std::string& state,
                            const std::string& origin, const CancelReceiver& cancel, std::uint64_t id,
                            std::chrono::milliseconds wait) {
  // The deadline is fixed once here, so requests that are turned away don't prolong the wait.
  const LoopbackWaitLimits limits{std::chrono::steady_clock::now() + wait, &cancel};
  auto returned = wait_for_loopback_return<AddStoreReturn>(
      *listener, limits,
      [&](const std::string& line) { return read_add_store_return(line, state, origin); },
      [](const AddStoreReturn& back) { return add_store_answer(back.result, back.store); },
      [](const std::string& line) {
        if (line.find("/added") != std::string::npos)
          lifecycle_log_if_started("pellax add_store return refused: state or issuer did not match");
      });
  // The port closes before the entry is removed, so once this task has taken its own entry out,
  // its port is no longer open.
  listener->close();
  {
    // Declared before the guard and therefore destroyed after it: the entry's members are torn
    // down with the lock already released.
    std::optional<AddStoreReturnEntry> dropped;
    std::lock_guard guard(return_lock);
    // A newer add_store may have armed its own listener meanwhile. If listener 1 ends while entry
    // 2 is stored, entry 2 stays and can still be cancelled.
    if (ADD_STORE_RETURN && ADD_STORE_RETURN->id == id) dropped = std::exchange(ADD_STORE_RETURN, std::nullopt);
  }
  const auto* back = std::get_if<AddStoreReturn>(&returned);
  if (!back) {
    lifecycle_log_if_started("pellax add_store return address closed: cancelled, replaced or timed out");
    return;
  }
  lifecycle_log_if_started(fmt::format("pellax add_store came back: {} (store {}; state and issuer checked)",
                                       back->result, back->store ? "named" : "not named"));
  focus_main_window();
  if (auto app = app_handle())
    app->emit_to("main", "pellax-store-added",
                 Json{{"result", back->result}, {"store", back->store ? Json(*back->store) : Json(nullptr)}});
}

// Arms the return listener in ADD_STORE_RETURN (dropping any entry still there) and
// starts it on the runtime.
void spawn_add_store_return(LoopbackListener listener, std::string state, std::string origin,
                            CancelSignal cancel, std::chrono::milliseconds wait) {
  const std::uint64_t id = ++last_listener_id;
  // Once this function returns, the task holds the promise. If the task is destroyed without
  // running, the promise goes with it and the future becomes ready with an error, which wait()
  // doesn't throw.
  auto finishing = std::make_shared<std::promise<void>>();
  {
    // As in serve_add_store_return, this outlives the guard so that the old entry is destroyed
    // outside the lock.
    std::optional<AddStoreReturnEntry> replaced;
    std::lock_guard guard(return_lock);
    replaced = std::exchange(ADD_STORE_RETURN,
                             AddStoreReturnEntry{std::move(cancel.sender), id, finishing->get_future().share()});
  }
  // The entry is stored before the task starts, so a cancel arriving at once already finds
  // something to fire.
  spawn_task([listener = std::make_shared<LoopbackListener>(std::move(listener)), state = std::move(state),
              origin = std::move(origin), receiver = std::move(cancel.receiver), id, wait, finishing] {
    try {
      serve_add_store_return(listener, state, origin, receiver, id, wait);
    } catch (...) {
      // A listener's own failure never reaches the page; the port is closed with it.
    }
    // Covers the case where serving threw before its own close. It must precede set_value, because
    // end_add_store_return takes the ready future as proof that the port is closed.
    listener->close();
    finishing->set_value();
  });
}

}  // namespace

bool is_return_param_rejection(std::string_view text) {
  const std::string lower = lower_ascii(text);
  const auto at = lower.find("unrecognized key");
  if (at == std::string::npos) return false;
  // Only the text from the phrase onwards is searched. "Unrecognized key(s): 'return_to'" matches;
  // a text naming return_to only before the phrase doesn't.
  const std::string_view rest = std::string_view(lower).substr(at);
  return rest.find("return_to") != std::string_view::npos || rest.find("return_state") != std::string_view::npos;
}

void cancel_add_store_return() {
  std::optional<AddStoreReturnEntry> taken;
  {
    std::lock_guard guard(return_lock);
    // Taking the entry out under the lock means that just one caller gets to fire it; the firing
    // itself happens after the lock is released.
    taken = std::exchange(ADD_STORE_RETURN, std::nullopt);
  }
  if (taken) taken->canceller.fire();
}

void end_add_store_return() {
  std::optional<AddStoreReturnEntry> taken;
  {
    std::lock_guard guard(return_lock);
    taken = std::exchange(ADD_STORE_RETURN, std::nullopt);
  }
  if (!taken) return;
  taken->canceller.fire();
  taken->finished.wait();  // also ready when the task was dropped without running
}

Result<Json> add_store(const std::optional<std::string>& store, const AddStoreOptions& options) {
  auto origin = service_origin();
  if (!origin) return origin.failure();
  // Both checks stand before the cancel, so a call with a bad handle leaves an earlier listener
  // waiting.
  if (store && !is_store_handle(*store)) return fail(std::string(kNotStoreHandle));
  cancel_add_store_return();

  // Binding comes before the tool call because the return address has to contain the real port.
  auto bound = LoopbackListener::bind();
  if (!bound) return bound.failure();
  auto& listener = *bound;
  auto state = random_bytes(24);
  if (!state) return state.failure();
  const std::string return_to = fmt::format("http://127.0.0.1:{}{}", listener.port(), kAddStoreReturnPath);
  auto cancel = make_cancel_signal();
  if (!cancel) return cancel.failure();

  // Kept without the two return keys, for the second call if the service refuses them.
  Json retry_arguments = Json::object();
  if (store) retry_arguments["store"] = *store;
  Json arguments = retry_arguments;
  arguments["return_to"] = return_to;
  arguments["return_state"] = *state;

  auto answer = call_tool(*origin, "add_store", arguments);
  // A refusal can arrive as a failed call or as a successful answer marked isError. Both are
  // reduced to one text, which stays empty when the call went well.
  const std::string refusal = answer ? (is_tool_error(*answer) ? tool_error_text(*answer) : std::string()) : answer.error();
  if (is_return_param_rejection(refusal)) {
    lifecycle_log_if_started("pellax add_store has no return address yet: the link ends on Pellax's page");
    listener.close();
    // This answer is handed back whatever it says, with no further retry and no listener armed.
    return call_tool(*origin, "add_store", retry_arguments);
  }
  // A tool error is passed on as an answer, not as a failure, so callers must look at isError
  // themselves.
  if (!answer || is_tool_error(*answer)) return answer;  // the listener closes with this scope

  spawn_add_store_return(std::move(listener), *state, *origin, std::move(*cancel), options.return_wait);
  return answer;
}

}  // namespace vudi::vault
