// A program of the test's on a clock read from a time file of libfaketime's, with
// faketime_wake preloaded beside it (or libfaketime alone), its output read line by line.
#pragma once

#include <glob.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/child_process.h"

namespace testsupport {

// Where Debian keeps libfaketime; empty when it is not installed.
inline std::string LibFaketime() {
  glob_t found{};
  std::string path;
  if (glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
    path = found.gl_pathv[0];
  globfree(&found);
  return path;
}

class TFakedClock {
 public:
  TFakedClock() {
    char folder[] = "/tmp/dawnrook-faketime.XXXXXX";
    if (mkdtemp(folder)) Folder = folder;
    File = Folder + "/clock";
  }
  ~TFakedClock() {
    Program.reset();
    std::remove(File.c_str());
    rmdir(Folder.c_str());
  }
  TFakedClock(const TFakedClock&) = delete;
  TFakedClock& operator=(const TFakedClock&) = delete;

  // The clock as libfaketime reads it: "+3600" is the real one an hour on.
  void Set(const std::string& text) { std::ofstream(File) << text << "\n"; }

  // Starts argv on the clock of the file, read at every look; waits stay on the real clock.
  // withWake: faketime_wake preloaded before libfaketime; suspend: a jump is a suspend.
  TChild& Start(const std::vector<std::string>& argv, bool withWake, bool suspend = false) {
    const std::string preload =
        withWake ? std::string(FAKETIME_WAKE) + " " + LibFaketime() : LibFaketime();
    std::vector<std::string> env = {"LD_PRELOAD=" + preload, "FAKETIME_TIMESTAMP_FILE=" + File,
                                    "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1",
                                    "FAKETIME_WAKE_SUSPEND=" + std::string(suspend ? "1" : "0")};
    Program = std::make_unique<TChild>(argv, env);
    return *Program;
  }

 private:
  std::string Folder;
  std::string File;
  std::unique_ptr<TChild> Program;
};

// "key=value" fields of a line: the value of key, or nullopt.
inline std::optional<long long> Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return std::nullopt;
  return std::stoll(line.substr(at + key.size() + 2));
}

}  // namespace testsupport
