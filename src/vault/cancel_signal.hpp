#pragma once
// A one-shot stop signal between a command on one thread and a flow waiting on
// another. Firing or dropping the sending end both stop the waiter; the receiving end
// is a file descriptor, so a wait on sockets can include it in one poll.
#include <memory>
#include <utility>

#include "core/result.hpp"

namespace vudi::vault {

class CancelSignalState;

class CancelSender {
 public:
  explicit CancelSender(std::shared_ptr<CancelSignalState> state) : state_(std::move(state)) {}
  CancelSender(CancelSender&&) noexcept = default;
  CancelSender& operator=(CancelSender&& other) noexcept;
  CancelSender(const CancelSender&) = delete;
  CancelSender& operator=(const CancelSender&) = delete;
  ~CancelSender();
  void fire();

 private:
  std::shared_ptr<CancelSignalState> state_;
};

class CancelReceiver {
 public:
  explicit CancelReceiver(std::shared_ptr<CancelSignalState> state) : state_(std::move(state)) {}
  // Readable (for poll) once the signal has fired.
  int fd() const;
  bool fired() const;

 private:
  std::shared_ptr<CancelSignalState> state_;
};

struct CancelSignal {
  CancelSender sender;
  CancelReceiver receiver;
};

// "failed: " and the system's text when it has no descriptor to give.
Result<CancelSignal> make_cancel_signal();

}  // namespace vudi::vault
