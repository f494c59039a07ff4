// The running instance's side of the commands: the D-Bus object org.dawnrook.Dawnrook at
// /org/dawnrook/Dawnrook and the local socket both hand their commands to one handler. The
// socket is served on plain sockets: the network module and the libraries it brings
// (Kerberos, proxies) would cost more memory than the whole command server.
#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "commands.h"
#include "remote_requests.h"

class QDBusConnection;
class QSocketNotifier;
class TSocketClient;

extern const char kDBusPath[];

class TCommandServer : public QObject {
  Q_OBJECT

 public:
  // Runs a command; returns what Silence answers (true for the others).
  using THandler = std::function<bool(TCommand)>;

  explicit TCommandServer(QObject* parent = nullptr);
  ~TCommandServer() override;

  enum class TBusState { Owned, NoBus, TakenByOther };
  // Takes the name on the session bus and exports the object.
  TBusState RegisterOnBus();
  // Serves the socket the instance lock's holder listens on; socketPath (when given) is
  // removed when the server ends.
  bool ServeSocket(int listeningFd, std::string socketPath = {});
  // At most this many connections are held at once: a new one closes the oldest.
  static constexpr size_t kMaxConnections = 32;
  // A connection that has not sent its whole line within this time is closed.
  void SetIdleLimit(std::chrono::milliseconds limit) { IdleLimit = limit; }
  std::chrono::milliseconds GetIdleLimit() const { return IdleLimit; }
  void SetHandler(THandler handler) { Handler = std::move(handler); }
  // The handler of the requests with arguments; without one they are answered as not
  // available.
  void SetRequests(TRemoteRequests* requests) { Requests = requests; }
  // Lets the name go, after the answers already given have left.
  void UnregisterFromBus();

  // One command from either side. Quit is answered first and carried out afterwards, so
  // that its caller hears back before the instance goes.
  bool Run(TCommand command);
  // One request with arguments from either side: checked, then handled.
  TReply Handle(const TRequest& request);

 private:
  friend class TSocketClient;
  void OnSocketConnection();
  void Forget(TSocketClient* client);
  void StopServing();

  THandler Handler;
  TRemoteRequests* Requests = nullptr;
  int ListenFd = -1;
  std::string SocketPath;
  QSocketNotifier* Listener = nullptr;
  std::deque<TSocketClient*> Clients;  // oldest first
  std::chrono::milliseconds IdleLimit{5000};
  QObject* BusObject = nullptr;
  bool OwnsName = false;
};

// Whether the session has a bus: an address is set, or the user's bus listens at
// $XDG_RUNTIME_DIR/bus (where libdbus looks next). Otherwise no bus is used at all: libdbus
// would start one of its own (dbus-launch) that outlives the program.
bool SessionHasBus();
// Makes sure nothing in this process (Qt's tray included) starts a bus of its own when the
// session has none: the address is then set to a transport nobody knows, so every attempt
// to connect fails at once. Call before the first use of D-Bus.
void KeepToTheSessionBus();

// A later start's side over D-Bus. nullopt when there is no session bus, nobody owns the
// name, or another user does (*reached false; then *error says so); otherwise *reached is
// true and this is what the call answered (an error in *error).
std::optional<bool> SendOverDBus(TCommand command, std::string* error, bool* reached);
// The same for a request with arguments: nullopt as above, else the instance's answer (a
// refusal or failure of the call among them).
std::optional<TReply> SendRequestOverDBus(const TRequest& request, std::string* error,
                                          bool* reached);

// The D-Bus error names of a refused and of a failed request.
extern const char kRefusedError[];
extern const char kFailedError[];
