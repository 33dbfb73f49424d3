/*
 * Writes real log files below a temporary state folder and reads them back as text. XDG_STATE_HOME
 * steers the log there, so it must be set before the first line is written. The cases cover the
 * line format, the size limit, a folder that cannot be made and a write cut short.
 */
#include "core/lifecycle_log.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct LogTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("vudi-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path file() const { return dir / "io.brenvoll.kelvane" / "lifecycle.log"; }
  std::string read() const {
    std::ifstream in(file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void fill(std::size_t bytes) {
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << std::string(bytes, 'x');
  }
};
}  // namespace

TEST_F(LogTest, FirstLineCreatesFolderAndFileInTheLineFormat) {
  vudi::lifecycle_log("started");
  std::regex line(R"(^\d+ pid=)" + std::to_string(::getpid()) + R"( started\n$)");
  EXPECT_TRUE(std::regex_match(read(), line)) << read();
}

// A file of exactly 65536 bytes is kept and appended to; at 65537 it is dropped before the new
// line is written. The size is checked before writing, so the file may end up above the limit by
// one line.
TEST_F(LogTest, SizeRuleDeletesOnlyAboveTheLimit) {
  fill(65536);
  vudi::lifecycle_log("kept");
  EXPECT_EQ(fs::file_size(file()), 65536u + read().substr(65536).size());
  EXPECT_TRUE(read().starts_with(std::string(65536, 'x')));

  fill(65537);
  vudi::lifecycle_log("fresh");
  EXPECT_TRUE(read().ends_with(" fresh\n"));
  EXPECT_EQ(read().find('x'), std::string::npos);
}

TEST_F(LogTest, AFolderThatCannotBeMadeIsSilent) {
  // A plain file where the log folder should be: the line is dropped, nothing is thrown.
  fs::create_directories(dir);
  std::ofstream(dir / "io.brenvoll.kelvane") << "in the way";
  EXPECT_NO_THROW(vudi::lifecycle_log("nowhere"));
  std::ifstream in(dir / "io.brenvoll.kelvane");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "in the way");
}

// A disk that fills in the middle of a line (here a file-size limit a few bytes above the
// log's size, in a child process): the part written is taken back, the log holds whole lines.
TEST_F(LogTest, AShortWriteLeavesOnlyWholeLines) {
  vudi::lifecycle_log("before");
  const std::string before = read();
  ASSERT_TRUE(before.ends_with(" before\n"));
  for (const std::size_t room : {1u, 10u, 40u}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      // With SIGXFSZ ignored, a write past the limit comes back short or fails instead of killing
      // the child.
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      // The limit counts from the start of the file, hence the current size plus the room. The 100
      // z make the line longer than even the largest room of 40.
      limit.rlim_cur = before.size() + room;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      vudi::lifecycle_log("a line far longer than the room left on the disk " + std::string(100, 'z'));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read(), before) << "room " << room;
  }
  // The limit applied only to the children, so the parent can append again, directly after the
  // last whole line.
  vudi::lifecycle_log("after");
  EXPECT_TRUE(read().starts_with(before));
  EXPECT_TRUE(read().ends_with(" after\n")) << read();
}
