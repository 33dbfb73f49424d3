#include "core/runtime.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

namespace vudi {
namespace {

// Commands block on the network for up to 45 s, so the pool is wide enough that a
// burst of calls does not queue behind slow ones.
constexpr std::size_t kWorkers = 32;
constexpr std::size_t kBlockingWorkers = 8;

boost::asio::thread_pool& workers() {
  static boost::asio::thread_pool pool(kWorkers);
  return pool;
}

boost::asio::thread_pool& blocking() {
  static boost::asio::thread_pool pool(kBlockingWorkers);
  return pool;
}

}  // namespace

void spawn_task(std::function<void()> work) { boost::asio::post(workers(), std::move(work)); }
void spawn_blocking(std::function<void()> work) { boost::asio::post(blocking(), std::move(work)); }

}  // namespace vudi
