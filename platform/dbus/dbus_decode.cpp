#include "dbus_decode.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>

namespace {

bool IsArgument(const QVariant& value, const char* signature) {
  return value.userType() == qMetaTypeId<QDBusArgument>() &&
         value.value<QDBusArgument>().currentSignature() == QLatin1String(signature);
}

template <typename T>
std::optional<T> Single(const QDBusMessage& reply, const char* signature) {
  if (!HasSignature(reply, signature)) return std::nullopt;
  const QVariant value = reply.arguments().value(0);
  if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
  return value.value<T>();
}

}  // namespace

bool HasSignature(const QDBusMessage& message, const char* signature) {
  if (message.type() == QDBusMessage::InvalidMessage ||
      message.type() == QDBusMessage::ErrorMessage)
    return false;
  return message.signature() == QLatin1String(signature);
}

std::optional<uint> DecodeUint(const QDBusMessage& reply) {
  return Single<uint>(reply, "u");
}

std::optional<bool> DecodeBool(const QDBusMessage& reply) {
  return Single<bool>(reply, "b");
}

std::optional<QString> DecodeString(const QDBusMessage& reply) {
  return Single<QString>(reply, "s");
}

std::optional<QString> DecodeObjectPath(const QDBusMessage& reply) {
  const std::optional<QDBusObjectPath> path = Single<QDBusObjectPath>(reply, "o");
  if (!path) return std::nullopt;
  return path->path();
}

std::optional<QStringList> DecodeStringList(const QDBusMessage& reply) {
  return Single<QStringList>(reply, "as");
}

std::optional<QVariant> DecodeBasicVariant(const QDBusMessage& reply) {
  const std::optional<QDBusVariant> outer = Single<QDBusVariant>(reply, "v");
  if (!outer) return std::nullopt;
  const QVariant inner = outer->variant();
  // Containers arrive as a QDBusArgument still to be read, a variant as a variant.
  if (!inner.isValid() || inner.userType() == qMetaTypeId<QDBusArgument>() ||
      inner.userType() == qMetaTypeId<QDBusVariant>())
    return std::nullopt;
  return inner;
}

std::optional<TPortalResponse> DecodePortalResponse(const QDBusMessage& signal) {
  if (!HasSignature(signal, "ua{sv}")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 2 || args[0].metaType() != QMetaType::fromType<uint>() ||
      !IsArgument(args[1], "a{sv}"))
    return std::nullopt;
  return TPortalResponse{args[0].toUInt(), qdbus_cast<QVariantMap>(args[1])};
}

QString ResultPath(const QVariantMap& results, const QString& key) {
  const QVariant value = results.value(key);
  if (value.userType() == qMetaTypeId<QDBusObjectPath>())
    return value.value<QDBusObjectPath>().path();
  if (value.metaType() == QMetaType::fromType<QString>()) return value.toString();
  return QString();
}

std::optional<std::vector<TBoundShortcut>> DecodeShortcuts(const QVariant& value) {
  if (!IsArgument(value, "a(sa{sv})")) return std::nullopt;
  const QDBusArgument argument = value.value<QDBusArgument>();
  std::vector<TBoundShortcut> shortcuts;
  argument.beginArray();
  while (!argument.atEnd()) {
    QString id;
    QVariantMap info;
    argument.beginStructure();
    argument >> id >> info;
    argument.endStructure();
    const QVariant trigger = info.value(QStringLiteral("trigger_description"));
    shortcuts.push_back({id, trigger.metaType() == QMetaType::fromType<QString>()
                                 ? trigger.toString()
                                 : QString()});
  }
  argument.endArray();
  return shortcuts;
}

std::optional<TShortcutActivation> DecodeActivated(const QDBusMessage& signal) {
  if (!HasSignature(signal, "osta{sv}")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 4 || args[0].userType() != qMetaTypeId<QDBusObjectPath>() ||
      args[1].metaType() != QMetaType::fromType<QString>())
    return std::nullopt;
  return TShortcutActivation{args[0].value<QDBusObjectPath>().path(), args[1].toString()};
}

std::optional<TShortcutsChange> DecodeShortcutsChanged(const QDBusMessage& signal) {
  if (!HasSignature(signal, "oa(sa{sv})")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 2 || args[0].userType() != qMetaTypeId<QDBusObjectPath>()) return std::nullopt;
  std::optional<std::vector<TBoundShortcut>> shortcuts = DecodeShortcuts(args[1]);
  if (!shortcuts) return std::nullopt;
  return TShortcutsChange{args[0].value<QDBusObjectPath>().path(), std::move(*shortcuts)};
}

std::optional<TNotificationAction> DecodeActionInvoked(const QDBusMessage& signal) {
  if (!HasSignature(signal, "us")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 2 || args[0].metaType() != QMetaType::fromType<uint>() ||
      args[1].metaType() != QMetaType::fromType<QString>())
    return std::nullopt;
  return TNotificationAction{args[0].toUInt(), args[1].toString()};
}

std::optional<uint> DecodeNotificationClosed(const QDBusMessage& signal) {
  if (!HasSignature(signal, "uu")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 2 || args[0].metaType() != QMetaType::fromType<uint>()) return std::nullopt;
  return args[0].toUInt();
}

std::optional<QString> DecodeJobRemoved(const QDBusMessage& signal) {
  if (!HasSignature(signal, "uoss")) return std::nullopt;
  const QList<QVariant> args = signal.arguments();
  if (args.size() != 4 || args[1].userType() != qMetaTypeId<QDBusObjectPath>()) return std::nullopt;
  return args[1].value<QDBusObjectPath>().path();
}
