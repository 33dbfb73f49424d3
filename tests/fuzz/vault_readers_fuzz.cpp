// Feeds arbitrary bytes to the readers of text that comes from the network or the
// keychain. Besides crashes it checks that a record read back from its own JSON is the
// same record, and that a taken event answer really answers the request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vault/conn.hpp"
#include "vault/event_stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto conn = vudi::vault::read_conn(text)) {
    auto again = vudi::vault::read_conn(vudi::vault::write_conn(*conn));
    if (!again || !(*again == *conn)) std::abort();
  }
  if (auto tokens = vudi::vault::read_token_set(text)) {
    auto conn = vudi::vault::conn_from_tokens("c", *tokens, 1'700'000'000);
    if (conn.access_exp < 1'700'000'060) std::abort();
  }
  const std::uint64_t id = size > 0 ? data[0] % 8 : 1;
  if (auto message = vudi::vault::find_event_answer(text, id)) {
    if (!message->is_object() || !(*message)["id"].is_number_unsigned() || (*message)["id"].get<std::uint64_t>() != id)
      std::abort();
    if (!message->contains("result") && !message->contains("error")) std::abort();
  }
  return 0;
}
