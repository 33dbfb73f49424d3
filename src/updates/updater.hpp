#pragma once
// What the update machinery asks of an updater: check the feed, download and verify,
// install, restart. The real one reads a signed feed over https (feed_updater.hpp);
// tests put a scripted one in its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"

namespace vudi::updates {

using Bytes = std::vector<unsigned char>;

// One update as the feed announces it.
struct UpdateRecord {
  std::string version;
  std::string url;        // the archive's address
  std::string signature;  // its minisign signature
  bool operator==(const UpdateRecord&) const = default;
};

struct CheckAnswer {
  enum class Kind { no_update, update, failure };
  Kind kind = Kind::failure;
  UpdateRecord update;  // when kind is update
  std::string error;    // when kind is failure
};

// The downloaded bytes, verified against the signature, or why there are none.
using DownloadAnswer = Result<Bytes>;

// Called once per received chunk: its length, and the announced length if the server sent one.
using ChunkCallback = std::function<void(std::uint64_t chunk_length, std::optional<std::uint64_t> announced)>;

class Updater {
 public:
  virtual ~Updater() = default;
  virtual CheckAnswer check() = 0;
  virtual DownloadAnswer download(const UpdateRecord& update, const ChunkCallback& on_chunk) = 0;
  // Verifies the bytes again, then replaces the installed application.
  virtual Result<Done> install(const UpdateRecord& update, const Bytes& verified) = 0;
  // Starts the installed version in place of this process. Answers only when it could not.
  virtual std::string restart() = 0;
};

// The updater, or why it could not be built.
using BuiltUpdater = Result<std::shared_ptr<Updater>>;
using UpdaterFactory = std::function<BuiltUpdater()>;

// An update that a check found and did not download.
struct FoundUpdate {
  std::shared_ptr<Updater> updater;
  UpdateRecord record;
};

// A downloaded update waiting to be installed: the bytes exactly as received and verified.
struct ReadyUpdate {
  std::shared_ptr<Updater> updater;
  UpdateRecord record;
  Bytes bytes;
};

}  // namespace vudi::updates
