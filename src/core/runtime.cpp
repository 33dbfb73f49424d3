#include "core/runtime.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>
#include <vector>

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

struct IoRunner {
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{io.get_executor()};
  std::vector<std::thread> threads;
  IoRunner() {
    for (int i = 0; i < 2; ++i) threads.emplace_back([this] { io.run(); });
    for (auto& t : threads) t.detach();
  }
};

}  // namespace

void spawn_task(std::function<void()> work) { boost::asio::post(workers(), std::move(work)); }
void spawn_blocking(std::function<void()> work) { boost::asio::post(blocking(), std::move(work)); }

boost::asio::io_context& runtime_io() {
  static IoRunner* runner = new IoRunner();  // lives for the process; never joined at exit
  return runner->io;
}

}  // namespace vudi
