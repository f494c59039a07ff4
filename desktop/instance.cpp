#include "instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "autostart.h"

namespace {

// Reads errno, so it has to run before any cleanup such as close() can overwrite it.
std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The path must leave room for its terminating NUL: with the 108-byte sun_path of Linux, 107
// characters fit and 108 are refused rather than cut short.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait for ever". Part of a
// millisecond rounds down to 0, which callers treat as expired.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool PreparePrivateDir(const std::string& dir, std::string* error) {
  const size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeUserDirs(dir.substr(0, slash), error))
    return false;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = Reason("cannot create " + dir);
    return false;
  }
  // Someone else may have made it first (in /tmp anyone can): it must be ours, a real
  // folder, and closed to others.
  struct stat st {};
  // lstat, not stat: a symbolic link is judged as itself and fails the folder test below, wherever
  // it points.
  if (lstat(dir.c_str(), &st) != 0) {
    if (error) *error = Reason(dir);
    return false;
  }
  // The mask 077 covers every group and other bit: mode 0700 leaves 0 and passes, 0750 leaves 050
  // and is refused.
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
    if (error) *error = dir + ": not a private folder of this user";
    return false;
  }
  return true;
}

// Current starts as Unavailable, so each early return that only fills Why leaves that state.
TInstanceLock::TInstanceLock(std::string dir, bool create) : Dir(std::move(dir)) {
  if (Dir.empty()) {
    Why = "no folder for it: neither XDG_RUNTIME_DIR nor a home folder is set";
    return;
  }
  struct stat st {};
  if (!create && lstat(Dir.c_str(), &st) != 0 && errno == ENOENT) {
    Current = TState::Absent;
    return;
  }
  if (!PreparePrivateDir(Dir, &Why)) return;
  const std::string path = Dir + "/lock";
  // An flock belongs to the open file, which a child process would share; O_CLOEXEC keeps a
  // program started from here from holding the lock after this one ends.
  LockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (LockFd < 0) {
    Why = Reason("cannot open " + path);
    return;
  }
  Current = TryLock() ? TState::Acquired : TState::HeldByOther;
}

TInstanceLock::~TInstanceLock() {
  Release();
}

bool TInstanceLock::TryLock() {
  // flock goes with the process: a crashed instance leaves no stale lock.
  return flock(LockFd, LOCK_EX | LOCK_NB) == 0;
}

// Closing the descriptor drops the lock; the file stays on disk. A second call does nothing, so
// the destructor may follow an explicit Release.
void TInstanceLock::Release() {
  if (LockFd >= 0) close(LockFd);
  LockFd = -1;
}

// Tries at least once, even with a timeout of 0. The lock is taken only as a test and given back
// at once, so true doesn't mean this object holds it. Calling it in the Acquired state would give
// up the instance's own lock.
bool TInstanceLock::WaitForRelease(int timeoutMs) {
  if (LockFd < 0) return true;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (TryLock()) {
      flock(LockFd, LOCK_UN);
      return true;
    }
    if (MsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The caller owns the returned descriptor and must close it or hand it on.
int TInstanceLock::Listen(std::string* error) {
  if (Current != TState::Acquired) {
    if (error) *error = "the instance lock is not held";
    return -1;
  }
  sockaddr_un address;
  const std::string path = SocketPath();
  if (!FillAddress(path, address)) {
    if (error) *error = path + ": path too long for a socket";
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = Reason("socket");
    return -1;
  }
  // The lock is ours, so a socket file there is left over from an instance that is gone.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    if (error) *error = Reason("cannot listen on " + path);
    close(fd);
    return -1;
  }
  chmod(path.c_str(), 0600);
  return fd;
}

long PeerUid(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return -1;
  return static_cast<long>(cred.uid);
}

// Strips every trailing CR and LF, so "Show\r\n" is looked up as "Show".
std::optional<TCommand> ParseRequest(const std::string& line) {
  std::string name = line;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return CommandFromName(name);
}

namespace {

// Connects to the instance's socket and sends one line; the descriptor, or -1 with *error.
int SendLine(const std::string& socketPath, const std::string& request, Clock::time_point deadline,
             std::string* error) {
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) {
    if (error) *error = socketPath + ": path too long for a socket";
    return -1;
  }
  int fd = -1;
  // The holder of the lock may still be setting up its socket, or its queue of connections
  // may be full (a stopped instance): try again until the deadline. Never a blocking
  // connect, which would wait for a full queue for good.
  for (;;) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      if (error) *error = Reason("socket");
      return -1;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
    const std::string why = errno == EAGAIN
                                ? socketPath + ": the running instance takes no connections"
                                : Reason("cannot connect to " + socketPath);
    close(fd);
    if (MsLeft(deadline) == 0) {
      if (error) *error = why;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The socket's folder is private, but the listener is checked all the same.
  if (PeerUid(fd) != static_cast<long>(getuid())) {
    close(fd);
    if (error) *error = socketPath + ": the listener is another user";
    return -1;
  }
  // A request line fits the empty buffer of a new connection at once.
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    if (error) *error = Reason("cannot send to " + socketPath);
    close(fd);
    return -1;
  }
  return fd;
}

// Reads until done(reply) or the peer ends or the deadline passes; false on the deadline.
template <typename TDone>
bool ReadAnswer(int fd, Clock::time_point deadline, std::string& reply, TDone done) {
  char buffer[4096];
  while (!done(reply)) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    if (ready < 0) break;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<bool> SendOverSocket(const std::string& socketPath, TCommand command, int timeoutMs,
                                   std::string* error) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const int fd = SendLine(socketPath, std::string(CommandName(command)) + "\n", deadline, error);
  if (fd < 0) return std::nullopt;
  std::string reply;
  const bool timedOut = !ReadAnswer(fd, deadline, reply, [](const std::string& r) {
    return r.find('\n') != std::string::npos || r.size() >= 256;
  });
  close(fd);
  if (reply.starts_with("true\n")) return true;
  if (reply.starts_with("false\n")) return false;
  if (error)
    *error = !reply.empty() ? "refused: " + reply.substr(0, reply.find('\n'))
             : timedOut     ? "the running instance did not answer in time"
                            : "the running instance did not answer";
  return std::nullopt;
}

std::optional<TReply> SendRequestOverSocket(const std::string& socketPath, const TRequest& request,
                                            int timeoutMs, std::string* error) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const int fd = SendLine(socketPath, RequestLine(request), deadline, error);
  if (fd < 0) return std::nullopt;
  std::string reply;
  std::optional<TReplyHeader> header;
  size_t headerEnd = 0;
  bool bad = false;
  const bool timedOut = !ReadAnswer(fd, deadline, reply, [&](const std::string& r) {
    if (!header) {
      const size_t end = r.find('\n');
      if (end == std::string::npos) return bad = r.size() > 64;
      header = ParseReplyHeader(std::string_view(r).substr(0, end));
      headerEnd = end + 1;
      if (!header) return bad = true;
    }
    return r.size() >= headerEnd + header->Length;
  });
  close(fd);
  if (header && !bad && reply.size() >= headerEnd + header->Length)
    return TReply{header->Code, reply.substr(headerEnd, header->Length)};
  if (error)
    *error = bad || !reply.empty()
                 ? "refused: " + reply.substr(0, std::min<size_t>(reply.find('\n'), 64))
             : timedOut ? "the running instance did not answer in time"
                        : "the running instance did not answer";
  return std::nullopt;
}
