/*
 * Sends HTTPS requests through libcurl and sorts each result into an answer or a transport error.
 * A client comes from build(), which initialises curl, sets the limits and attaches the shared
 * certificate store; send() then fills in one request, performs it and reads the outcome back from
 * curl. send_with_tries() runs that pair in a loop. The certificate store is shared between
 * clients: a mutex guards its cache, and reference counts keep a store alive while a client still
 * holds it.
 */
#include "http_client.hpp"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <boost/url/parse.hpp>
#include <fmt/format.h>
#include <mutex>

#include "core/lifecycle_log.hpp"
#include "service_config.hpp"

namespace vudi::vault {
namespace {

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The certificates a client trusts: the system's and the configured extra CA file.
// Built once and shared by every client: loading the system bundle for each new client
// cost more than the whole request.
struct TrustStore {
  std::string extra_ca_file;
  X509_STORE* store = nullptr;
};

std::mutex trust_lock;
TrustStore& trust_cache() {
  static TrustStore* cache = new TrustStore();  // lives for the process
  return *cache;
}

// Reads until the parser returns nothing, which is how both the end of the file and an unreadable
// entry show up. The store takes its own reference, so each certificate is freed here.
bool add_pem_file(X509_STORE* store, const std::string& path) {
  BIO* bio = BIO_new_file(path.c_str(), "r");
  if (!bio) return false;
  int added = 0;
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    if (X509_STORE_add_cert(store, cert) == 1) ++added;
    X509_free(cert);
  }
  BIO_free(bio);
  // Reaching the end of the file leaves an error in OpenSSL's per-thread queue, where a later TLS
  // call could take it for its own.
  ERR_clear_error();
  return added > 0;
}

// A new reference to the shared store, or nothing when the extra file holds no certificate.
X509_STORE* trust_store(const std::string& extra_ca_file) {
  std::lock_guard guard(trust_lock);
  TrustStore& cache = trust_cache();
  // The cache is keyed by the path, not by the file's contents; a different path builds a new
  // store.
  if (!cache.store || cache.extra_ca_file != extra_ca_file) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    X509_STORE_set_default_paths(store);
    ERR_clear_error();
    if (!extra_ca_file.empty() && !add_pem_file(store, extra_ca_file)) {
      X509_STORE_free(store);
      return nullptr;
    }
    // This drops only the cache's reference; clients made with the old store hold their own and
    // keep working.
    if (cache.store) X509_STORE_free(cache.store);
    cache = {extra_ca_file, store};
  }
  X509_STORE_up_ref(cache.store);
  return cache.store;
}

// curl calls this for a new TLS context. The set1 call takes a further reference, so freeing the
// context leaves the one in Handle alone.
CURLcode use_trust_store(CURL*, void* ssl_ctx, void* store) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), static_cast<X509_STORE*>(store));
  return CURLE_OK;
}

// A body may come in several pieces, each appended; returning any other count than the one offered
// makes curl abort the transfer.
size_t collect_body(char* data, size_t size, size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

size_t note_head(char*, size_t size, size_t count, void* seen) {
  // A head line arrives once the status line was read.
  if (size * count > 0) *static_cast<bool*>(seen) = true;
  return size * count;
}

// The order matters: a time-out stays a time-out even after the head came, while any other failure
// after the head counts as an answer. So CURLE_RECV_ERROR is request before the head and answer
// after it.
TransportClass class_of(CURLcode code, bool head_seen) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return TransportClass::timeout;
    default: break;
  }
  if (head_seen) return TransportClass::answer;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SSL_CONNECT_ERROR: return TransportClass::connect;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return TransportClass::request;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING: return TransportClass::answer;
    default: return TransportClass::other;
  }
}

bool is_https_address(const std::string& url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed) return false;
  auto scheme = std::string(parsed->scheme());
  return scheme == "https" || scheme == "HTTPS";
}

}  // namespace

struct HttpClient::Handle {
  CURL* curl = nullptr;
  X509_STORE* trust = nullptr;
  ~Handle() {
    // The curl handle goes first, since it holds the store as a plain pointer through
    // CURLOPT_SSL_CTX_DATA.
    if (curl) curl_easy_cleanup(curl);
    if (trust) X509_STORE_free(trust);
  }
};

// Defined here because Handle is incomplete in the header. A moved-from client has no handle, so
// send() must not be called on it.
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

Result<HttpClient> HttpClient::build() {
  init_curl_once();
  HttpClient client;
  client.handle_ = std::make_unique<Handle>();
  CURL* curl = curl_easy_init();
  if (!curl) return fail("failed: the HTTP client could not be made");
  client.handle_->curl = curl;
  const auto config = service_config();
  // CURLOPT_NOSIGNAL keeps curl's time-outs from using signals, which do not suit a program with
  // threads. The user agent may be a temporary because curl copies it.
  bool set = curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::chrono::milliseconds(kRequestTimeout).count())) == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::chrono::milliseconds(kConnectTimeout).count())) == CURLE_OK &&
             curl_easy_setopt(curl, CURLOPT_USERAGENT, std::string(kUserAgent).c_str()) == CURLE_OK;
  if (!set) return fail("failed: the HTTP client could not be set up");
  client.handle_->trust = trust_store(config->extra_ca_file);
  if (!client.handle_->trust) return fail("failed: the trusted certificates could not be read");
  // The shared store replaces curl's own loading of the system bundle.
  if (curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr) != CURLE_OK || curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr) != CURLE_OK ||
      curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, use_trust_store) != CURLE_OK ||
      curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, client.handle_->trust) != CURLE_OK)
    return fail("failed: the HTTP client cannot set its trusted certificates");
  return client;
}

Result<HttpClient> http_client() { return HttpClient::build(); }

HttpOutcome HttpClient::send(const HttpRequest& request) {
  if (!is_https_address(request.url))
    return TransportError{TransportClass::other, "only https addresses are sent", {}};
  CURL* curl = handle_->curl;
  std::string body;
  bool head_seen = false;
  char detail[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers)
    headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
  if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // An empty "Expect:" keeps curl from waiting for "100 Continue" on large bodies.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // With a null pointer curl would ask its read callback for the body, so a missing one is sent
    // as an empty string.
    static const std::string kNoBody;
    const std::string& sent = request.body ? *request.body : kNoBody;  // outlives the perform below
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sent.data());
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, note_head);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &head_seen);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  if (request.timeout) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));

  const CURLcode code = curl_easy_perform(curl);
  // curl keeps only a pointer to the list, so the option is unset before the list is freed.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);

  std::optional<TransportError> error;
  if (code != CURLE_OK) {
    TransportError failure{class_of(code, status != 0 && head_seen), curl_easy_strerror(code), {}};
    if (detail[0] != '\0' && failure.description != detail) failure.causes.emplace_back(detail);
    // Without a status the failure itself is the outcome. With one, say 200 and then a time-out
    // halfway through the body, the caller gets an HttpResponse holding 200, the partial body and
    // a body_error of kind timeout.
    if (status == 0) return failure;
    error = std::move(failure);
  }
  return HttpResponse{status, type ? std::string(type) : std::string(), std::move(body), std::move(error)};
}

Result<HttpResponse> send_with_tries(const HttpRequest& request) {
  for (int attempt = 1;; ++attempt) {
    auto client = http_client();
    if (!client) return client.failure();
    auto outcome = client->send(request);
    if (auto* response = std::get_if<HttpResponse>(&outcome)) return std::move(*response);
    const auto& error = std::get<TransportError>(outcome);
    // Attempts 1 and 2 may lead to another; a connect failure on the third falls through to the
    // return below.
    if (error.kind == TransportClass::connect && attempt < kConnectionTries) {
      lifecycle_log_if_started(fmt::format("pellax connection not made, trying a new one: {}", transport_error_text(error)));
      continue;
    }
    return fail(request_failure_text(error));
  }
}

std::string form_encode(const Pairs& pairs) {
  auto encode = [](std::string_view text) {
    std::string out;
    // As unsigned char, bytes from 0x80 up stay positive and give two hex digits: "é" in UTF-8
    // becomes "%C3%A9", and "a b&c" becomes "a+b%26c".
    for (unsigned char c : text) {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '*') {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += fmt::format("%{:02X}", c);
      }
    }
    return out;
  };
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += encode(name);
    out += '=';
    out += encode(value);
  }
  return out;
}

}  // namespace vudi::vault
