// A program the test starts with an environment of its own (the test's, with some variables
// set), whose output it reads line by line. Header-only. Ended (killed) when it goes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class TChild {
 public:
  // env: "NAME=value" entries that replace or add to the test's own environment.
  TChild(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& own : env) replaced = replaced || own.rfind(name, 0) == 0;
      if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    if (posix_spawn(&Pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) Pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    Out = fds[0];
  }
  ~TChild() {
    if (Out >= 0) close(Out);
    if (Pid <= 0) return;
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Started() const { return Pid > 0; }

  // Its next line of output (without the newline) within timeoutMs; nullopt when none came or
  // it ended.
  std::optional<std::string> Line(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const size_t end = Buffer.find('\n');
      if (end != std::string::npos) {
        std::string line = Buffer.substr(0, end);
        Buffer.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd readable{Out, POLLIN, 0};
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1)
        return std::nullopt;
      char chunk[256];
      const ssize_t n = read(Out, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      Buffer.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  pid_t Pid = 0;
  int Out = -1;
  std::string Buffer;
};

}  // namespace testsupport
