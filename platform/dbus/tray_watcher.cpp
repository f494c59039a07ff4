#include "tray_watcher.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "dbus_decode.h"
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
            Owner = newOwner;
            if (newOwner.isEmpty()) {
              ++Round;  // an answer still coming is about the owner that left
              InFlight = false;
              Set(false);
            } else {
              Ask();
            }
          });
  // A host coming or going is announced by the watcher. (No service name: connecting by name
  // would ask the bus for its owner, a blocking call; the sender is checked on arrival.)
  for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
    Bus.connect(QString(), kPath, kService, QLatin1String(signal), this,
                SLOT(Announced(QDBusMessage)));
  Ask();
}

void TTrayHostWatcher::Announced(const QDBusMessage& message) {
  // Only the watcher's owner speaks for it; announcements while a question is out are
  // answered by one more question after it, however many came.
  if (Owner.isEmpty() || message.service() != Owner) return;
  if (InFlight) {
    AskAgain = true;
    return;
  }
  Ask();
}

void TTrayHostWatcher::Finish() {
  InFlight = false;
  if (!AskAgain) return;
  AskAgain = false;
  Ask();
}

void TTrayHostWatcher::Ask() {
  const quint64 round = ++Round;
  InFlight = true;
  AskAgain = false;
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
  if (call->isError()) {
    // A watcher that does not answer in time keeps the answer it gave before; one that is
    // gone or refuses has no host.
    if (!TimedOut(*call)) Set(false);
    Finish();
    return;
  }
  // The watcher's owner is the one that answers; its announcements count from now on.
  Owner = call->reply().service();
  const std::optional<QString> xml = DecodeString(call->reply());
  if (!xml || !xml->contains(kProperty)) {
    Set(false);
    Finish();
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
  if (call->isError()) {
    if (!TimedOut(*call)) Set(false);
  } else {
    const std::optional<QVariant> value = DecodeBasicVariant(call->reply());
    Set(value && value->metaType() == QMetaType::fromType<bool>() && value->toBool());
  }
  Finish();
}

bool TTrayHostWatcher::TimedOut(const QDBusPendingCallWatcher& call) {
  const QDBusError::ErrorType type = call.error().type();
  return type == QDBusError::NoReply || type == QDBusError::Timeout;
}

void TTrayHostWatcher::Set(bool present) {
  if (present == Present) return;
  Present = present;
  emit Changed();
}
