// One instance per user: a lock and a local socket in a private folder. The first start
// holds the lock for its whole run and listens on the socket; a later start finds the lock
// taken and sends its command through the socket. Plain POSIX, so that a later start needs
// neither a display nor Qt.
#pragma once

#include <optional>
#include <string>

#include "commands.h"
#include "requests.h"

class TInstanceLock {
 public:
  // Absent: the folder is not there and was not to be made, so nothing runs from it.
  enum class TState { Acquired, HeldByOther, Unavailable, Absent };

  // dir: the private folder (created 0700 when missing and create is set; refused when it
  // is not the user's own, or others may enter it).
  explicit TInstanceLock(std::string dir, bool create = true);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  TState State() const { return Current; }
  const std::string& Error() const { return Why; }
  std::string SocketPath() const { return Dir + "/socket"; }
  // For the first instance: a listening socket (a stale one from a crash replaced), or -1.
  int Listen(std::string* error);
  // Waits up to timeoutMs for the holder to let go; true when it has.
  bool WaitForRelease(int timeoutMs);
  void Release();

 private:
  bool TryLock();

  std::string Dir;
  int LockFd = -1;
  TState Current = TState::Unavailable;
  std::string Why;
};

// Makes sure dir is a folder of this user that nobody else may enter.
bool PreparePrivateDir(const std::string& dir, std::string* error);

// Sends one command over the socket and waits for the answer: "true" or "false" (the result
// of Silence; the others answer true). nullopt with *error when no instance answered.
std::optional<bool> SendOverSocket(const std::string& socketPath, TCommand command, int timeoutMs,
                                   std::string* error);

// Sends a request with arguments and waits for the answer; nullopt with *error when no
// instance answered (an instance of an older version answers "error unknown command").
std::optional<TReply> SendRequestOverSocket(const std::string& socketPath, const TRequest& request,
                                            int timeoutMs, std::string* error);

// The uid of the process at the other end of a connected local socket, or -1.
long PeerUid(int fd);

// One request line ("Show\n") to its command; nullopt for anything else.
std::optional<TCommand> ParseRequest(const std::string& line);
