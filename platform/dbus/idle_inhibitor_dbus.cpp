#include "idle_inhibitor_dbus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <cstdio>
#include <variant>

#include "dbus_decode.h"
#include "session_bus.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kReason = QStringLiteral("An alarm is ringing");
// The portal's flag for "the session going idle".
constexpr uint kInhibitIdle = 8;
// A portal that is started on demand may take a moment; an alert does not wait for it.
constexpr int kCallTimeoutMs = 5000;

class TDBusIdleInhibitor : public QObject, public TIdleInhibitor {
 public:
  explicit TDBusIdleInhibitor(QDBusConnection bus) : Bus(std::move(bus)) {}

  void Hold() override {
    Wanted = true;
    Next();
  }
  void Release() override {
    Wanted = false;
    Next();
  }

 private:
  struct TNone {};
  struct TFailed {};              // neither service took it; tried again at the next hold
  using TPortalHandle = QString;  // the Request object to close
  using TScreenSaverCookie = uint;
  using THeld = std::variant<TNone, TFailed, TPortalHandle, TScreenSaverCookie>;

  // One call at a time, towards Wanted.
  void Next() {
    if (Busy || !Bus.isConnected()) return;
    const bool holding = !std::holds_alternative<TNone>(Held);
    if (Wanted && !holding) {
      InhibitByPortal();
    } else if (!Wanted && holding) {
      if (const auto* handle = std::get_if<TPortalHandle>(&Held)) {
        Send(QDBusMessage::createMethodCall(kPortal, *handle, kPortalRequest,
                                            QStringLiteral("Close")),
             [this](const QDBusMessage&) { Held = TNone{}; });
      } else if (const auto* cookie = std::get_if<TScreenSaverCookie>(&Held)) {
        QDBusMessage m = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath,
                                                        kScreenSaver, QStringLiteral("UnInhibit"));
        m << *cookie;
        Send(m, [this](const QDBusMessage&) { Held = TNone{}; });
      } else {
        Held = TNone{};
      }
    }
  }

  void InhibitByPortal() {
    QDBusMessage m = QDBusMessage::createMethodCall(kPortal, kPortalPath, kPortalInhibit,
                                                    QStringLiteral("Inhibit"));
    m << QString() << kInhibitIdle << QVariantMap{{QStringLiteral("reason"), kReason}};
    Send(m, [this](const QDBusMessage& reply) {
      const QString handle = DecodeObjectPath(reply).value_or(QString());
      if (!handle.isEmpty()) {
        Held = handle;
        return;
      }
      InhibitByScreenSaver(reply.errorName());
    });
  }

  void InhibitByScreenSaver(const QString& portalError) {
    QDBusMessage m = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath, kScreenSaver,
                                                    QStringLiteral("Inhibit"));
    m << QStringLiteral("Dawnrook") << kReason;
    Send(m, [this, portalError](const QDBusMessage& reply) {
      if (const std::optional<uint> cookie = DecodeUint(reply)) {
        Held = *cookie;
        return;
      }
      Held = TFailed{};
      // A session with neither service (a bare window manager) has no idle policy to hold
      // off either: nothing to say. A service that refuses is worth a line.
      const QString unknown = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");
      const bool noService = portalError == unknown && reply.errorName() == unknown;
      if (!Warned && !noService)
        std::fprintf(stderr, "dawnrook: nothing keeps the session awake while ringing (%s, %s)\n",
                     qPrintable(portalError), qPrintable(reply.errorName()));
      Warned = true;
    });
  }

  void Send(const QDBusMessage& m, std::function<void(const QDBusMessage&)> done) {
    Busy = true;
    CallAsync(
        Bus, m, this,
        [this, done = std::move(done)](const QDBusMessage& reply) {
          Busy = false;
          done(reply);
          Next();
        },
        kCallTimeoutMs);
  }

  QDBusConnection Bus;
  bool Wanted = false;
  bool Busy = false;
  bool Warned = false;
  THeld Held = TNone{};
};

}  // namespace

std::unique_ptr<TIdleInhibitor> CreateDBusIdleInhibitor(QDBusConnection bus) {
  return std::make_unique<TDBusIdleInhibitor>(std::move(bus));
}
