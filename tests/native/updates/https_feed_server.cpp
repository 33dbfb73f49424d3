/*
 * Answers HTTPS requests on a loopback port from one background thread, one connection at a time.
 * The constructor has the port open before the thread starts; `serve` then counts the request,
 * copies the matching route and sends it. Routes and hit counts are shared with the test thread
 * under one lock. To stop, the destructor sets a flag and connects once to wake the blocked
 * accept.
 */
#include "https_feed_server.hpp"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <fmt/format.h>

namespace vudi::testing {
using namespace vudi::updates;

namespace asio = boost::asio;
using asio::ip::tcp;

struct HttpsFeedServer::Impl {
  asio::io_context io;
  asio::ssl::context tls{asio::ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  unsigned short port = 0;
  std::atomic<bool> stopping{false};
  mutable std::mutex lock;
  std::map<std::string, Route> routes;
  std::map<std::string, int> hits;
};

HttpsFeedServer::HttpsFeedServer(const Certificate& certificate) : impl_(new Impl()) {
  impl_->tls.use_certificate_chain_file(certificate.cert.string());
  impl_->tls.use_private_key_file(certificate.key.string(), asio::ssl::context::pem);
  // Port 0 lets the system pick a free one; the real number is read back below for `url`.
  tcp::endpoint local(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(local.protocol());
  impl_->acceptor.bind(local);
  impl_->acceptor.listen();
  impl_->port = impl_->acceptor.local_endpoint().port();
  thread_ = std::thread([this] { serve(); });
}

HttpsFeedServer::~HttpsFeedServer() {
  // The flag is set before the knock, so the woken loop sees it and leaves. The join must come
  // before the delete, since `serve` uses `impl_` to the end.
  impl_->stopping = true;
  try {
    asio::io_context io;
    tcp::socket knock(io);
    knock.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), impl_->port));
  } catch (...) {
  }
  thread_.join();
  delete impl_;
}

std::string HttpsFeedServer::url(const std::string& path) const {
  return fmt::format("https://127.0.0.1:{}{}", impl_->port, path);
}

void HttpsFeedServer::route(const std::string& path, Route route) {
  std::lock_guard hold(impl_->lock);
  impl_->routes[path] = std::move(route);
}

int HttpsFeedServer::hits(const std::string& path) const {
  std::lock_guard hold(impl_->lock);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

void HttpsFeedServer::serve() {
  while (!impl_->stopping) {
    tcp::socket socket(impl_->io);
    boost::system::error_code err;
    impl_->acceptor.accept(socket, err);
    if (err || impl_->stopping) continue;
    try {
      asio::ssl::stream<tcp::socket> stream(std::move(socket), impl_->tls);
      stream.handshake(asio::ssl::stream_base::server);
      asio::streambuf request;
      asio::read_until(stream, request, "\r\n\r\n");
      std::istream lines(&request);
      std::string method, path;
      lines >> method >> path;

      Route route{404, "not found"};
      {
        // Held only for the count and the copy, so a slowly sent route does not block `route` or
        // `hits`. Paths without a route are counted too.
        std::lock_guard hold(impl_->lock);
        ++impl_->hits[path];
        if (auto it = impl_->routes.find(path); it != impl_->routes.end()) route = it->second;
      }
      std::vector<std::string> pieces = route.pieces.empty() ? std::vector<std::string>{route.body} : route.pieces;
      std::size_t length = 0;
      for (const auto& p : pieces) length += p.size();
      std::string head = fmt::format("HTTP/1.1 {} Status\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n",
                                     route.status);
      // With pieces of 2 and 3 bytes the length is 5; a claimed length of 9 leaves the client
      // waiting for 4 that do not come.
      if (route.announce_length) head += fmt::format("Content-Length: {}\r\n", route.claimed_length.value_or(length));
      head += "\r\n";
      asio::write(stream, asio::buffer(head));
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(route.pause);
        asio::write(stream, asio::buffer(pieces[i]));
      }
      // Passing `err` keeps a client that has already hung up from raising an exception here.
      stream.shutdown(err);
    } catch (const std::exception&) {
      // A client that gave up or refused the certificate; the next one is served.
    }
  }
}

}  // namespace vudi::testing
