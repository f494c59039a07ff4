#include "command_server.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "desktop_paths.h"
#include "instance.h"

const char kDBusPath[] = "/org/dawnrook/Dawnrook";

namespace {

// The exported object: its slots are the interface's methods.
class TDBusObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dawnrook.Dawnrook")

 public:
  explicit TDBusObject(TCommandServer* server) : QObject(server), Server(server) {}

 public slots:
  void Show() {
    if (Allowed()) Server->Run(TCommand::Show);
  }
  void Configure() {
    if (Allowed()) Server->Run(TCommand::Configure);
  }
  bool Silence() { return Allowed() && Server->Run(TCommand::Silence); }
  bool Snooze() { return Allowed() && Server->Run(TCommand::Snooze); }
  void Quit() {
    if (Allowed()) Server->Run(TCommand::Quit);
  }

 private:
  // A session bus is the user's own, but a bus may let others in: only this user commands.
  bool Allowed() {
    if (!calledFromDBus()) return true;
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == getuid()) return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the owner may command Dawnrook"));
    return false;
  }

  TCommandServer* Server;
};

constexpr size_t kMaxRequest = 256;
// How soon a listener stopped for want of descriptors looks again.
constexpr int kRetryAcceptMs = 500;

}  // namespace

// One connection to the socket: it asks one line and hears one answer.
class TSocketClient : public QObject {
 public:
  TSocketClient(int fd, TCommandServer* server)
      : QObject(server), Fd(fd), Server(server), Notifier(fd, QSocketNotifier::Read) {
    connect(&Notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    // A caller that sends no whole line holds a descriptor for nothing.
    Idle.setSingleShot(true);
    connect(&Idle, &QTimer::timeout, this, [this] { Finish(); });
    Idle.start(server->GetIdleLimit());
  }
  ~TSocketClient() override {
    if (Fd >= 0) close(Fd);
  }

  // Closes the connection now (its descriptor is free at once) and goes.
  void Finish() {
    if (Fd < 0) return;
    Notifier.setEnabled(false);
    Idle.stop();
    close(Fd);
    Fd = -1;
    Server->Forget(this);
    deleteLater();
  }

 private:
  void OnReadable() {
    // All that has arrived is read, so that an over-long line that came whole is answered
    // as unknown rather than dropped at the limit.
    char buffer[4096];
    const ssize_t n = recv(Fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return Finish();
    Request.append(buffer, static_cast<size_t>(n));
    const size_t end = Request.find('\n');
    if (end == std::string::npos) {
      if (Request.size() > kMaxRequest) Finish();
      return;
    }
    // A line longer than a request can be is answered as an unknown one.
    const std::optional<TCommand> command =
        ParseRequest(Request.substr(0, std::min(end + 1, kMaxRequest)));
    const char* answer =
        !command ? "error unknown command\n" : (Server->Run(*command) ? "true\n" : "false\n");
    // A few bytes fit the socket's empty buffer; a peer that went away is no error here.
    [[maybe_unused]] const ssize_t sent = send(Fd, answer, strlen(answer), MSG_NOSIGNAL);
    Finish();
  }

  int Fd;
  TCommandServer* Server;
  QSocketNotifier Notifier;
  QTimer Idle;
  std::string Request;
};

TCommandServer::TCommandServer(QObject* parent) : QObject(parent) {}

TCommandServer::~TCommandServer() {
  UnregisterFromBus();
  StopServing();
}

void TCommandServer::StopServing() {
  delete std::exchange(Listener, nullptr);
  if (ListenFd >= 0) close(std::exchange(ListenFd, -1));
  // The lock is still held, so the socket file is ours; a crash leaves it to the next start.
  if (!SocketPath.empty()) unlink(std::exchange(SocketPath, {}).c_str());
  while (!Clients.empty()) Clients.front()->Finish();
}

void TCommandServer::Forget(TSocketClient* client) {
  const auto it = std::find(Clients.begin(), Clients.end(), client);
  if (it != Clients.end()) Clients.erase(it);
}

bool SessionHasBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return runtime.startsWith('/') && stat((runtime + "/bus").constData(), &st) == 0 &&
         S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

void KeepToTheSessionBus() {
  if (!SessionHasBus()) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

TCommandServer::TBusState TCommandServer::RegisterOnBus() {
  if (!SessionHasBus()) return TBusState::NoBus;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return TBusState::NoBus;
  const QString name = QString::fromLatin1(kAppId);
  if (!BusObject) {
    BusObject = new TDBusObject(this);
    if (!bus.registerObject(QString::fromLatin1(kDBusPath), BusObject,
                            QDBusConnection::ExportAllSlots))
      return TBusState::NoBus;
  }
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                       QDBusConnectionInterface::DontAllowReplacement);
  if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
    OwnsName = true;
    return TBusState::Owned;
  }
  bus.unregisterObject(QString::fromLatin1(kDBusPath));
  if (!reply.isValid()) return TBusState::NoBus;
  return TBusState::TakenByOther;
}

void TCommandServer::UnregisterFromBus() {
  if (!OwnsName) return;
  OwnsName = false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // A blocking call behind the replies already queued on the connection: they leave first.
  bus.unregisterService(QString::fromLatin1(kAppId));
  bus.unregisterObject(QString::fromLatin1(kDBusPath));
}

bool TCommandServer::ServeSocket(int listeningFd, std::string socketPath) {
  // Accepting must not block the program when a connection went away before it was taken.
  const int flags = fcntl(listeningFd, F_GETFL);
  if (flags < 0 || fcntl(listeningFd, F_SETFL, flags | O_NONBLOCK) != 0) {
    close(listeningFd);
    return false;
  }
  ListenFd = listeningFd;
  SocketPath = std::move(socketPath);
  Listener = new QSocketNotifier(listeningFd, QSocketNotifier::Read, this);
  connect(Listener, &QSocketNotifier::activated, this, &TCommandServer::OnSocketConnection);
  // The program ends without running destructors: the socket goes when the loop ends.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &TCommandServer::StopServing);
  return true;
}

void TCommandServer::OnSocketConnection() {
  for (;;) {
    const int fd = accept4(ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // Out of descriptors: the oldest connection gives its own up. With none of ours left
      // to close, the listener rests a moment: the connection waiting would wake it at once
      // and for ever.
      if ((errno == EMFILE || errno == ENFILE) && !Clients.empty()) {
        Clients.front()->Finish();
        continue;
      }
      Listener->setEnabled(false);
      QTimer::singleShot(kRetryAcceptMs, this, [this] {
        if (Listener) Listener->setEnabled(true);
      });
      return;
    }
    if (PeerUid(fd) != static_cast<long>(getuid())) {
      close(fd);
      continue;
    }
    if (Clients.size() >= kMaxConnections) Clients.front()->Finish();
    Clients.push_back(new TSocketClient(fd, this));
  }
}

bool TCommandServer::Run(TCommand command) {
  if (!Handler) return false;
  if (command == TCommand::Quit) {
    QTimer::singleShot(0, this, [this] { Handler(TCommand::Quit); });
    return true;
  }
  return Handler(command);
}

std::optional<bool> SendOverDBus(TCommand command, std::string* error, bool* reached) {
  if (reached) *reached = false;
  if (!SessionHasBus()) return std::nullopt;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;
  const QString name = QString::fromLatin1(kAppId);
  const QDBusReply<QString> owner = bus.interface()->serviceOwner(name);
  if (!owner.isValid() || owner.value().isEmpty()) return std::nullopt;
  // A bus may let other users in: whoever took the name there is not trusted with our
  // commands. The call goes to the connection that was checked, not to the name.
  const QDBusReply<uint> uid = bus.interface()->serviceUid(owner.value());
  if (!uid.isValid() || uid.value() != getuid()) {
    if (error)
      *error = std::string(kAppId) + " on the session bus belongs to another user" +
               (uid.isValid() ? " (uid " + std::to_string(uid.value()) + ")" : std::string());
    return std::nullopt;
  }
  if (reached) *reached = true;
  QDBusMessage call = QDBusMessage::createMethodCall(
      owner.value(), QString::fromLatin1(kDBusPath), name,
      QString::fromUtf8(CommandName(command).data(),
                        static_cast<int>(CommandName(command).size())));
  const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage().toStdString();
    return std::nullopt;
  }
  if (CommandAnswersRinging(command))
    return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
  return true;
}

#include "command_server.moc"
