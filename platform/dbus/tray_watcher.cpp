#include "tray_watcher.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "session_bus.h"

namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");
const QString kProperty = QStringLiteral("IsStatusNotifierHostRegistered");
// Long enough for a busy panel, short enough that a hung one is given up on soon; nothing
// waits for it meanwhile.
constexpr int kTimeoutMs = 2000;

}  // namespace

TTrayHostWatcher::TTrayHostWatcher(QObject* parent) : TTrayHostWatcher(SessionBusIfAny(), parent) {}

TTrayHostWatcher::TTrayHostWatcher(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), Bus(bus) {
  Watch();
}

void TTrayHostWatcher::Watch() {
  if (!Bus.isConnected()) return;
  Names = new QDBusServiceWatcher(kService, Bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(Names, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty()) {
              ++Round;  // an answer still coming is about the owner that left
              Set(false);
            } else {
              Ask();
            }
          });
  // A host coming or going is announced by the watcher; any sender will do, since all it
  // causes is a question. (No service name: connecting by name would ask the bus for its
  // owner, a blocking call.)
  for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
    Bus.connect(QString(), kPath, kService, QLatin1String(signal), this, SLOT(Ask()));
  Ask();
}

void TTrayHostWatcher::Ask() {
  const quint64 round = ++Round;
  // Qt's tray takes a watcher only when its introspection lists the host property: ask the
  // same, then the property itself.
  QDBusMessage introspect = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
      QStringLiteral("Introspect"));
  auto* call = new QDBusPendingCallWatcher(Bus.asyncCall(introspect, kTimeoutMs), this);
  connect(call, &QDBusPendingCallWatcher::finished, this,
          [this, round](QDBusPendingCallWatcher* c) { Introspected(c, round); });
}

void TTrayHostWatcher::Introspected(QDBusPendingCallWatcher* call, quint64 round) {
  call->deleteLater();
  if (round != Round) return;
  QDBusPendingReply<QString> reply = *call;
  if (reply.isError()) {
    // A watcher that does not answer in time keeps the answer it gave before; one that is
    // gone or refuses has no host.
    if (reply.error().type() != QDBusError::NoReply && reply.error().type() != QDBusError::Timeout)
      Set(false);
    return;
  }
  if (!reply.value().contains(kProperty)) {
    Set(false);
    return;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kService << kProperty;
  auto* next = new QDBusPendingCallWatcher(Bus.asyncCall(get, kTimeoutMs), this);
  connect(next, &QDBusPendingCallWatcher::finished, this,
          [this, round](QDBusPendingCallWatcher* c) { Answered(c, round); });
}

void TTrayHostWatcher::Answered(QDBusPendingCallWatcher* call, quint64 round) {
  call->deleteLater();
  if (round != Round) return;
  QDBusPendingReply<QDBusVariant> reply = *call;
  if (reply.isError()) {
    if (reply.error().type() != QDBusError::NoReply && reply.error().type() != QDBusError::Timeout)
      Set(false);
    return;
  }
  Set(reply.value().variant().toBool());
}

void TTrayHostWatcher::Set(bool present) {
  if (present == Present) return;
  Present = present;
  emit Changed();
}
