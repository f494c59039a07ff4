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
#include "requests.h"

const char kDBusPath[] = "/org/dawnrook/Dawnrook";
const char kRefusedError[] = "org.dawnrook.Dawnrook.Error.Refused";
const char kFailedError[] = "org.dawnrook.Dawnrook.Error.Failed";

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
  QString List(bool json) {
    TRequest r;
    r.Verb = TVerb::List;
    r.Json = json;
    return Answer(r);
  }
  QString Add(const QString& name, const QString& time, const QString& days) {
    TRequest r;
    r.Verb = TVerb::Add;
    r.Name = name.toStdString();
    r.Time = AlarmTimeOf(time.toStdString()).value_or(time.toStdString());
    const std::optional<std::string> mask = DayMaskOfDaysArgument(days.toStdString());
    if (!mask)
      return Refuse(
          QStringLiteral("'%1' is no list of days such as mo,tu,fr, mo-fr or once").arg(days));
    r.DayMask = *mask;
    return Answer(r);
  }
  QString Enable(const QString& name) { return Named(TVerb::Enable, name); }
  QString Disable(const QString& name) { return Named(TVerb::Disable, name); }
  QString Skip(const QString& name) { return Named(TVerb::Skip, name); }
  QString Dismiss(const QString& name) { return Named(TVerb::Dismiss, name); }
  QString Timer(int timer, const QString& duration) {
    TRequest r;
    r.Verb = TVerb::Timer;
    r.Timer = timer;
    r.Duration = duration.toStdString();
    return Answer(r);
  }
  QString TimerStop(int timer) {
    TRequest r;
    r.Verb = TVerb::TimerStop;
    r.Timer = timer;
    return Answer(r);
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

  QString Named(TVerb verb, const QString& name) {
    TRequest r;
    r.Verb = verb;
    r.Name = name.toStdString();
    return Answer(r);
  }
  // The reply's text, or an error reply named for a refusal or a failure.
  QString Answer(const TRequest& request) {
    if (!Allowed()) return {};
    const TReply reply = Server->Handle(request);
    if (reply.Code == kReplyDone) return QString::fromStdString(reply.Text);
    if (calledFromDBus())
      sendErrorReply(
          QString::fromLatin1(reply.Code == kReplyRefused ? kRefusedError : kFailedError),
          QString::fromStdString(reply.Text));
    return {};
  }
  QString Refuse(const QString& why) {
    if (Allowed() && calledFromDBus()) sendErrorReply(QString::fromLatin1(kRefusedError), why);
    return {};
  }

  TCommandServer* Server;
};

// The longest line of the commands without arguments is far shorter than this.
constexpr size_t kMaxRequest = kMaxRequestLine;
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
    if (Writable) Writable->setEnabled(false);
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
    const std::string line = Request.substr(0, std::min(end + 1, kMaxRequest));
    Notifier.setEnabled(false);
    if (const std::optional<TCommand> command = ParseRequest(line)) {
      Answer = Server->Run(*command) ? "true\n" : "false\n";
    } else if (const std::optional<TRequest> request = ParseRequestLine(line)) {
      Answer = ReplyBytes(Server->Handle(*request));
    } else {
      Answer = "error unknown command\n";
    }
    SendAnswer();
  }

  // As much of the answer as the socket takes now; the rest when it can take more. A peer
  // that went away is no error here.
  void SendAnswer() {
    while (Sent < Answer.size()) {
      const ssize_t n = send(Fd, Answer.data() + Sent, Answer.size() - Sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!Writable) {
          Writable = new QSocketNotifier(Fd, QSocketNotifier::Write, this);
          connect(Writable, &QSocketNotifier::activated, this, [this] { SendAnswer(); });
        }
        Idle.start(Server->GetIdleLimit());  // a reader that takes nothing is let go
        return;
      }
      if (n <= 0) break;
      Sent += static_cast<size_t>(n);
    }
    if (Writable) Writable->setEnabled(false);
    Finish();
  }

  int Fd;
  TCommandServer* Server;
  QSocketNotifier Notifier;
  QTimer Idle;
  std::string Request;
  std::string Answer;
  size_t Sent = 0;
  QSocketNotifier* Writable = nullptr;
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

TReply TCommandServer::Handle(const TRequest& request) {
  if (const std::optional<TReply> refusal = CheckRequest(request)) return *refusal;
  if (!Requests) return Failed("the running instance takes no such request");
  return Requests->Handle(request);
}

#include "command_server.moc"
