// The running instance's socket: one line asked, one answer, then the connection closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_server.h"
#include "instance.h"

namespace {

// Sends bytes as a later start would (and, when told, stops sending, as a caller that went
// away) and runs the event loop until the server hangs up; returns what it answered.
std::string Ask(const std::string& socketPath, const std::string& bytes, bool stopSending) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  if (stopSending) shutdown(fd, SHUT_WR);
  std::string answer;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    char buffer[64];
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) answer.append(buffer, static_cast<size_t>(n));
    if (n == 0) break;  // hung up
    if (waited.elapsed() > 5000) {
      ADD_FAILURE() << "the server kept the connection open";
      break;
    }
  }
  close(fd);
  return answer;
}

TEST(CommandSocket, AnswersOneLineAndHangsUp) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  TInstanceLock lock(dir.path().toStdString() + "/run");
  ASSERT_EQ(lock.State(), TInstanceLock::TState::Acquired);
  std::string error;
  const int fd = lock.Listen(&error);
  ASSERT_GE(fd, 0) << error;

  TCommandServer server;
  std::vector<TCommand> ran;
  bool ringing = false;
  server.SetHandler([&](TCommand command) {
    ran.push_back(command);
    return command != TCommand::Silence || ringing;
  });
  ASSERT_TRUE(server.ServeSocket(fd));

  struct Case {
    const char* Name;
    std::string Request;
    bool Ringing;
    std::string Answer;
    std::vector<TCommand> Ran;
    bool StopSending = false;
  };
  const std::string longLine(300, 'S');
  const Case cases[] = {
      {"a command", "Show\n", false, "true\n", {TCommand::Show}},
      {"Silence while ringing", "Silence\n", true, "true\n", {TCommand::Silence}},
      {"Silence with nothing ringing", "Silence\r\n", false, "false\n", {TCommand::Silence}},
      {"an unknown command", "Shout\n", false, "error unknown command\n", {}},
      {"a line longer than any request", longLine + "\n", false, "error unknown command\n", {}},
      {"no end of line within the limit", longLine, false, "", {}},
      {"a caller gone before the end of its line", "Sho", false, "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ran.clear();
    ringing = c.Ringing;
    EXPECT_EQ(Ask(lock.SocketPath(), c.Request, c.StopSending), c.Answer);
    EXPECT_EQ(ran, c.Ran);
  }
}

}  // namespace
