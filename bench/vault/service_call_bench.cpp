// One pellax_call through the whole client (command body, VAULT, a new HTTPS client,
// JSON-RPC) against the fake Pellax, beside a bare libcurl POST of the same body to the
// same fake; then 100 calls at once through the dispatcher beside 100 bare POSTs at once. The
// two sides take turns in both.
// Prints times and ratios; the bare POST is the baseline. Both sides trust the same CAs from
// one store loaded once (the system's and the fake's), so neither pays for loading it per call.
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <vector>

#include "fake_pellax.hpp"
#include "core/dispatch.hpp"
#include "vault/clock_and_entropy.hpp"
#include "vault/conn.hpp"
#include "vault/keychain.hpp"
#include "vault/service_config.hpp"
#include "vault/vault.hpp"
#include "vault/vault_commands.hpp"

using namespace vudi;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSequential = 200;
constexpr int kTogether = 100;
constexpr int kBlocks = 8;       // turns of one-at-a-time calls per side
constexpr int kBurstRounds = 4;  // turns of calls at once per side

std::string g_body;
std::string g_url;
std::string g_auth;
X509_STORE* g_trust = nullptr;

CURLcode use_trust(CURL*, void* ssl_ctx, void*) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), g_trust);
  return CURLE_OK;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

bool bare_post() {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, g_auth.c_str());
  headers = curl_slist_append(headers, "accept: application/json, text/event-stream");
  headers = curl_slist_append(headers, "mcp-protocol-version: 2025-06-18");
  headers = curl_slist_append(headers, "content-type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, g_url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, use_trust);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, g_body.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  const bool ok = curl_easy_perform(curl) == CURLE_OK;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return ok && status == 200;
}

bool client_call() {
  std::mutex lock;
  std::condition_variable done;
  bool answered = false, ok = false;
  CommandArgs args;
  args.object = {{"tool", "get_live_signals"}, {"store", "brenvoll-demo"}, {"args", {{"window_minutes", 5}}}};
  dispatch_command("pellax_call", args, [&](Result<Json> outcome) {
    std::lock_guard guard(lock);
    ok = outcome.ok();
    answered = true;
    done.notify_one();
  });
  std::unique_lock guard(lock);
  done.wait(guard, [&] { return answered; });
  return ok;
}

template <class Call>
double sequential_ms(Call call, int count, int& failures) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i)
    if (!call()) ++failures;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class Call>
double together_ms(Call call, int& failures) {
  std::mutex lock;
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < kTogether; ++i)
    threads.emplace_back([&] {
      if (!call()) {
        std::lock_guard guard(lock);
        ++failures;
      }
    });
  for (auto& t : threads) t.join();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main() {
  testing::FakePellax fake;
  vault::ServiceConfig config;
  config.base_address = fake.origin();
  config.extra_ca_file = fake.ca_file();
  vault::configure_service(config);
  register_commands(vault::vault_commands());

  Json tokens = fake.admin("grant");
  vault::Conn conn{vault::client_id_for(fake.origin()), tokens["access_token"], vault::now_secs() + 3600,
                   tokens["refresh_token"], tokens["scope"]};
  if (!vault::service_keychain()->write(vault::keychain_account(fake.origin()), vault::write_conn(conn))) {
    std::fprintf(stderr, "the keychain could not be written\n");
    return 1;
  }
  g_url = fake.origin() + "/mcp";
  g_auth = "authorization: Bearer " + conn.access;
  g_trust = X509_STORE_new();
  if (!g_trust || X509_STORE_set_default_paths(g_trust) != 1 || X509_STORE_load_file(g_trust, fake.ca_file().c_str()) != 1) {
    std::fprintf(stderr, "the trust store could not be made\n");
    return 1;
  }
  g_body = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"get_live_signals","arguments":{"window_minutes":5,"store":"brenvoll-demo"}}})";

  int failures = 0;
  bare_post();
  client_call();  // warms up: the keychain is read once
  // The two sides take turns, in blocks whose order swaps each round (bare first, then the
  // client first, …), so a change in the machine's load falls on both.
  double bare_total = 0, client_total = 0;
  for (int block = 0; block < kBlocks; ++block) {
    const int n = kSequential / kBlocks;
    if (block % 2 == 0) {
      bare_total += sequential_ms(bare_post, n, failures);
      client_total += sequential_ms(client_call, n, failures);
    } else {
      client_total += sequential_ms(client_call, n, failures);
      bare_total += sequential_ms(bare_post, n, failures);
    }
  }
  const double bare = bare_total / kSequential;
  const double client = client_total / kSequential;
  std::vector<double> bare_bursts, client_bursts;
  for (int round = 0; round < kBurstRounds; ++round) {
    if (round % 2 == 0) {
      bare_bursts.push_back(together_ms(bare_post, failures));
      client_bursts.push_back(together_ms(client_call, failures));
    } else {
      client_bursts.push_back(together_ms(client_call, failures));
      bare_bursts.push_back(together_ms(bare_post, failures));
    }
  }
  const double bare_burst = median(bare_bursts);
  const double client_burst = median(client_bursts);

  std::printf("pellax_call vs bare libcurl POST, same body, same fake (%d calls each, one at a time, in %d turns each)\n",
              kSequential, kBlocks);
  std::printf("  bare POST      %8.2f ms per call (baseline)\n", bare);
  std::printf("  pellax_call    %8.2f ms per call   ratio %.2f\n", client, client / bare);
  std::printf("%d calls at once (pellax_call through the dispatcher's worker pool), median of %d turns each\n", kTogether,
              kBurstRounds);
  std::printf("  bare POST      %8.1f ms for all (baseline)\n", bare_burst);
  std::printf("  pellax_call    %8.1f ms for all   ratio %.2f\n", client_burst, client_burst / bare_burst);
  std::printf("failed calls: %d\n", failures);
  std::printf("result service-call %.2fx (%.2f ms against %.2f ms); 100 at once %.2fx (%.0f ms against %.0f ms)\n",
              client / bare, client, bare, client_burst / bare_burst, client_burst, bare_burst);
  vault::service_keychain()->remove(vault::keychain_account(fake.origin()));
  return failures == 0 ? 0 : 1;
}
