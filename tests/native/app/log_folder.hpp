#pragma once
// A temporary state folder for the lifecycle log, read back whole.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct TempLog {
  std::filesystem::path dir;
  TempLog() {
    dir = std::filesystem::temp_directory_path() / ("vudi-shell-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ::setenv("XDG_STATE_HOME", dir.c_str(), 1);
  }
  ~TempLog() { std::filesystem::remove_all(dir); }
  // The messages of the log, one per line, without time and pid.
  std::string messages() const {
    std::ifstream in(dir / "io.brenvoll.kelvane" / "lifecycle.log");
    std::string line, out;
    while (std::getline(in, line)) {
      auto first = line.find(' ');
      auto second = first == std::string::npos ? first : line.find(' ', first + 1);
      out += (second == std::string::npos ? line : line.substr(second + 1)) + "\n";
    }
    return out;
  }
};
