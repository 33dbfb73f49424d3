/*
 * Runs one blocking GET with libcurl. https_get keeps a Transfer on its stack, and while
 * curl_easy_perform runs, libcurl calls receive for arriving data and keep_going for progress,
 * both reaching the Transfer through their user pointer. A callback can only abort, so receive
 * leaves its reason in a flag that https_get reads afterwards to choose the error text.
 */
#include "https_fetch.hpp"

#include <curl/curl.h>

#include <fmt/format.h>
#include <memory>
#include <mutex>

namespace vudi::updates {
namespace {

struct Transfer {
  CURL* curl = nullptr;
  const ChunkCallback* on_chunk = nullptr;
  std::uint64_t max_bytes = 0;
  Bytes body;
  std::stop_token cancel;
  bool too_large = false;
  bool refused_status = false;
};

bool success_status(long status) { return status >= 200 && status <= 299; }

// A nonzero answer makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which https_get reports as
// quitting.
int keep_going(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel.stop_requested() ? 1 : 0;
}

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  if (!success_status(status)) {
    t.refused_status = true;  // the body of an error answer is not wanted
    // Taking fewer bytes than offered makes libcurl end the transfer.
    return 0;
  }
  // Also catches an answer that announced no length. With a limit of 1000 and 900 held, a piece of
  // 100 passes and one of 101 is refused.
  if (t.body.size() + length > t.max_bytes) {
    t.too_large = true;
    return 0;
  }
  t.body.insert(t.body.end(), data, data + length);
  if (t.on_chunk && *t.on_chunk) {
    curl_off_t announced = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    (*t.on_chunk)(length, announced >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(announced))
                                         : std::nullopt);
  }
  return length;
}

}  // namespace

FetchResult https_get(const std::string& url, const FetchOptions& options, const ChunkCallback& on_chunk) {
  // libcurl's global setup has to be done before the first handle is made, and once is enough for
  // all threads.
  static std::once_flag global_init;
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  FetchResult result;
  if (!url.starts_with("https://")) {
    result.error = "only https addresses are fetched";
    return result;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "the HTTP client could not start";
    return result;
  }
  Transfer t;
  t.curl = curl.get();
  t.on_chunk = &on_chunk;
  t.max_bytes = options.limits.max_bytes;
  t.cancel = options.cancel;

  char detail[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A redirect therefore ends as an error: 302 is not a success status.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its time-outs, which do not mix well with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.limits.connect.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(options.limits.whole.count()));
  // Less than one byte per second over the `stalled` time ends the transfer, even when `whole` is
  // 0.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.limits.stalled.count()));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.limits.max_bytes));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file.c_str());
  if (!options.user_agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Progress calls are off by default; without this line keep_going would not run and a stop
  // request would go unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, keep_going);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  // The flags are read before the general code, because a refusal by receive reaches this point as
  // a mere write error.
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = fmt::format("the answer is larger than {} bytes", options.limits.max_bytes);
  } else if (t.refused_status || (code == CURLE_OK && !success_status(result.status))) {
    result.error = fmt::format("the server answered {}", result.status);
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "the application is quitting";
  } else if (code != CURLE_OK) {
    result.error = detail[0] ? std::string(detail) : std::string(curl_easy_strerror(code));
  } else {
    result.ok = true;
    result.body = std::move(t.body);
  }
  return result;
}

}  // namespace vudi::updates
