/*
 * Joins the update steps into one updater: read the feed, download an archive, verify it, swap it
 * into the install folder and start the new program. The steps share only the configuration, so
 * the caller carries the UpdateRecord and the downloaded bytes from one to the next. The bytes are
 * verified after the download and again at install. The functions after the class build the
 * configuration, refuse one that cannot work and decide whether updating is on.
 */
#include "feed_updater.hpp"

#include <unistd.h>

#include <cerrno>
#include <fmt/format.h>
#include <system_error>

#include "https_fetch.hpp"
#include "install_folder.hpp"
#include "minisign.hpp"
#include "semver.hpp"
#include "update_feed.hpp"
#include "updates/updater_settings.hpp"

namespace vudi::updates {
namespace {

namespace fs = std::filesystem;

class FeedUpdater final : public Updater {
 public:
  explicit FeedUpdater(UpdaterConfig config) : config_(std::move(config)) {}

  CheckAnswer check() override {
    FetchOptions options = fetch_options();
    options.limits.max_bytes = config_.max_feed_bytes;
    auto answer = https_get(config_.feed_url, options);
    if (!answer.ok) return {CheckAnswer::Kind::failure, {}, answer.error};
    // Borrows answer.body without a copy, so the answer has to stay alive until the feed has been
    // read.
    const std::string_view body(reinterpret_cast<const char*>(answer.body.data()), answer.body.size());
    return read_update_feed(body, config_.running_version, config_.platform);
  }

  DownloadAnswer download(const UpdateRecord& update, const ChunkCallback& on_chunk) override {
    FetchOptions options = fetch_options();
    options.limits.max_bytes = config_.max_download_bytes;
    options.limits.whole = std::chrono::seconds(0);  // large archives on slow links; a stall still ends it
    auto answer = https_get(update.url, options, on_chunk);
    if (!answer.ok) return fail(answer.error);
    // A download that has reported all its chunks can still fail here; the bytes leave this method
    // only once verified.
    if (auto verified = verify(update, answer.body); !verified) return verified.failure();
    return std::move(answer.body);
  }

  Result<Done> install(const UpdateRecord& update, const Bytes& verified) override {
    // Verified anew, because the bytes were in the caller's hands since the download.
    if (auto checked = verify(update, verified); !checked) return checked;
    return replace_install_folder(config_.install_dir, verified, config_.executable);
  }

  std::string restart() override {
    const std::string program = (config_.install_dir / config_.executable).string();
    // execv takes pointers to non-const text but does not write through them; the cast only meets
    // its signature.
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    // Reached only when execv failed, since a successful call replaces the running program and
    // does not return.
    return fmt::format("the new version could not start: {}", std::system_category().message(errno));
  }

 private:
  FetchOptions fetch_options() const {
    FetchOptions options;
    options.ca_file = config_.ca_file;
    options.cancel = config_.cancel;
    options.user_agent = fmt::format("Pellax Vudi/{} ({})", config_.running_version, config_.platform);
    return options;
  }

  // The signature holds for these bytes, the signed version is the announced one, and
  // that version is newer than the running one (no downgrade, not even a signed one).
  Result<Done> verify(const UpdateRecord& update, const Bytes& bytes) const {
    if (auto signed_ = verify_update_signature(bytes, update.signature, config_.pubkey, update.version); !signed_)
      return signed_;
    // A comparison that fails and one that answers no are refused alike.
    auto newer = is_newer_version(update.version, config_.running_version);
    if (!newer || !*newer)
      return fail(fmt::format("version {} is not newer than {}", update.version, config_.running_version));
    return Done{};
  }

  UpdaterConfig config_;
};

}  // namespace

UpdaterConfig packaged_updater_config() {
  UpdaterConfig config;
  config.feed_url = std::string(build_settings::kUpdaterEndpoint);
  config.pubkey = std::string(build_settings::kUpdaterPubkey);
  config.running_version = std::string(build_settings::kRunningVersion);
  config.platform = std::string(current_platform());
  std::error_code err;
  // On Linux this link names the running executable. When it cannot be read, both install fields
  // stay empty and build_feed_updater refuses the configuration.
  const fs::path program = fs::read_symlink("/proc/self/exe", err);
  if (!err) {
    config.install_dir = program.parent_path();
    config.executable = program.filename().string();
  }
  return config;
}

// The checks run in order and the first problem found is the one reported. Nothing is fetched
// here.
BuiltUpdater build_feed_updater(const UpdaterConfig& config) {
  if (config.feed_url.empty()) return fail("no update feed is configured");
  if (!parse_minisign_key(config.pubkey)) return fail("the update key is not a minisign public key");
  if (config.install_dir.empty() || config.executable.empty()) return fail("the installed application is unknown");
  if (!parse_semver(config.running_version)) return fail("the running version is not a version");
  return std::shared_ptr<Updater>(std::make_shared<FeedUpdater>(config));
}

Json packaged_updater_plugins() {
  Json endpoints = Json::array();
  // An empty address leaves the list empty, which updater_configured_in reads as not configured.
  if (!build_settings::kUpdaterEndpoint.empty()) endpoints.push_back(std::string(build_settings::kUpdaterEndpoint));
  return Json{{"updater",
               {{"endpoints", endpoints},
                {"pubkey", std::string(build_settings::kUpdaterPubkey)},
                {"requireSignedVersion", true}}}};
}

bool updater_configured_in(const Json& plugins) {
  if (!plugins.is_object()) return false;
  auto entry = plugins.find("updater");
  if (entry == plugins.end() || !entry->is_object()) return false;
  // False for a missing key, for empty text or an empty list, and for a value of another type,
  // such as a number.
  auto filled = [&](const char* key) {
    auto it = entry->find(key);
    if (it == entry->end()) return false;
    if (it->is_string()) return !it->get_ref<const std::string&>().empty();
    if (it->is_array()) return !it->empty();
    return false;
  };
  return filled("pubkey") && filled("endpoints");
}

bool updater_configured() { return updater_configured_in(packaged_updater_plugins()); }

UpdateServices feed_update_services(const UpdaterConfig& config, bool configured) {
  UpdateServices services;
  services.configured = configured;
  if (configured) {
    // An update replaces the program's whole folder: only a folder of its own will do.
    auto owned = config.install_dir.empty() ? Result<Done>(fail("the installed application is unknown"))
                                            : check_install_folder(config.install_dir);
    if (!owned) {
      services.configured = false;
      services.off_reason = owned.error();
    }
  }
  // Captures a copy, as the function may run after the caller's configuration is gone. It is set
  // even when updating is off, so `configured` has to be asked first.
  services.make_updater = [config] { return build_feed_updater(config); };
  return services;
}

UpdateServices packaged_update_services() {
  auto services = feed_update_services(packaged_updater_config(), updater_configured());
  // Replaces the maker set by feed_update_services with one that reads the configuration anew at
  // each call and adds the quitting token, without which a transfer would not end when the
  // application quits.
  services.make_updater = [] {
    auto config = packaged_updater_config();
    config.cancel = process_updates().quitting.get_token();
    return build_feed_updater(config);
  };
  return services;
}

}  // namespace vudi::updates
