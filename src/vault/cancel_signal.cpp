/*
 * Builds the stop signal on an eventfd that both ends share through one state object: the sender
 * writes to it and the receiver polls it. The descriptor closes when the last end lets go, so a
 * receiver still sees the signal after its sender is gone.
 */
#include "cancel_signal.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fmt/format.h>
#include <system_error>

namespace vudi::vault {

class CancelSignalState {
 public:
  explicit CancelSignalState(int fd) : fd_(fd) {}
  ~CancelSignalState() { ::close(fd_); }
  // A copy would close the same descriptor twice.
  CancelSignalState(const CancelSignalState&) = delete;
  CancelSignalState& operator=(const CancelSignalState&) = delete;

  // The counter is never read back, so the descriptor stays readable once fired.
  void fire() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(fd_, &one, sizeof one);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

CancelSender& CancelSender::operator=(CancelSender&& other) noexcept {
  // Moving onto itself must not fire. Otherwise the old signal fires before it is replaced, so its
  // waiter is not left hanging.
  if (this != &other) {
    fire();
    state_ = std::move(other.state_);
  }
  return *this;
}

CancelSender::~CancelSender() { fire(); }

void CancelSender::fire() {
  // A moved-from sender has no state, so its destructor fires nothing.
  if (state_) state_->fire();
}

int CancelReceiver::fd() const { return state_->fd(); }

bool CancelReceiver::fired() const {
  pollfd p{state_->fd(), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

Result<CancelSignal> make_cancel_signal() {
  const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return fail(fmt::format("failed: {}", std::system_category().message(errno)));
  auto state = std::make_shared<CancelSignalState>(fd);
  return CancelSignal{CancelSender(state), CancelReceiver(state)};
}

}  // namespace vudi::vault
