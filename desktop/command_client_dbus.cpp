// A later start's side of the commands over D-Bus: only to an owner of the name that runs as
// this user, the call going to the connection that was checked.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

#include "command_server.h"
#include "desktop_paths.h"
#include "requests.h"

namespace {

// The owner of our name on the session bus when it is this user's instance; empty otherwise
// (*error says why when another user holds it).
QString CheckedOwner(std::string* error) {
  if (!SessionHasBus()) return {};
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  const QString name = QString::fromLatin1(kAppId);
  const QDBusReply<QString> owner = bus.interface()->serviceOwner(name);
  if (!owner.isValid() || owner.value().isEmpty()) return {};
  // A bus may let other users in: whoever took the name there is not trusted with our
  // commands. The call goes to the connection that was checked, not to the name.
  const QDBusReply<uint> uid = bus.interface()->serviceUid(owner.value());
  if (!uid.isValid() || uid.value() != getuid()) {
    if (error)
      *error = std::string(kAppId) + " on the session bus belongs to another user" +
               (uid.isValid() ? " (uid " + std::to_string(uid.value()) + ")" : std::string());
    return {};
  }
  return owner.value();
}

QDBusMessage Call(const QString& owner, std::string_view method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      owner, QString::fromLatin1(kDBusPath), QString::fromLatin1(kAppId),
      QString::fromUtf8(method.data(), static_cast<int>(method.size())));
  call.setArguments(arguments);
  return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

}  // namespace

std::optional<bool> SendOverDBus(TCommand command, std::string* error, bool* reached) {
  if (reached) *reached = false;
  const QString owner = CheckedOwner(error);
  if (owner.isEmpty()) return std::nullopt;
  if (reached) *reached = true;
  const QDBusMessage reply = Call(owner, CommandName(command), {});
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage().toStdString();
    return std::nullopt;
  }
  if (CommandAnswersRinging(command))
    return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
  return true;
}

std::optional<TReply> SendRequestOverDBus(const TRequest& request, std::string* error,
                                          bool* reached) {
  if (reached) *reached = false;
  const QString owner = CheckedOwner(error);
  if (owner.isEmpty()) return std::nullopt;
  if (reached) *reached = true;
  const auto text = [](const std::string& s) { return QVariant(QString::fromStdString(s)); };
  QVariantList arguments;
  switch (request.Verb) {
    case TVerb::List:
      arguments = {QVariant(request.Json)};
      break;
    case TVerb::Add:
      arguments = {text(request.Name), text(request.Time), text(DaysArgumentOf(request.DayMask))};
      break;
    case TVerb::Timer:
      arguments = {QVariant(request.Timer), text(request.Duration)};
      break;
    case TVerb::TimerStop:
      arguments = {QVariant(request.Timer)};
      break;
    default:
      arguments = {text(request.Name)};
      break;
  }
  const QDBusMessage reply = Call(owner, VerbName(request.Verb), arguments);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (reply.errorName() == QLatin1String(kRefusedError))
      return Refused(reply.errorMessage().toStdString());
    if (reply.errorName() == QLatin1String(kFailedError))
      return Failed(reply.errorMessage().toStdString());
    // An instance of an older version knows no such method, or the bus refused the call.
    if (error) *error = reply.errorMessage().toStdString();
    return std::nullopt;
  }
  const QString answer =
      reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
  return Done(answer.toStdString());
}
