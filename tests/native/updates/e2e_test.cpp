/*
 * Runs the updater end to end: a local HTTPS server offers a feed and a signed archive, and the
 * update is checked for, downloaded, verified and installed over a small stub program on disk. The
 * server, certificates and keys are shared by the suite, while the install folder, config and
 * Updates are new for each test. A test that checks for updates first calls publish, which points
 * config.feed_url at the new routes. Results are read from the emitted statuses, the log lines and
 * a listing of the install tree, so a refused update has to leave the folder as it was.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <future>
#include <thread>

#include "https_feed_server.hpp"
#include "core/lifecycle_log.hpp"
#include "test_support.hpp"
#include "update_fixtures.hpp"
#include "updates/feed_updater.hpp"
#include "updates/install_folder.hpp"
#include "updates/update_commands.hpp"
#include "updates/update_flow.hpp"

using namespace vudi;
using namespace vudi::updates;
using namespace vudi::testing;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

constexpr const char* kRunning = "0.2.0-beta.4";
constexpr const char* kProgram = "pellax-vudi";

// The script writes its own pid and version to the file named by VUDI_STUB_MARKER, which tells a
// test whether the program was started, as which version and in which process. Run as pid 42, the
// stub for 0.3.0 writes "42 0.3.0".
std::string stub_program(const std::string& version) {
  return fmt::format("#!/bin/sh\necho \"$$ {}\" > \"$VUDI_STUB_MARKER\"\n", version);
}

// The version is carried twice, in the stub and in resources/VERSION, so a test can see that both
// the program and its resources were replaced.
Bytes release_archive(const std::string& version) {
  return make_tar_gz({{kProgram, stub_program(version), ArchiveEntry::Kind::file, 0755},
                      {"resources", "", ArchiveEntry::Kind::folder, 0755},
                      {"resources/VERSION", version}});
}

// The linux-x86_64 entry is the one that matches config.platform. The darwin-aarch64 entry has an
// address and signature that don't belong to the archive, so picking the wrong platform could not
// end in a ready update.
std::string feed_json(const std::string& version, const std::string& url, const std::string& signature) {
  return Json{{"version", version},
              {"notes", "A better shop."},
              {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", signature}}},
                             {"darwin-aarch64", {{"url", "https://elsewhere/x.tar.gz"}, {"signature", "x"}}}}}}
      .dump();
}

std::vector<std::string> split(const Bytes& bytes, int parts) {
  std::vector<std::string> pieces;
  const std::string all(bytes.begin(), bytes.end());
  // The added one keeps the count from going over parts: 10 bytes in 3 parts give a step of 4 and
  // pieces of 4, 4 and 2. Small input can give fewer pieces (4 bytes in 3 parts give 2), and empty
  // input gives none. parts must not be zero.
  const std::size_t step = all.size() / parts + 1;
  for (std::size_t at = 0; at < all.size(); at += step) pieces.push_back(all.substr(at, step));
  return pieces;
}

// Holds a stub install of the running version and the updater state that works on it. Tests vary
// config or the published routes and then drive Updates through the same calls the application
// uses.
struct EndToEnd : ::testing::Test {
  // The server presents certificate; stranger is one it does not use, for the case where the
  // client trusts the wrong authority.
  static inline Certificate certificate, stranger;
  static inline KeyPair key, other_key;
  static inline HttpsFeedServer* server = nullptr;
  static void SetUpTestSuite() {
    certificate = make_certificate(fresh_folder("tls"));
    stranger = make_certificate(fresh_folder("tls-other"));
    key = make_key_pair(fresh_folder("keys"));
    other_key = make_key_pair(fresh_folder("other-keys"));
    // Built last because it needs the certificate. It is held by pointer so that TearDownTestSuite
    // decides when it ends, rather than static destruction at process exit.
    server = new HttpsFeedServer(certificate);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  fs::path install_dir;
  std::string old_listing;
  UpdaterConfig config;
  Updates u;
  // Counts the publish calls of one test, so that a second publish gets paths of its own and
  // leaves the earlier routes alone.
  int serial = 0;

  void SetUp() override {
    // The log and the recorder outlive a single test, so what an earlier one left is dropped
    // before this one looks at them.
    clear_log();
    recorder().take();
    install_dir = fresh_folder("install") / "Pellax Vudi";
    write_text(install_dir / kProgram, stub_program(kRunning));
    fs::permissions(install_dir / kProgram, fs::perms::owner_all, fs::perm_options::add);
    write_text(install_dir / "resources" / "VERSION", kRunning);
    ASSERT_EQ(error_of(mark_install_folder(install_dir)), std::nullopt);  // as the installer leaves it
    // Taken after the folder is complete and marked, as the baseline for expect_old_install_whole.
    // A test that adds a file of its own has to take the listing again.
    old_listing = tree_listing(install_dir);

    config.pubkey = key.file_base64;
    config.ca_file = certificate.cert.string();
    config.install_dir = install_dir;
    config.executable = kProgram;
    config.running_version = kRunning;
    config.platform = "linux-x86_64";
    u.services.configured = true;
    // The closure captures the fixture and reads config when it is called, not here. Changes a
    // test makes to config after SetUp therefore reach the updater, as long as they come before
    // the check.
    u.services.make_updater = [this] { return build_feed_updater(config); };
    // No path means no preferences file, so the outcome doesn't depend on settings stored on the
    // machine.
    u.services.prefs_path = [] { return std::optional<fs::path>(); };
    load_update_prefs(u);
  }

  // Publishes a feed and an archive under fresh paths; answers the archive's address.
  std::string publish(const std::string& feed_version, const Bytes& served, const std::string& signature,
                      Route archive_route = {}) {
    // The test name and serial make the path, such as /RestartsIntoTheInstalledVersion/1, so tests
    // sharing the server don't overwrite one another's routes.
    const std::string base = fmt::format("/{}/{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), ++serial);
    // Just the body is filled in here; status, pieces, pause and claimed length stay as the caller
    // set them, which is how a test brings in a slow or failing download.
    archive_route.body = std::string(served.begin(), served.end());
    server->route(base + "/app.tar.gz", archive_route);
    const std::string archive_url = server->url(base + "/app.tar.gz");
    server->route(base + "/latest.json", {200, feed_json(feed_version, archive_url, signature)});
    config.feed_url = server->url(base + "/latest.json");
    return archive_url;
  }

  // The version goes into the text signed together with the archive. A caller can thus sign a
  // version other than the one the feed announces, or sign with a key other than the configured
  // one.
  std::string signed_for(const Bytes& archive, const std::string& version, const KeyPair& by = key) {
    return sign(by, archive, fmt::format("timestamp:1700000000 file:app.tar.gz version:{}", version));
  }

  std::vector<UpdateStatus> statuses() { return emitted_statuses(); }

  // Compares the folder's contents with the baseline and then looks at its parent, because a
  // staging or old folder left beside the install would not show up in the listing.
  void expect_old_install_whole() {
    EXPECT_EQ(tree_listing(install_dir), old_listing);
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(install_dir.parent_path())) beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"Pellax Vudi"}) << "no staging or old folder left";
  }
};

}  // namespace

TEST_F(EndToEnd, FoundDownloadedWithProgressVerifiedAndInstalledWhenQuitting) {
  const Bytes archive = release_archive("0.3.0");
  Route slow;
  // Three pieces with pauses between them spread the download over time, so progress is reported
  // before it ends.
  slow.pieces = split(archive, 3);
  slow.pause = milliseconds(300);
  publish("0.3.0", archive, signed_for(archive, "0.3.0"), slow);

  EXPECT_EQ(check_update_command(u).value(), update_status_json(UpdateStatus::ready("0.3.0")));
  auto seen = statuses();
  // Four is the least that shows progress: checking, downloading at zero bytes, one progress
  // report and ready.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front(), UpdateStatus::checking());
  EXPECT_EQ(seen[1], UpdateStatus::downloading("0.3.0", 0, std::nullopt));
  EXPECT_EQ(seen.back(), UpdateStatus::ready("0.3.0"));
  // Covers the progress reports between the zero-byte status at index 1, which has no total yet,
  // and the final ready. Starting at 2 lets the first report be compared with zero.
  for (std::size_t i = 2; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].state, UpdateStatus::State::downloading);
    EXPECT_EQ(seen[i].total, archive.size()) << "the announced length";
    EXPECT_GT(seen[i].received, seen[i - 1].received);
  }
  EXPECT_EQ(held_update_version(u), "0.3.0");
  EXPECT_EQ(tree_listing(install_dir), old_listing) << "nothing is installed before it is asked for";

  // The exit event as the run-event handler drives it.
  lifecycle_log("exit requested, code Some(0) (None means the last window closed or the system asked)");
  install_before_quitting(u);
  lifecycle_log("exited");
  const auto lines = log_lines();
  // Looks at the end of the log alone, as the check earlier in the test may have written lines
  // too.
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "exit requested, code Some(0) (None means the last window closed or the system asked)",
                      "installing version 0.3.0 before quitting", "installed version 0.3.0; it opens next time",
                      "exited"}));
  EXPECT_EQ(read_text(install_dir / "resources" / "VERSION"), "0.3.0");
  EXPECT_EQ(read_text(install_dir / kProgram), stub_program("0.3.0"));
  EXPECT_EQ(error_of(check_install_folder(install_dir)), std::nullopt) << "the next update finds its own folder";
  // The parent folder is listed by hand, since expect_old_install_whole would also demand the old
  // contents, which are rightly gone by now.
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(install_dir.parent_path())) beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"Pellax Vudi"});
}

TEST_F(EndToEnd, WithoutALengthProgressCarriesNull) {
  const Bytes archive = release_archive("0.3.0");
  Route slow;
  slow.pieces = split(archive, 2);
  slow.pause = milliseconds(300);
  slow.announce_length = false;
  publish("0.3.0", archive, signed_for(archive, "0.3.0"), slow);
  EXPECT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0"));
  auto seen = statuses();
  ASSERT_GE(seen.size(), 4u);
  // Index 2 is the first report after checking and the zero-byte status, so it has received bytes
  // but still no total.
  EXPECT_EQ(seen[2].state, UpdateStatus::State::downloading);
  EXPECT_GT(seen[2].received, 0u);
  EXPECT_EQ(seen[2].total, std::nullopt);
}

TEST_F(EndToEnd, RestartsIntoTheInstalledVersion) {
  const Bytes archive = release_archive("0.3.0");
  publish("0.3.0", archive, signed_for(archive, "0.3.0"));
  const fs::path work = fresh_folder("driver");
  // The restart happens in a separate process because exec would replace the test runner itself.
  // The arguments follow the order driver_updater_config reads, with the work folder added last.
  // The single quotes keep the install path, which contains a space, as one argument.
  const int status = run(fmt::format("VUDI_STUB_MARKER='{}' '{}' '{}' '{}' '{}' '{}' '{}' '{}'", (work / "marker").string(),
                                     UPDATE_RESTART_DRIVER, config.feed_url, config.pubkey, config.ca_file,
                                     install_dir.string(), kRunning, work.string()));
  EXPECT_EQ(status, 0);
  // exec keeps the process: the stub runs under the driver's own pid, after the guard was let go.
  EXPECT_EQ(read_text(work / "marker"), read_text(work / "driver.pid") + " 0.3.0\n");
  EXPECT_EQ(read_text(work / "let-go"), "single instance released\n");
  EXPECT_EQ(read_text(install_dir / "resources" / "VERSION"), "0.3.0");
  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 2u);
  // This test made no check in its own process, so these lines come from the driver's run.
  EXPECT_EQ(lines[0], "checking for updates (asked in Settings)");
  EXPECT_EQ(lines.back(), "restarting to install an update");
}

// Quit chosen from the menu-bar menu while "restart to update" installs: the process
// ends with the exit lines, and the new version waits for the next launch.
TEST_F(EndToEnd, QuitDuringARestartInstallExitsInsteadOfRestarting) {
  const Bytes archive = release_archive("0.3.0");
  publish("0.3.0", archive, signed_for(archive, "0.3.0"));
  const fs::path work = fresh_folder("quit-driver");
  const int status = run(fmt::format("VUDI_STUB_MARKER='{}' '{}' '{}' '{}' '{}' '{}' '{}' '{}'", (work / "marker").string(),
                                     UPDATE_QUIT_DRIVER, config.feed_url, config.pubkey, config.ca_file,
                                     install_dir.string(), kRunning, work.string()));
  EXPECT_EQ(status, 0);
  // The stub writes this file as soon as it runs, so its absence shows that the new version was
  // installed but not started.
  EXPECT_FALSE(fs::exists(work / "marker")) << "the installed version was started: " << read_text(work / "marker");
  EXPECT_FALSE(fs::exists(work / "let-go"));
  EXPECT_EQ(read_text(work / "restart-answer"), "null\n");
  EXPECT_EQ(read_text(install_dir / "resources" / "VERSION"), "0.3.0") << "in place for the next launch";
  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  // The order matters: the exit is requested before the install is reported done, and "exited"
  // comes after it. Quitting has therefore waited for the install already under way instead of
  // cutting it off.
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "quit chosen from the menu-bar menu",
                      "exit requested, code Some(0) (None means the last window closed or the system asked)",
                      "installed version 0.3.0; it opens next time", "exited"}));
}

TEST_F(EndToEnd, FailuresLeaveTheOldInstallWhole) {
  const Bytes archive = release_archive("0.3.0");
  const std::string good_sig = signed_for(archive, "0.3.0");
  Bytes tampered = archive;
  // Flips one bit of the middle byte. The length stays the same, so the signature has to catch the
  // change rather than a size check.
  tampered[tampered.size() / 2] ^= 0x20;

  // arrange publishes and bends config for one failure. It runs after config has been reset, so
  // its changes last for that case alone.
  struct Case {
    std::string name;
    std::function<void()> arrange;
    UpdateStatus expected;
  };
  // The expected status tells how far the check got. A feed that can't be fetched or read gives
  // failed, without a version; a failure after the feed was read gives download_failed with the
  // announced version; a version that isn't newer gives current.
  const std::vector<Case> cases = {
      {"tampered archive", [&] { publish("0.3.0", tampered, good_sig); }, UpdateStatus::download_failed("0.3.0")},
      {"signed by another key", [&] { publish("0.3.0", archive, signed_for(archive, "0.3.0", other_key)); },
       UpdateStatus::download_failed("0.3.0")},
      {"another key configured",
       [&] {
         publish("0.3.0", archive, good_sig);
         // SetUp configures the key as file_base64, this case as key_line. The failure is expected
         // at the download, not at building the updater, so the key has to be readable in this
         // form as well.
         config.pubkey = other_key.key_line;
       },
       UpdateStatus::download_failed("0.3.0")},
      {"signed version differs", [&] { publish("0.3.0", archive, signed_for(archive, "0.3.1")); },
       UpdateStatus::download_failed("0.3.0")},
      {"same version", [&] { publish(kRunning, archive, signed_for(archive, kRunning)); }, UpdateStatus::current()},
      {"older version", [&] { publish("0.1.0", archive, signed_for(archive, "0.1.0")); }, UpdateStatus::current()},
      {"cut body",
       [&] {
         Route cut;
         // Promises 500 bytes more than the body holds, so the transfer ends before the announced
         // length is reached.
         cut.claimed_length = archive.size() + 500;
         publish("0.3.0", archive, good_sig, cut);
       },
       UpdateStatus::download_failed("0.3.0")},
      {"archive 404", [&] { publish("0.3.0", archive, good_sig, Route{404}); }, UpdateStatus::download_failed("0.3.0")},
      {"archive 500", [&] { publish("0.3.0", archive, good_sig, Route{500}); }, UpdateStatus::download_failed("0.3.0")},
      {"archive redirected", [&] { publish("0.3.0", archive, good_sig, Route{302}); },
       UpdateStatus::download_failed("0.3.0")},
      {"feed 404",
       [&] {
         publish("0.3.0", archive, good_sig);
         // Has to follow publish, which sets feed_url itself and would overwrite this address.
         config.feed_url = server->url("/nothing-here.json");
       },
       UpdateStatus::failed()},
      {"feed 500",
       [&] {
         publish("0.3.0", archive, good_sig);
         server->route("/broken.json", {500, "{}"});
         config.feed_url = server->url("/broken.json");
       },
       UpdateStatus::failed()},
      {"feed not JSON",
       [&] {
         server->route("/garbled.json", {200, "<html>"});
         config.feed_url = server->url("/garbled.json");
       },
       UpdateStatus::failed()},
      {"feed over http",
       [&] {
         publish("0.3.0", archive, good_sig);
         // Replaces the five letters of "https" with "http" and keeps the rest, host and port
         // included, so the scheme is all that differs.
         config.feed_url.replace(0, 5, "http");
       },
       UpdateStatus::failed()},
      {"archive over http",
       [&] {
         const std::string url = publish("0.3.0", archive, good_sig);
         // The feed itself still comes over https, with a good signature; substr(5) drops "https"
         // from the archive address alone. The feed is read, so the failure names the version.
         server->route("/http-archive.json", {200, feed_json("0.3.0", "http" + url.substr(5), good_sig)});
         config.feed_url = server->url("/http-archive.json");
       },
       UpdateStatus::download_failed("0.3.0")},
      {"server with an unknown certificate",
       [&] {
         publish("0.3.0", archive, good_sig);
         // The server keeps its certificate and the client trusts another, so the connection fails
         // before the feed is read and no version is known.
         config.ca_file = stranger.cert.string();
       },
       UpdateStatus::failed()},
      {"archive larger than the cap",
       [&] {
         publish("0.3.0", archive, good_sig);
         // One byte under the archive's size, the smallest overrun the cap has to refuse.
         config.max_download_bytes = archive.size() - 1;
       },
       UpdateStatus::download_failed("0.3.0")},
  };
  const UpdaterConfig base = config;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    config = base;
    // A new Updates for each case keeps a status or held update from one case out of the next. The
    // copied services still build from the fixture's config.
    Updates fresh;
    fresh.services = u.services;
    fresh.prefs.set({true, true});
    c.arrange();
    EXPECT_EQ(check_for_update(fresh, true), c.expected);
    EXPECT_EQ(held_update_version(fresh), std::nullopt);
    // With no update held, quitting has nothing to install and must leave the folder alone.
    install_before_quitting(fresh);
    expect_old_install_whole();
    recorder().take();
  }
}

TEST_F(EndToEnd, QuittingCancelsADownloadInFlightAndKeepsNothing) {
  const Bytes archive = release_archive("0.3.0");
  Route stalled;
  stalled.pieces = split(archive, 2);
  stalled.pause = std::chrono::seconds(3);  // uncancelled, the download would end ready
  publish("0.3.0", archive, signed_for(archive, "0.3.0"), stalled);
  // Set before the check builds its updater, so the download carries the token of u.quitting and
  // can be stopped when install_before_quitting runs.
  config.cancel = u.quitting.get_token();
  // The check blocks until the download ends, so it runs on a thread of its own while this one
  // quits.
  auto check = std::async(std::launch::async, [&] { return check_for_update(u, true); });
  // The zero-byte status shows that the feed has been read and the archive is next. Before any
  // status is set the comparison sees nullopt, which is unequal, so the wait goes on.
  while (u.status.get().value_or(std::nullopt) != UpdateStatus::downloading("0.3.0", 0, std::nullopt))
    std::this_thread::sleep_for(milliseconds(10));
  // Far shorter than the 3 second pause between the pieces, so the quit falls in the middle of the
  // transfer.
  std::this_thread::sleep_for(milliseconds(100));
  install_before_quitting(u);
  EXPECT_EQ(check.get(), UpdateStatus::download_failed("0.3.0"));
  EXPECT_EQ(held_update_version(u), std::nullopt);
  expect_old_install_whole();
}

TEST_F(EndToEnd, AnArchiveEntryWithDotDotIsRefusedAtInstall) {
  const Bytes archive = make_tar_gz({{kProgram, stub_program("0.3.0"), ArchiveEntry::Kind::file, 0755},
                                     {"../escaped.txt", "outside"}});
  publish("0.3.0", archive, signed_for(archive, "0.3.0"));
  // The signature covers the archive's bytes, not the paths inside it, so the bad entry is found
  // when the archive is unpacked for installing.
  ASSERT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0")) << "the signature itself holds";

  auto outcome = restart_app_command(u);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error(), "the update archive holds an unsafe path: ../escaped.txt");
  EXPECT_EQ(held_update_version(u), "0.3.0") << "kept for another try";
  expect_old_install_whole();

  // The update is still held, so quitting tries it again and meets the same refusal. There is no
  // caller to answer by then, so the error goes to the log.
  install_before_quitting(u);
  const auto lines = log_lines();
  EXPECT_EQ(lines.back(), "the update didn't install before quitting: the update archive holds an unsafe path: ../escaped.txt");
  expect_old_install_whole();
  // "../escaped.txt" would land beside the install folder, in its parent.
  EXPECT_FALSE(fs::exists(install_dir.parent_path() / "escaped.txt"));
}

TEST_F(EndToEnd, ASignedOlderVersionIsNeverInstalled) {
  const Bytes archive = release_archive("0.1.0");
  config.feed_url = server->url("/latest.json");
  const auto built = build_feed_updater(config);
  ASSERT_TRUE(built);
  const UpdateRecord older{"0.1.0", "https://127.0.0.1/app.tar.gz", signed_for(archive, "0.1.0")};
  // Calls install directly with a correctly signed archive, going past the check that would have
  // answered current. The install has to compare versions on its own: 0.1.0 is below the running
  // 0.2.0-beta.4.
  EXPECT_EQ(error_of((*built)->install(older, archive)), "version 0.1.0 is not newer than 0.2.0-beta.4");
  expect_old_install_whole();
}

TEST_F(EndToEnd, TheUpdaterCannotBeBuiltWithoutFeedOrKey) {
  // The plus sign turns each lambda into a plain function pointer, giving the list one common type
  // to loop over.
  for (auto change : {+[](UpdaterConfig& c) { c.feed_url.clear(); }, +[](UpdaterConfig& c) { c.pubkey.clear(); },
                      +[](UpdaterConfig& c) { c.pubkey = "RWQ"; }, +[](UpdaterConfig& c) { c.install_dir.clear(); }}) {
    UpdaterConfig broken = config;
    // SetUp leaves feed_url empty, so it is filled in first; otherwise each build would fail for
    // the missing feed, whatever the change was.
    broken.feed_url = "https://127.0.0.1/latest.json";
    change(broken);
    EXPECT_FALSE(build_feed_updater(broken));
  }
}

// A merchant who put a file of their own beside the program: the updater's install (the
// one both restart_app and quitting run) refuses, and every file stays as it was.
TEST_F(EndToEnd, AForeignFileInTheInstallFolderRefusesTheUpdateAndTouchesNothing) {
  write_text(install_dir / "my-notes.txt", "keep me");
  // Takes the baseline again so that the merchant's file counts as part of what must survive.
  old_listing = tree_listing(install_dir);
  const Bytes archive = release_archive("0.3.0");
  const std::string signature = signed_for(archive, "0.3.0");
  publish("0.3.0", archive, signature);
  ASSERT_EQ(check_for_update(u, true), UpdateStatus::ready("0.3.0"));

  const auto built = build_feed_updater(config);
  ASSERT_TRUE(built);
  // Installs through an updater built here so the refusal text can be read, and it has to name the
  // file in the way.
  const auto refusal = error_of((*built)->install({"0.3.0", "https://127.0.0.1/app.tar.gz", signature}, archive));
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("my-notes.txt"), std::string::npos) << *refusal;
  expect_old_install_whole();

  install_before_quitting(u);
  // rfind with position 0 matches at the start alone, which makes this a test of the prefix; the
  // reason after it is left open.
  EXPECT_EQ(log_lines().back().rfind("the update didn't install before quitting: ", 0), 0u) << log_lines().back();
  expect_old_install_whole();
  EXPECT_EQ(read_text(install_dir / "my-notes.txt"), "keep me");
}

// A program that does not live in a folder of its own reads updating as off, says why
// once at start, and never asks the feed.
TEST_F(EndToEnd, UpdatingIsOffOutsideAFolderOfItsOwn) {
  EXPECT_TRUE(feed_update_services(config, true).configured) << "the installed folder";
  EXPECT_FALSE(feed_update_services(config, false).configured);
  EXPECT_EQ(feed_update_services(config, false).off_reason, "") << "no updater: off for the usual reason";

  write_text(install_dir / "other-program", "#!/bin/sh\n");
  Updates shared;
  shared.services = feed_update_services(config, true);
  // The same arguments gave configured above; the added file is what turns updating off.
  EXPECT_FALSE(shared.services.configured);
  EXPECT_NE(shared.services.off_reason.find("other-program"), std::string::npos) << shared.services.off_reason;
  start_update_loop(shared);
  EXPECT_FALSE(shared.loop_started);
  // Compares the whole log, so the reason has to appear exactly once and with no line about a
  // check.
  EXPECT_EQ(log_lines(), std::vector<std::string>{"updates are off: " + shared.services.off_reason});
  // All three commands answer off rather than an error, including the two that would otherwise ask
  // the feed.
  EXPECT_EQ(update_status_command(shared).value(), update_status_json(UpdateStatus::off()));
  EXPECT_EQ(check_update_command(shared).value(), update_status_json(UpdateStatus::off()));
  EXPECT_EQ(download_update_command(shared).value(), update_status_json(UpdateStatus::off()));
  EXPECT_EQ(read_text(install_dir / "other-program"), "#!/bin/sh\n");
}
