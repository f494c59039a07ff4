// A private X server for tests that need a real one: Xvfb on a display number it chooses
// itself, a QApplication on it, and xdotool to type on it. Header-only, so a test program
// needs nothing more than the include.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// Runs a program from PATH and waits for it; its exit code, or -1 when it could not run.
inline int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Xvfb on the first free display; it writes the number it took to a pipe (-displayfd). It takes
// no lock on that display, so servers of parallel test programs start one at a time: the next
// one then finds the display's socket taken.
class TXvfb {
 public:
  // extraArgs: more of the server's options ("-extension", "XFIXES" to run without one).
  explicit TXvfb(std::vector<std::string> extraArgs = {}) : ExtraArgs(std::move(extraArgs)) {
    const int startLock =
        open("/tmp/.dawnrook-xvfb-start.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (startLock >= 0) flock(startLock, LOCK_EX);
    Start();
    if (startLock >= 0) close(startLock);
  }
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;
  ~TXvfb() {
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
  }

  // ":N", empty when the server did not start.
  std::string Display;

 private:
  void Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // Kept apart from 3, the descriptor the server is told to write to.
    const int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
    close(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<const char*> argv = {"Xvfb",     "-displayfd", "3", "-nolisten", "tcp",
                                     "-noreset", "-screen",    "0", "800x600x24"};
    for (const std::string& arg : ExtraArgs) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    const bool spawned = posix_spawnp(&Pid, argv[0], &actions, nullptr,
                                      const_cast<char* const*>(argv.data()), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(writeEnd);
    if (!spawned) {
      Pid = 0;
      close(fds[0]);
      return;
    }
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 15000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) Display = ":" + number;
  }

  std::vector<std::string> ExtraArgs;
  pid_t Pid = 0;
};

// Xvfb with a QApplication on it over xcb. DISPLAY points at the server while this lives,
// so programs started by the test (xdotool) type on it too.
class TX11Application {
 public:
  explicit TX11Application(std::vector<std::string> serverArgs = {})
      : Server(std::move(serverArgs)) {
    if (Server.Display.empty()) return;
    if (const char* old = std::getenv("DISPLAY")) OldDisplay = old;
    setenv("DISPLAY", Server.Display.c_str(), 1);
    App = std::make_unique<QApplication>(Argc, Argv);
  }
  ~TX11Application() {
    App.reset();
    if (OldDisplay) {
      setenv("DISPLAY", OldDisplay->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  bool Running() const { return App != nullptr; }
  const std::string& Display() const { return Server.Display; }

 private:
  TXvfb Server;
  std::optional<std::string> OldDisplay;
  // The command line overrides QT_QPA_PLATFORM=offscreen of the test environment. Qt takes
  // its options out of argv, so every application gets a fresh one.
  char Name[8] = "x11test";
  char PlatformOption[10] = "-platform";
  char Platform[4] = "xcb";
  char* Argv[4] = {Name, PlatformOption, Platform, nullptr};
  int Argc = 3;
  std::unique_ptr<QApplication> App;
};

// Runs the event loop until done() holds or timeoutMs passes; whether it held.
template <typename F>
bool WaitFor(F done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Runs the event loop for ms milliseconds, for checks that something did not happen.
inline void Pump(int ms) {
  WaitFor([] { return false; }, ms);
}

// Types on the server with the XTest extension, as a user would: "ctrl+alt+x", "Num_Lock".
inline bool XdotoolKey(const std::string& keys) {
  return RunProgram({"xdotool", "key", keys}) == 0;
}

}  // namespace testsupport
