#include <QCoreApplication>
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

#include "dbus_decode.h"
#include "notifier_dbus.h"
#include "session_bus.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Long enough for a server that is started on demand.
constexpr int kCapabilitiesTimeoutMs = 3000;
// Counted from the last question, not from its failure: after one asked at 12:00 that failed, an
// alert at 12:05 asks nothing, and one at 12:11 asks again.
constexpr qint64 kRetryMs = 10 * 60 * 1000;

class TDBusNotifier : public QObject, public TNotifier {
  Q_OBJECT

 public:
  TDBusNotifier() : Bus(SessionBusIfAny()) {
    if (!Bus.isConnected()) {
      Warn("no session bus");
      return;
    }
    Bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(QDBusMessage)));
    Bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(QDBusMessage)));
    Ready();  // asks for the capabilities now, so that the first alert need not wait
    // Which bus this is: a handle kept by a run on another bus (another session) means
    // nothing here.
    QDBusMessage id = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(id), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       if (const std::optional<QString> bus = DecodeString(w->reply()))
                         BusId = *bus;
                       HandleMayHaveChanged();
                       if (auto left = std::exchange(LeftOver, std::nullopt)) CloseLeftOver(*left);
                     });
  }

  std::string AlertHandle() const override {
    if ((AlertId == 0 && TimerId == 0) || BusId.isEmpty() || Server.isEmpty()) return {};
    return (BusId + QLatin1Char(' ') + Server + QLatin1Char(' ') + QString::number(AlertId) +
            QLatin1Char(' ') + QString::number(TimerId))
        .toStdString();
  }

  void CloseLeftOver(const std::string& handle) override {
    if (!Bus.isConnected()) return;
    if (BusId.isEmpty()) {
      LeftOver = handle;  // once the bus has said which it is
      return;
    }
    const QStringList words = QString::fromStdString(handle).split(QLatin1Char(' '));
    if (words.size() != 4 || words[0] != BusId) return;
    bool alertOk = false, timerOk = false;
    const uint alert = words[2].toUInt(&alertOk);
    const uint timer = words[3].toUInt(&timerOk);
    if (!alertOk || !timerOk) return;
    // Ids are the server's own: only the server that gave them is asked to close them.
    QDBusMessage owner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    owner << kService;
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(owner), this);
    const QString server = words[1];
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, server, alert, timer](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       const std::optional<QString> now = DecodeString(w->reply());
                       if (!now || *now != server) return;
                       if (alert != 0) Close(alert);
                       if (timer != 0) Close(timer);
                     });
  }

  void ShowAlert(const std::string& summary, const std::string& body) override {
    if (Ready())
      Send(AlertId, summary, body, true);
    else
      WaitingAlert = {summary, body};
  }
  void ShowTimerAlert(const std::string& summary, const std::string& body) override {
    // A notification of its own: an alarm's, ringing at the same time, keeps its names.
    if (Ready()) Send(TimerId, summary, body, true, true);
  }
  void CloseAlert() override {
    WaitingAlert.reset();
    if (AlertId != 0) Close(AlertId);
    AlertId = 0;
    if (TimerId != 0) Close(TimerId);
    TimerId = 0;
    CloseWhenShown = AlertPending;
    HandleMayHaveChanged();
  }
  void ShowNotice(TNoticeKind kind, const std::string& summary, const std::string& action,
                  const std::string& caption) override {
    if (!Ready()) return;  // a notice is worth nothing later
    QStringList actions;
    if (Capabilities->contains(QStringLiteral("actions")))
      actions = {QString::fromStdString(action), QString::fromStdString(caption)};
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.dawnrook.Dawnrook"));
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    m << QStringLiteral("Dawnrook") << NoticeId[kind] << QStringLiteral("org.dawnrook.Dawnrook")
      << QString::fromStdString(summary) << QString() << actions << hints << 0;
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(m), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, kind](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       if (const std::optional<uint> id = DecodeUint(w->reply())) {
                         Server = w->reply().service();
                         NoticeId[kind] = *id;
                       }
                     });
  }
  void CloseNotice(TNoticeKind kind) override {
    if (NoticeId[kind] != 0) Close(NoticeId[kind]);
    NoticeId[kind] = 0;
  }
  void ShowMissed(const std::string& summary, const std::string& body) override {
    if (Ready())
      Send(MissedId, summary, body, false);
    else
      WaitingMissed = {summary, body};
  }

 private:
  // Whether the server's capabilities are known; if not, asks for them (without blocking: a
  // server started on demand takes its time) and sends what waits once they come.
  bool Ready() {
    if (!Bus.isConnected()) return false;
    if (Capabilities) return true;
    // A server that did not answer is asked again only now and then.
    if (Asking || (LastAsked.isValid() && !LastAsked.hasExpired(kRetryMs))) return false;
    Asking = true;
    LastAsked.start();
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                    QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(m, kCapabilitiesTimeoutMs), this);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
          w->deleteLater();
          Asking = false;
          const std::optional<QStringList> capabilities = DecodeStringList(w->reply());
          if (!capabilities) {
            Warn("no notification server (" +
                 (w->isError() ? w->error().name().toStdString() : "wrong reply") + ")");
            WaitingAlert.reset();
            WaitingMissed.reset();
            return;
          }
          Server = w->reply().service();
          Capabilities = capabilities;
          if (auto a = std::exchange(WaitingAlert, std::nullopt))
            Send(AlertId, a->first, a->second, true);
          if (auto m = std::exchange(WaitingMissed, std::nullopt))
            Send(MissedId, m->first, m->second, false);
        });
    return false;
  }

  void Send(uint& id, const std::string& summary, const std::string& body, bool alert,
            bool timer = false) {
    QStringList actions;
    if (alert && Capabilities->contains(QStringLiteral("actions")))
      actions = {QStringLiteral("stop"), QCoreApplication::translate("Notification", "Stop"),
                 QStringLiteral("snooze"), QCoreApplication::translate("Notification", "Snooze")};
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(alert ? 2 : 1));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.dawnrook.Dawnrook"));
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    m << QStringLiteral("Dawnrook") << id << QStringLiteral("org.dawnrook.Dawnrook")
      << QString::fromStdString(summary) << QString::fromStdString(body) << actions << hints
      << (alert ? 0 : -1);
    if (timer) {
      auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(m), this);
      QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                       [this](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         if (const std::optional<uint> id = DecodeUint(w->reply())) {
                           Server = w->reply().service();
                           TimerId = *id;
                           HandleMayHaveChanged();
                         }
                       });
      return;
    }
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
    uint* target = &id;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this, target, alert](QDBusPendingCallWatcher* w) {
                       w->deleteLater();
                       const std::optional<uint> shown = DecodeUint(w->reply());
                       if (alert) AlertPending = false;
                       if (!shown) {
                         Warn("notification refused (" +
                              (w->isError() ? w->error().name().toStdString() : "wrong reply") +
                              ")");
                         return;
                       }
                       Server = w->reply().service();
                       *target = *shown;
                       if (!alert) return;
                       HandleMayHaveChanged();
                       // The alert ended while the server was still answering.
                       if (CloseWhenShown) {
                         Queued.reset();
                         CloseAlert();
                       } else if (Queued) {
                         const auto [s, b] = *Queued;
                         Queued.reset();
                         Send(AlertId, s, b, true);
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
  // Ids are the server's own: only the server that gave them speaks of them.
  void ActionInvoked(const QDBusMessage& message) {
    if (message.service() != Server) return;
    const std::optional<TNotificationAction> action = DecodeActionInvoked(message);
    if (!action) return;
    const uint id = action->Id;
    if (id != 0 &&
        (id == AlertId || id == TimerId || id == NoticeId[Ahead] || id == NoticeId[Snoozed]) &&
        OnAction)
      OnAction(action->Key.toStdString());
  }
  void NotificationClosed(const QDBusMessage& message) {
    if (message.service() != Server) return;
    const std::optional<uint> closed = DecodeNotificationClosed(message);
    if (!closed) return;
    const uint id = *closed;
    // Dismissed (or expired): the alarm rings on; a later alert starts a fresh notification.
    if (id == AlertId) AlertId = 0;
    if (id == TimerId) TimerId = 0;
    if (id == MissedId) MissedId = 0;
    for (uint& notice : NoticeId)
      if (id == notice) notice = 0;
    HandleMayHaveChanged();
  }

 private:
  void HandleMayHaveChanged() {
    const std::string handle = AlertHandle();
    if (handle == Handle) return;
    Handle = handle;
    if (OnHandleChanged) OnHandleChanged();
  }

  void Warn(const std::string& why) {
    if (Warned) return;
    Warned = true;
    std::fprintf(stderr, "dawnrook: desktop notifications are off: %s\n", why.c_str());
  }

  QDBusConnection Bus;
  QString Server;  // the unique name of the server that last answered
  QString BusId;   // which bus this is, once it said
  std::string Handle;
  std::optional<std::string> LeftOver;  // to close once BusId is known
  std::optional<QStringList> Capabilities;
  QElapsedTimer LastAsked;
  bool Asking = false;
  std::optional<std::pair<std::string, std::string>> WaitingAlert;
  std::optional<std::pair<std::string, std::string>> WaitingMissed;
  uint AlertId = 0;
  uint TimerId = 0;
  uint MissedId = 0;
  uint NoticeId[2] = {0, 0};
  bool AlertPending = false;
  std::optional<std::pair<std::string, std::string>> Queued;
  bool CloseWhenShown = false;
  bool Warned = false;
};

}  // namespace

std::unique_ptr<TNotifier> CreateDBusNotifier() {
  return std::make_unique<TDBusNotifier>();
}

#include "notifier_dbus.moc"
