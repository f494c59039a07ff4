/*
 * Shows two kinds of desktop notification over the session bus, an alert that can carry stop and
 * snooze buttons and a quieter missed message, each reusing its own server id so that new text
 * replaces the old. Send first makes sure a server has answered once, then posts Notify without
 * waiting; the reply stores the id that later closes and button presses are matched against. While
 * an alert's reply is outstanding, closing it or showing another is only recorded, for the reply
 * handler to look at.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>
#include <optional>
#include <utility>

#include "notifier.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Long enough for a server that is started on demand.
constexpr int kCapabilitiesTimeoutMs = 3000;
// Ten minutes: 10 * 60 * 1000 = 600000 ms between blocking attempts at a server that gave no
// answer.
constexpr qint64 kRetryMs = 10 * 60 * 1000;

class TDBusNotifier : public QObject, public TNotifier {
  Q_OBJECT

 public:
  TDBusNotifier() : Bus(QDBusConnection::sessionBus()) {
    if (!Bus.isConnected()) {
      Warn("no session bus");
      return;
    }
    Bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(uint, QString)));
    Bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(uint, uint)));
  }

  void ShowAlert(const std::string& summary, const std::string& body) override {
    Send(AlertId, summary, body, true);
  }
  void CloseAlert() override {
    if (AlertId != 0) Close(AlertId);
    AlertId = 0;
    // With a Notify call in flight the new id isn't known yet, so the close is left to the reply;
    // with none in flight the flag is simply cleared.
    CloseWhenShown = AlertPending;
  }
  void ShowMissed(const std::string& summary, const std::string& body) override {
    Send(MissedId, summary, body, false);
  }

 private:
  // True once a server has answered GetCapabilities. That call can hold the calling thread for up
  // to 3000 ms; after a success the cached list answers at once.
  bool Ready() {
    if (!Bus.isConnected()) return false;
    if (!Capabilities) {
      // A server that did not answer is asked again only now and then: the call blocks.
      if (LastAsked.isValid() && !LastAsked.hasExpired(kRetryMs)) return false;
      LastAsked.start();
      QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                      QStringLiteral("GetCapabilities"));
      const QDBusMessage reply = Bus.call(m, QDBus::Block, kCapabilitiesTimeoutMs);
      if (reply.type() != QDBusMessage::ReplyMessage) {
        Warn("no notification server (" + reply.errorName().toStdString() + ")");
        return false;
      }
      // A reply without arguments gives an empty list, which still counts as an answer and merely
      // leaves the buttons out.
      Capabilities = reply.arguments().value(0).toStringList();
    }
    return true;
  }

  void Send(uint& id, const std::string& summary, const std::string& body, bool alert) {
    if (!Ready()) return;
    QStringList actions;
    if (alert && Capabilities->contains(QStringLiteral("actions")))
      actions = {QStringLiteral("stop"), QStringLiteral("Stop"), QStringLiteral("snooze"),
                 QStringLiteral("Snooze")};
    QVariantMap hints;
    // Urgency travels as a D-Bus byte, hence uchar: a plain int would be marshalled as a 32-bit
    // integer. 2 is critical, 1 normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(alert ? 2 : 1));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.dawnrook.Dawnrook"));
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // id names the notification to replace, 0 asking for a new one. Timeout 0 keeps an alert up
    // until it is closed, -1 leaves the time to the server.
    m << QStringLiteral("Dawnrook") << id << QStringLiteral("org.dawnrook.Dawnrook")
      << QString::fromStdString(summary) << QString::fromStdString(body) << actions << hints
      << (alert ? 0 : -1);
    if (alert && AlertPending) {
      // Two alerts in one go: the second replaces the first once its id is known.
      Queued = {summary, body};
      return;
    }
    if (alert) {
      AlertPending = true;
      CloseWhenShown = false;
    }
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(m), this);
    // Points at AlertId or MissedId, members of the object that is also the callback's context, so
    // the pointer is valid whenever the reply is handled.
    uint* target = &id;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, target, alert](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       const QDBusPendingReply<uint> reply = *w;
                       if (alert) AlertPending = false;
                       if (reply.isError()) {
                         Warn("notification refused (" + reply.error().name().toStdString() + ")");
                         return;
                       }
                       *target = reply.value();
                       if (!alert) return;
                       // The alert ended while the server was still answering.
                       if (CloseWhenShown) {
                         Queued.reset();
                         CloseAlert();
                       } else if (Queued) {
                         const auto [s, b] = *Queued;
                         Queued.reset();
                         ShowAlert(s, b);
                       }
                     });
  }

  void Close(uint id) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                    QStringLiteral("CloseNotification"));
    m << id;
    Bus.asyncCall(m);
  }

 private slots:
  // The signal can concern other programs' notifications too, so only the alert's own id counts; 0
  // stands for no known alert and never matches.
  void ActionInvoked(uint id, const QString& key) {
    if (id != 0 && id == AlertId && OnAction) OnAction(key.toStdString());
  }
  void NotificationClosed(uint id, uint) {
    // Dismissed (or expired): the alarm rings on; a later alert starts a fresh notification.
    if (id == AlertId) AlertId = 0;
    if (id == MissedId) MissedId = 0;
  }

 private:
  void Warn(const std::string& why) {
    // Only the first reason is printed, however many sends fail later.
    if (Warned) return;
    Warned = true;
    std::fprintf(stderr, "dawnrook: desktop notifications are off: %s\n", why.c_str());
  }

  QDBusConnection Bus;
  std::optional<QStringList> Capabilities;
  QElapsedTimer LastAsked;
  uint AlertId = 0;
  uint MissedId = 0;
  bool AlertPending = false;
  // Holds one alert at most: a third arriving before the reply overwrites the second.
  std::optional<std::pair<std::string, std::string>> Queued;
  bool CloseWhenShown = false;
  bool Warned = false;
};

}  // namespace

std::unique_ptr<TNotifier> CreateDBusNotifier() {
  return std::make_unique<TDBusNotifier>();
}

#include "notifier_dbus.moc"
