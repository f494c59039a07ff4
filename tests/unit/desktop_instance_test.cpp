// One instance per user: the lock in a private folder, the socket's request and answer, and
// the autostart entry on disk.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "../support/temp_folder.h"
#include "autostart.h"
#include "desktop_paths.h"
#include "instance.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The mask drops the file type bits and keeps the permissions, so a folder compares equal to plain
// 0700. The struct starts zeroed, so a failed stat yields 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(InstanceLock, TheFirstHoldsItUntilItLetsGo) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  const std::string run = dirPath + "/run/dawnrook";
  auto first = std::make_unique<TInstanceLock>(run);
  ASSERT_EQ(first->State(), TInstanceLock::TState::Acquired) << first->Error();
  EXPECT_EQ(ModeOf(run), 0700u);
  TInstanceLock second(run);
  EXPECT_EQ(second.State(), TInstanceLock::TState::HeldByOther);
  EXPECT_FALSE(second.WaitForRelease(50));
  first.reset();
  EXPECT_TRUE(second.WaitForRelease(1000));
  TInstanceLock third(run);
  EXPECT_EQ(third.State(), TInstanceLock::TState::Acquired);
}

TEST(InstanceLock, RefusesAFolderOthersMayEnterOrALink) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  const std::string open = dirPath + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
  chmod(open.c_str(), 0755);
  TInstanceLock inOpen(open);
  EXPECT_EQ(inOpen.State(), TInstanceLock::TState::Unavailable);
  EXPECT_NE(inOpen.Error().find("not a private folder"), std::string::npos);

  const std::string target = dirPath + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  const std::string link = dirPath + "/link";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(TInstanceLock(link).State(), TInstanceLock::TState::Unavailable);
  EXPECT_FALSE(fs::exists(target + "/lock"));
}

// A listener that answers one request as the running instance's socket does.
std::string ServeOne(int listenFd, const std::string& answer) {
  // Blocks until a start connects. The listening socket already exists when the thread begins, so
  // a connection made before this call waits in the queue.
  const int client = accept(listenFd, nullptr, nullptr);
  if (client < 0) return {};
  char buffer[64] = {};
  // One byte of the buffer stays free, so the request would remain terminated.
  const ssize_t n = recv(client, buffer, sizeof buffer - 1, 0);
  // The answer goes out only when the peer runs under the same user; anyone else is hung up on
  // without a word.
  if (PeerUid(client) == static_cast<long>(getuid()))
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  // Closing ends the stream for the client; with an empty answer this is all it sees.
  close(client);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

TEST(InstanceSocket, RequestAndAnswer) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  TInstanceLock lock(dirPath + "/run");
  ASSERT_EQ(lock.State(), TInstanceLock::TState::Acquired);
  // A socket file left by a crashed instance is replaced.
  std::ofstream(lock.SocketPath()) << "stale";
  std::string error;
  const int fd = lock.Listen(&error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(ModeOf(lock.SocketPath()) & 077, 0u);

  struct Case {
    TCommand Command;
    const char* Answer;
    std::optional<bool> Result;
  };
  const Case cases[] = {
      {TCommand::Silence, "true\n", true},
      {TCommand::Silence, "false\n", false},
      {TCommand::Quit, "true\n", true},
      {TCommand::Show, "error unknown command\n", std::nullopt},
      {TCommand::Configure, "", std::nullopt},  // hung up without a word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CommandName(c.Command));
    std::string request;
    std::thread server([&] { request = ServeOne(fd, c.Answer); });
    std::string why;
    const std::optional<bool> result = SendOverSocket(lock.SocketPath(), c.Command, 2000, &why);
    server.join();
    EXPECT_EQ(request, std::string(CommandName(c.Command)) + "\n");
    EXPECT_EQ(result, c.Result);
    if (!c.Result) {
      EXPECT_FALSE(why.empty());
    }
  }
  close(fd);
}

TEST(InstanceSocket, NobodyListening) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  std::string why;
  EXPECT_EQ(SendOverSocket(dirPath + "/socket", TCommand::Show, 100, &why), std::nullopt);
  EXPECT_NE(why.find("cannot connect"), std::string::npos) << why;
}

// A listener that takes no connections, as a stopped instance: with room in its queue the
// request waits for an answer that never comes; with its queue full the connect itself
// cannot finish. Either way the start gives up at its deadline and says why.
TEST(InstanceSocket, AStoppedInstanceEndsAtTheDeadline) {
  struct Case {
    const char* Name;
    bool QueueFull;
    const char* Why;
  };
  const Case cases[] = {
      {"room in the queue", false, "did not answer in time"},
      {"a full queue", true, "takes no connections"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTempFolder folder("desktop");
    const std::string dirPath = folder.Path();
    const std::string path = dirPath + "/socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A queue of one: one waiting connection fills it.
    ASSERT_EQ(listen(listener, 0), 0);
    int waiting = -1;
    if (c.QueueFull) {
      waiting = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ASSERT_EQ(connect(waiting, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    auto sent = std::async(std::launch::async, [&] {
      std::string why;
      const std::optional<bool> answer = SendOverSocket(path, TCommand::Show, 300, &why);
      return std::make_pair(answer, why);
    });
    if (sent.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << "the start waited past its deadline";
      close(accept(listener, nullptr, nullptr));  // makes room, so that the connect ends
    }
    const auto [answer, why] = sent.get();
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_NE(why.find(c.Why), std::string::npos) << why;
    if (waiting >= 0) close(waiting);
    close(listener);
  }
}

// The line ending may be missing, a newline, or carriage return and newline. The name itself must
// match whole and in its exact case, so "quit" and "Show now" give nothing.
TEST(InstanceSocket, Requests) {
  EXPECT_EQ(ParseRequest("Show\n"), TCommand::Show);
  EXPECT_EQ(ParseRequest("Silence\r\n"), TCommand::Silence);
  EXPECT_EQ(ParseRequest("Quit"), TCommand::Quit);
  EXPECT_EQ(ParseRequest("quit\n"), std::nullopt);
  EXPECT_EQ(ParseRequest("Show now\n"), std::nullopt);
  EXPECT_EQ(ParseRequest(""), std::nullopt);
}

TEST(Autostart, WrittenAndRemoved) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  const std::string path = dirPath + "/cfg/autostart/org.dawnrook.Dawnrook.desktop";
  EXPECT_FALSE(AutostartExists(path));
  std::string error;
  ASSERT_TRUE(WriteAutostart(path, "\"/opt/my clock/dawnrook\"", &error)) << error;
  EXPECT_TRUE(AutostartExists(path));
  EXPECT_EQ(ModeOf(dirPath + "/cfg/autostart"), 0700u);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"/opt/my clock/dawnrook\"\n"), std::string::npos);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  ASSERT_TRUE(WriteAutostart(path, "dawnrook", &error)) << error;  // replaced whole
  EXPECT_NE(ReadText(path).find("\nExec=dawnrook\n"), std::string::npos);
  EXPECT_EQ(fs::directory_iterator(dirPath + "/cfg/autostart")->path().filename(),
            "org.dawnrook.Dawnrook.desktop");  // no temporary left behind
  ASSERT_TRUE(RemoveAutostart(path, &error));
  EXPECT_FALSE(AutostartExists(path));
  EXPECT_TRUE(RemoveAutostart(path, &error));      // already gone
  EXPECT_FALSE(WriteAutostart(path, "", &error));  // a path that could not be quoted
}

// The entry names the program it starts in TryExec too, unquoted, so that a session skips
// it once the program is gone; desktop-file-validate accepts what is written.
TEST(Autostart, TryExecNamesTheProgramOfExec) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  const std::string path = dirPath + "/org.dawnrook.Dawnrook.desktop";
  const std::pair<std::string, std::string> cases[] = {
      {"dawnrook", "dawnrook"},  // installed: looked up in PATH, as Exec is
      {"/opt/clock/dawnrook", "/opt/clock/dawnrook"},
      {"/opt/my clock/dawnrook", "/opt/my clock/dawnrook"},
      {R"(/opt/"a" `b` $c/dawnrook)", R"(/opt/"a" `b` $c/dawnrook)"},
      {R"(/opt/back\slash/dawnrook)", R"(/opt/back\\slash/dawnrook)"},
      {"/opt/100%/dawnrook", "/opt/100%/dawnrook"},
  };
  for (const auto& [program, tryExec] : cases) {
    SCOPED_TRACE(program);
    const std::string exec = program == "dawnrook" ? program : DesktopExecArgument(program);
    std::string error;
    ASSERT_TRUE(WriteAutostart(path, exec, &error)) << error;
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("\nTryExec=" + tryExec + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=" + exec + "\n"), std::string::npos) << text;
    EXPECT_EQ(std::system(("desktop-file-validate " + path).c_str()), 0) << text;
  }
}

TEST(Autostart, RefusedWriteSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  const std::string locked = dirPath + "/autostart";
  ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
  std::string error;
  EXPECT_FALSE(WriteAutostart(locked + "/org.dawnrook.Dawnrook.desktop", "dawnrook", &error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  chmod(locked.c_str(), 0700);
}

TEST(Autostart, AFileWhereTheFolderShouldBe) {
  const TTempFolder folder("desktop");
  const std::string dirPath = folder.Path();
  std::ofstream(dirPath + "/autostart") << "x";
  std::string error;
  EXPECT_FALSE(
      WriteAutostart(dirPath + "/autostart/org.dawnrook.Dawnrook.desktop", "dawnrook", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
