// The process signals, each in a child process of its own: the ending signals run the
// handler on the event loop and the process ends normally; a write past the file-size limit
// fails instead of killing the process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "process_signals.h"

namespace {

// Runs body in a child and returns its wait status.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

TEST(ProcessSignals, EndingSignalsEndTheLoopInsteadOfTheProcess) {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    const int status = InChild([number] {
      int argc = 1;
      char name[] = "dawnrook";
      char* argv[] = {name, nullptr};
      QCoreApplication app(argc, argv);
      int ran = 0;
      HandleProcessSignals(&app, [&ran] {
        ++ran;
        QCoreApplication::exit(0);
      });
      // Sent while the loop runs, as a session's end arrives; a loop that never sees it ends
      // with 2 after a while.
      QTimer::singleShot(0, [number] { kill(getpid(), number); });
      QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
      const int rc = app.exec();
      return rc == 0 && ran == 1 ? 0 : 3;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << strsignal(number) << ": " << Describe(status);
  }
}

TEST(ProcessSignals, AWritePastTheFileSizeLimitFailsInsteadOfKilling) {
  const std::string path = testing::TempDir() + "dawnrook-fsize-" + std::to_string(getpid());
  const int status = InChild([&path] {
    int argc = 1;
    char name[] = "dawnrook";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    HandleProcessSignals(&app, nullptr);
    struct rlimit small = {16, 16};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 4;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return 5;
    const std::string data(4096, 'x');
    const bool written =
        std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
    std::fclose(f);
    return written ? 6 : 0;
  });
  unlink(path.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
}

}  // namespace
