#include "shell/shell_base.hpp"

#include <atomic>
#include <optional>

#include "core/callback_failure.hpp"
#include "shell/app_handle_on_shell.hpp"

namespace vudi::shell {

// What queued work needs to know about the shell, kept alive by the work itself: the
// queue, and whether the shell still stands.
struct ShellBase::Life {
  MainLoopQueue queue;
  std::atomic<bool> alive{true};

  // Queues work that runs only while the shell stands.
  void post(std::shared_ptr<Life> self, std::function<void()> work) {
    queue([self = std::move(self), work = std::move(work)] {
      if (self->alive.load()) work();
    });
  }
};

namespace {

// The answer of one command call, handed to the main loop exactly once, whichever thread
// ends the command. The answer (which may hold the backend's objects) only ever leaves
// this slot for the main loop, so it is released on the main thread.
template <class Life>
class PendingAnswer {
 public:
  PendingAnswer(std::shared_ptr<Life> life, BridgeAnswer answer) : life_(std::move(life)), answer_(std::move(answer)) {}
  ~PendingAnswer() {
    // A command that ended without answering still settles the page's promise.
    if (answer_) give(fail("the command ended without an answer"));
  }

  void give(const Result<Json>& outcome) {
    std::optional<BridgeAnswer> answer;
    {
      std::lock_guard guard(lock_);
      answer.swap(answer_);
    }
    if (!answer) return;
    life_->post(life_, [answer = std::move(*answer), text = encode_bridge_reply(outcome)] { answer(text); });
  }

 private:
  std::shared_ptr<Life> life_;
  std::mutex lock_;
  std::optional<BridgeAnswer> answer_;
};

}  // namespace

ShellBase::ShellBase(BridgeRules rules, MainLoopQueue queue) : rules_(std::move(rules)), life_(std::make_shared<Life>()) {
  life_->queue = queue;
}

ShellBase::~ShellBase() { retire(); }

void ShellBase::retire() {
  life_->alive.store(false);
  std::lock_guard guard(handles_lock_);
  for (auto& handle : handles_) handle->detach();
  handles_.clear();
}

void ShellBase::post(std::function<void()> work) { life_->post(life_, std::move(work)); }

void ShellBase::emit_to(std::string_view label, std::string_view event, const Json& payload) {
  deliver(std::string(label), event_delivery(event, payload));
}

void ShellBase::emit_all(std::string_view event, const Json& payload) {
  deliver(std::nullopt, event_delivery(event, payload));
}

void ShellBase::deliver(std::optional<std::string> label, EventDelivery delivery) {
  post([this, label = std::move(label), delivery = std::move(delivery)] {
    for (const auto& window : bridged_windows())
      if (!label || *label == window) deliver_event(window, delivery);
  });
}

void ShellBase::handle_bridge_message(std::string_view label, std::string_view text, BridgeAnswer answer) {
  try {
    auto message = decode_bridge_message(text, rules_);
    if (auto* invoke = std::get_if<InvokeMessage>(&message)) {
      auto pending = std::make_shared<PendingAnswer<Life>>(life_, std::move(answer));
      run_invoke(std::move(*invoke), [pending](Result<Json> outcome) { pending->give(outcome); });
      return;
    }
    if (auto* emit = std::get_if<EmitMessage>(&message)) {
      deliver(emit->target, event_delivery(emit->event, emit->payload));
      answer(encode_bridge_reply(Json(nullptr)));
    } else if (std::holds_alternative<DragMessage>(message)) {
      begin_drag(label);
      answer(encode_bridge_reply(Json(nullptr)));
    } else {
      answer(encode_bridge_reply(fail(std::get<RefusedMessage>(message).reason)));
    }
  } catch (...) {
    report_callback_failure("the script bridge's message handler");
    // An answer moved on to a command is given by that command; any other still settles.
    if (answer) answer(encode_bridge_reply(fail("the message could not be handled")));
  }
}

std::shared_ptr<AppHandle> ShellBase::make_app_handle(std::function<void(Shell&)> show_main) {
  auto handle = std::make_shared<ShellAppHandle>(*this, std::move(show_main));
  std::lock_guard guard(handles_lock_);
  if (!life_->alive.load()) handle->detach();
  else handles_.push_back(handle);
  return handle;
}

}  // namespace vudi::shell
