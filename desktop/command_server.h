// The running instance's side of the commands: the D-Bus object org.dawnrook.Dawnrook at
// /org/dawnrook/Dawnrook and the local socket both hand their commands to one handler. The
// socket is served on plain sockets: the network module and the libraries it brings
// (Kerberos, proxies) would cost more memory than the whole command server.
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

#include "commands.h"

class QDBusConnection;
class QSocketNotifier;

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
  // Serves the socket the instance lock's holder listens on.
  bool ServeSocket(int listeningFd);
  void SetHandler(THandler handler) { Handler = std::move(handler); }
  // Lets the name go, after the answers already given have left.
  void UnregisterFromBus();

  // One command from either side. Quit is answered first and carried out afterwards, so
  // that its caller hears back before the instance goes.
  bool Run(TCommand command);

 private:
  void OnSocketConnection();

  THandler Handler;
  int ListenFd = -1;
  QSocketNotifier* Listener = nullptr;
  QObject* BusObject = nullptr;
  bool OwnsName = false;
};

// A later start's side over D-Bus. nullopt when there is no session bus or nobody owns
// the name; otherwise what the call answered (an error in *error).
std::optional<bool> SendOverDBus(TCommand command, std::string* error, bool* reached);
