#include "command_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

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

}  // namespace

TCommandServer::TCommandServer(QObject* parent) : QObject(parent) {}

TCommandServer::~TCommandServer() {
  UnregisterFromBus();
}

TCommandServer::TBusState TCommandServer::RegisterOnBus() {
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

bool TCommandServer::ServeSocket(int listeningFd) {
  Socket = new QLocalServer(this);
  if (!Socket->listen(static_cast<qintptr>(listeningFd))) {
    close(listeningFd);
    return false;
  }
  connect(Socket, &QLocalServer::newConnection, this, &TCommandServer::OnSocketConnection);
  return true;
}

void TCommandServer::OnSocketConnection() {
  while (QLocalSocket* client = Socket->nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (PeerUid(static_cast<int>(client->socketDescriptor())) != static_cast<long>(getuid())) {
      client->abort();
      continue;
    }
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
      if (!client->canReadLine()) {
        if (client->bytesAvailable() > 256) client->abort();
        return;
      }
      const std::optional<TCommand> command = ParseRequest(client->readLine(257).toStdString());
      if (!command) {
        client->write("error unknown command\n");
      } else {
        client->write(Run(*command) ? "true\n" : "false\n");
      }
      client->flush();
      client->disconnectFromServer();
    });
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
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;
  const QString name = QString::fromLatin1(kAppId);
  const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(name);
  if (!owned.isValid() || !owned.value()) return std::nullopt;
  if (reached) *reached = true;
  QDBusMessage call = QDBusMessage::createMethodCall(
      name, QString::fromLatin1(kDBusPath), name,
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
