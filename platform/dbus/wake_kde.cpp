// The desktop's power manager (KDE's PowerDevil) wakes the machine for us: scheduleWakeup
// gives a cookie, clearWakeup takes it back, and at the wake-up it calls wakeupCallback with
// the cookie on the object we named.
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <cstdio>
#include <string>

#include "dbus_decode.h"
#include "wake_backend.h"

namespace {

const QString kService = QStringLiteral("org.kde.Solid.PowerManagement");
const QString kPath = QStringLiteral("/org/kde/Solid/PowerManagement");
const QString kInterface = QStringLiteral("org.kde.Solid.PowerManagement");
const QString kCallbackPath = QStringLiteral("/org/dawnrook/Dawnrook/Wake");
// Also the longest the end of the program waits for the power manager.
constexpr int kCallTimeoutMs = 3000;

// What the power manager calls at the wake-up.
class TWakeCallback : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.PowerManagement")

 public:
  std::function<void(int cookie)> OnWakeup;

 public slots:
  Q_SCRIPTABLE void wakeupCallback(int cookie) {
    if (OnWakeup) OnWakeup(cookie);
  }
};

class TKdeWake : public TWakeBackend {
 public:
  explicit TKdeWake(QDBusConnection bus) : Bus(std::move(bus)) {
    // The request is spent: the machine is awake.
    Callback.OnWakeup = [this](int cookie) {
      if (Cookie && *Cookie == static_cast<uint>(cookie)) Cookie.reset();
    };
    Bus.registerObject(kCallbackPath, &Callback, QDBusConnection::ExportScriptableSlots);
  }
  ~TKdeWake() override { Bus.unregisterObject(kCallbackPath); }

  void Apply(std::optional<int64_t> moment) override {
    Wanted = moment;
    Next();
  }

  void ClearBeforeExit() override {
    Wanted.reset();
    Next();
    // Each finished call runs its handler here and may send the next one (the clear).
    while (InFlight) InFlight->waitForFinished();
  }

  TWakeStatus Status() const override {
    if (!Refusal.empty()) return {false, "not available here: " + Refusal};
    return {true, "by the desktop's power manager"};
  }

 private:
  // One call at a time, each towards Wanted: the old request cleared, the new one scheduled.
  void Next() {
    if (InFlight || Wanted == Held) return;
    if (Cookie) {
      QDBusMessage m = Call(QStringLiteral("clearWakeup"));
      m << static_cast<int>(*Cookie);
      Send(m, [this](const QDBusMessage&) {
        // A cookie the manager no longer knows (spent meanwhile) is gone all the same.
        Cookie.reset();
        Held.reset();
      });
      return;
    }
    if (!Wanted) {
      Held.reset();
      return;
    }
    const int64_t moment = *Wanted;
    QDBusMessage m = Call(QStringLiteral("scheduleWakeup"));
    m << Bus.baseService() << QDBusObjectPath(kCallbackPath) << static_cast<qulonglong>(moment);
    Send(m, [this, moment](const QDBusMessage& reply) {
      Held = moment;
      if (const std::optional<uint> cookie = DecodeUint(reply)) {
        Cookie = *cookie;
        SetRefusal({});
        return;
      }
      const QString error = reply.errorName();
      std::fprintf(stderr, "dawnrook: the power manager did not schedule the wake-up: %s\n",
                   qPrintable(reply.errorMessage().isEmpty() ? error : reply.errorMessage()));
      // A time in the past says nothing about the next one.
      if (!error.endsWith(QStringLiteral(".InvalidTime")))
        SetRefusal(error.endsWith(QStringLiteral(".Unsupported"))
                       ? "the desktop's power manager cannot wake this computer"
                       : "the desktop's power manager refused (" + error.toStdString() + ")");
    });
  }

  QDBusMessage Call(const QString& method) const {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  }

  void Send(const QDBusMessage& m, std::function<void(const QDBusMessage&)> done) {
    InFlight = new QDBusPendingCallWatcher(Bus.asyncCall(m, kCallTimeoutMs), this);
    connect(InFlight, &QDBusPendingCallWatcher::finished, this,
            [this, done = std::move(done)](QDBusPendingCallWatcher* w) {
              w->deleteLater();
              InFlight = nullptr;
              done(w->reply());
              Next();
            });
  }

  void SetRefusal(std::string refusal) {
    if (refusal == Refusal) return;
    Refusal = std::move(refusal);
    if (StatusChanged) StatusChanged();
  }

  QDBusConnection Bus;
  TWakeCallback Callback;
  std::optional<int64_t> Wanted;
  std::optional<int64_t> Held;  // the moment last scheduled (spent or not)
  std::optional<uint> Cookie;   // while the manager holds it
  QDBusPendingCallWatcher* InFlight = nullptr;
  std::string Refusal;
};

}  // namespace

std::unique_ptr<TWakeBackend> CreateKdeWake(QDBusConnection bus) {
  return std::make_unique<TKdeWake>(std::move(bus));
}

#include "wake_kde.moc"
