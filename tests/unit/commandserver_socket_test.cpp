// The running instance's socket: one line asked, one answer, then the connection closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "command_server.h"
#include "instance.h"

namespace {

// A connection of a later start that has not yet said anything. The connect does not
// block: while the server's queue is full, the server is given time to take from it.
int Connect(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  EXPECT_GE(fd, 0) << strerror(errno);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  QElapsedTimer waited;
  waited.start();
  while (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EAGAIN || waited.elapsed() > 5000) {
      ADD_FAILURE() << "connect: " << strerror(errno);
      break;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return fd;
}

// Runs the event loop until the server hangs up on fd, for at most 5 s; what it sent
// before, or nullopt when it kept the connection open.
std::optional<std::string> Answer(int fd) {
  std::string answer;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    char buffer[64];
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) answer.append(buffer, static_cast<size_t>(n));
    if (n == 0) return answer;  // hung up
  }
  return std::nullopt;
}

// Sends bytes as a later start would (and, when told, stops sending, as a caller that went
// away) and runs the event loop until the server hangs up; returns what it answered.
std::string Ask(const std::string& socketPath, const std::string& bytes, bool stopSending) {
  const int fd = Connect(socketPath);
  EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  if (stopSending) shutdown(fd, SHUT_WR);
  const std::optional<std::string> answer = Answer(fd);
  close(fd);
  if (!answer) ADD_FAILURE() << "the server kept the connection open";
  return answer.value_or("");
}

// Nothing has come on fd yet, not even the end.
bool Silent(int fd) {
  char byte;
  return recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

// A running instance's socket with a handler that answers Show.
class ServedSocket : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Lock.State(), TInstanceLock::TState::Acquired);
    std::string error;
    const int fd = Lock.Listen(&error);
    ASSERT_GE(fd, 0) << error;
    Server.SetHandler([](TCommand) { return true; });
    ASSERT_TRUE(Server.ServeSocket(fd));
  }
  void TearDown() override {
    for (int fd : Held) close(fd);
  }
  // Opens n connections that say nothing, and makes sure the server holds them: they are
  // taken before a request that comes after them.
  void Hold(size_t n) {
    for (size_t i = 0; i < n; ++i) Held.push_back(Connect(Path()));
    EXPECT_EQ(Ask(Path(), "Show\n", false), "true\n");
  }
  std::string Path() const { return Lock.SocketPath(); }

  int Argc = 1;
  char Name[5] = "test";
  char* Argv[2] = {Name, nullptr};
  QCoreApplication App{Argc, Argv};
  QTemporaryDir Dir;
  TInstanceLock Lock{Dir.path().toStdString() + "/run"};
  TCommandServer Server;
  std::vector<int> Held;
};

// A caller that never finishes its line, or one too many, does not keep a descriptor: the
// server hangs up on it, and a real request is still answered.
TEST_F(ServedSocket, IdleAndSurplusConnectionsAreClosed) {
  Server.SetIdleLimit(std::chrono::milliseconds(200));
  EXPECT_EQ(Ask(Path(), "Sho", false), "");  // Ask fails when the server never hangs up

  Server.SetIdleLimit(std::chrono::minutes(1));
  Hold(TCommandServer::kMaxConnections);
  Held.push_back(Connect(Path()));  // one more than are held at once
  EXPECT_EQ(Answer(Held.front()), "") << "the oldest connection was kept";
  for (size_t i = 1; i < Held.size(); ++i) EXPECT_TRUE(Silent(Held[i])) << i;
  EXPECT_EQ(Ask(Path(), "Show\n", false), "true\n");
}

// Out of descriptors, the server neither spins on the waiting connection nor leaves it
// waiting for ever: the oldest idle connection gives its descriptor up; with none of its
// own to give, the listener waits until descriptors are free again.
TEST_F(ServedSocket, OutOfDescriptors) {
  Server.SetIdleLimit(std::chrono::minutes(1));
  Hold(3);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 1024);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> spare;
  // Takes every descriptor but one, for the caller's own socket.
  const auto fill = [&spare] {
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) spare.push_back(fd);
    EXPECT_EQ(errno, EMFILE);
    close(spare.back());
    spare.pop_back();
  };

  fill();
  EXPECT_EQ(Ask(Path(), "Show\n", false), "true\n");
  EXPECT_EQ(Answer(Held.front()), "") << "the oldest connection was kept";

  for (size_t i = 1; i < Held.size(); ++i) close(Held[i]);
  Held.resize(1);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  fill();
  const int waiting = Connect(Path());
  ASSERT_EQ(send(waiting, "Show\n", 5, MSG_NOSIGNAL), 5);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(Silent(waiting));
  for (int fd : spare) close(fd);
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(Answer(waiting), "true\n");
  close(waiting);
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
  const std::string unending(kMaxRequestLine + 1, 'S');
  const Case cases[] = {
      {"a command", "Show\n", false, "true\n", {TCommand::Show}},
      {"Silence while ringing", "Silence\n", true, "true\n", {TCommand::Silence}},
      {"Silence with nothing ringing", "Silence\r\n", false, "false\n", {TCommand::Silence}},
      {"an unknown command", "Shout\n", false, "error unknown command\n", {}},
      {"a line longer than any request", longLine + "\n", false, "error unknown command\n", {}},
      {"no end of line within the limit", unending, false, "", {}},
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

// Requests with arguments: checked before the handler sees them, answered with the handler's
// reply however long, and as not available without a handler. The later start's side runs on
// a thread of its own, as it runs in a process of its own.
class Handler : public TRemoteRequests {
 public:
  TReply Handle(const TRequest& request) override {
    Seen.push_back(request);
    if (request.Verb == TVerb::List) return Done(std::string(3 << 20, 'x') + "\n");
    return Refused("no alarm named '" + request.Name + "'");
  }
  std::vector<TRequest> Seen;
};

TEST_F(ServedSocket, RequestsWithArgumentsAreCheckedAndAnswered) {
  const auto ask = [this](const TRequest& request, std::string* error) {
    std::optional<TReply> reply;
    std::thread later([&] { reply = SendRequestOverSocket(Path(), request, 10000, error); });
    QElapsedTimer waited;
    waited.start();
    while (!reply && error->empty() && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    return reply;
  };
  TRequest list;
  list.Verb = TVerb::List;
  std::string error;
  // No handler given yet.
  EXPECT_EQ(ask(list, &error), Failed("the running instance takes no such request")) << error;

  Handler handler;
  Server.SetRequests(&handler);
  const std::optional<TReply> listed = ask(list, &error);
  ASSERT_TRUE(listed) << error;
  EXPECT_EQ(listed->Code, kReplyDone);
  EXPECT_EQ(listed->Text.size(), (3u << 20) + 1);

  TRequest enable;
  enable.Verb = TVerb::Enable;
  enable.Name = "Sleep in";
  EXPECT_EQ(ask(enable, &error), Refused("no alarm named 'Sleep in'")) << error;
  // Arguments that no command line would send are refused before the handler.
  TRequest timer;
  timer.Verb = TVerb::Timer;
  timer.Timer = 7;
  timer.Duration = "10m";
  EXPECT_EQ(ask(timer, &error), Refused("there are countdowns 1 and 2 only")) << error;
  EXPECT_EQ(handler.Seen, (std::vector<TRequest>{list, enable}));
  // On the wire: the header, then the text.
  EXPECT_EQ(Ask(Path(), "Enable Sleep%20in\n", false).substr(0, 11), "reply 2 25\n");
}

}  // namespace
