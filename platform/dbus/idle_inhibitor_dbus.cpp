#include "idle_inhibitor_dbus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QObject>
#include <QVariantMap>

#include <cstdio>
#include <variant>

#include "dbus_decode.h"
#include "session_bus.h"

namespace {

const QString kGnome = QStringLiteral("org.gnome.SessionManager");
const QString kGnomePath = QStringLiteral("/org/gnome/SessionManager");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kUnknown = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");
// The flag for "the session going idle", the same in the portal and GNOME's session manager.
constexpr uint kInhibitIdle = 8;
// A portal that is started on demand may take a moment; an alert does not wait for it.
constexpr int kCallTimeoutMs = 5000;

// What the desktop says keeps the session awake.
QString Reason() {
  return QCoreApplication::translate("Alert", "An alarm is ringing");
}

class TDBusIdleInhibitor : public QObject, public TIdleInhibitor {
 public:
  TDBusIdleInhibitor(QDBusConnection bus, QString appId)
      : Bus(std::move(bus)), AppId(std::move(appId)) {}

  void Hold() override {
    Wanted = true;
    Next();
  }
  void Release() override {
    Wanted = false;
    Next();
  }
  bool IsHeld() const override {
    return !std::holds_alternative<TNone>(Held) && !std::holds_alternative<TFailed>(Held);
  }

 private:
  struct TNone {};
  struct TFailed {};  // nothing took it; tried again at the next hold
  struct TGnomeCookie {
    uint Cookie;
  };
  using TPortalHandle = QString;  // the Request object to close
  struct TScreenSaverCookie {
    uint Cookie;
  };
  using THeld = std::variant<TNone, TFailed, TGnomeCookie, TPortalHandle, TScreenSaverCookie>;

  // One call at a time, towards Wanted.
  void Next() {
    if (Busy || !Bus.isConnected()) return;
    const bool holding = !std::holds_alternative<TNone>(Held);
    if (Wanted && !holding) {
      Refusals.clear();
      InhibitByGnome();
    } else if (!Wanted && holding) {
      if (const auto* gnome = std::get_if<TGnomeCookie>(&Held)) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(kGnome, kGnomePath, kGnome, QStringLiteral("Uninhibit"));
        m << gnome->Cookie;
        Send(m, [this](const QDBusMessage&) { Held = TNone{}; });
      } else if (const auto* handle = std::get_if<TPortalHandle>(&Held)) {
        Send(QDBusMessage::createMethodCall(kPortal, *handle, kPortalRequest,
                                            QStringLiteral("Close")),
             [this](const QDBusMessage&) { Held = TNone{}; });
      } else if (const auto* saver = std::get_if<TScreenSaverCookie>(&Held)) {
        QDBusMessage m = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath,
                                                        kScreenSaver, QStringLiteral("UnInhibit"));
        m << saver->Cookie;
        Send(m, [this](const QDBusMessage&) { Held = TNone{}; });
      } else {
        Held = TNone{};
      }
    }
  }

  void InhibitByGnome() {
    QDBusMessage m =
        QDBusMessage::createMethodCall(kGnome, kGnomePath, kGnome, QStringLiteral("Inhibit"));
    m << AppId << uint{0} << Reason() << kInhibitIdle;
    Send(m, [this](const QDBusMessage& reply) {
      const std::optional<uint> cookie = DecodeUint(reply);
      if (!cookie) {
        Refused(QStringLiteral("session manager"), reply.errorName());
        InhibitByPortal();
        return;
      }
      Verify(*cookie);
    });
  }

  // GNOME says whether the session is inhibited now: a cookie alone is no proof.
  void Verify(uint cookie) {
    QDBusMessage m =
        QDBusMessage::createMethodCall(kGnome, kGnomePath, kGnome, QStringLiteral("IsInhibited"));
    m << kInhibitIdle;
    Send(m, [this, cookie](const QDBusMessage& reply) {
      if (DecodeBool(reply).value_or(false)) {
        Held = TGnomeCookie{cookie};
        return;
      }
      QDBusMessage back =
          QDBusMessage::createMethodCall(kGnome, kGnomePath, kGnome, QStringLiteral("Uninhibit"));
      back << cookie;
      Bus.asyncCall(back);
      Refused(QStringLiteral("session manager"), QStringLiteral("not inhibited after Inhibit"));
      Fail();
    });
  }

  void InhibitByPortal() {
    QDBusMessage m = QDBusMessage::createMethodCall(kPortal, kPortalPath, kPortalInhibit,
                                                    QStringLiteral("Inhibit"));
    m << QString() << kInhibitIdle << QVariantMap{{QStringLiteral("reason"), Reason()}};
    Send(m, [this](const QDBusMessage& reply) {
      const QString handle = DecodeObjectPath(reply).value_or(QString());
      if (!handle.isEmpty()) {
        Held = handle;
        return;
      }
      Refused(QStringLiteral("portal"), reply.errorName());
      InhibitByScreenSaver();
    });
  }

  void InhibitByScreenSaver() {
    QDBusMessage m = QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath, kScreenSaver,
                                                    QStringLiteral("Inhibit"));
    m << QStringLiteral("Dawnrook") << Reason();
    Send(m, [this](const QDBusMessage& reply) {
      if (const std::optional<uint> cookie = DecodeUint(reply)) {
        Held = TScreenSaverCookie{*cookie};
        return;
      }
      Refused(QStringLiteral("screen saver"), reply.errorName());
      Fail();
    });
  }

  // A service that is not there is no refusal; one that refuses is worth saying.
  void Refused(const QString& who, const QString& why) {
    if (why != kUnknown)
      Refusals += (Refusals.isEmpty() ? QString() : QStringLiteral(", ")) + who +
                  QStringLiteral(": ") + why;
  }

  void Fail() {
    Held = TFailed{};
    // A session with none of the services (a bare window manager) has no idle policy to hold
    // off either: nothing to say.
    if (!Warned && !Refusals.isEmpty())
      std::fprintf(stderr, "dawnrook: nothing keeps the session awake while ringing (%s)\n",
                   qPrintable(Refusals));
    Warned = Warned || !Refusals.isEmpty();
  }

  void Send(const QDBusMessage& m, std::function<void(const QDBusMessage&)> done) {
    Busy = true;
    CallAsync(
        Bus, m, this,
        [this, done = std::move(done)](const QDBusMessage& reply) {
          Busy = false;
          done(reply);  // which may send the next call of a chain itself
          Next();
        },
        kCallTimeoutMs);
  }

  QDBusConnection Bus;
  QString AppId;
  bool Wanted = false;
  bool Busy = false;
  bool Warned = false;
  QString Refusals;
  THeld Held = TNone{};
};

}  // namespace

std::unique_ptr<TIdleInhibitor> CreateDBusIdleInhibitor(QDBusConnection bus, const QString& appId) {
  return std::make_unique<TDBusIdleInhibitor>(std::move(bus), appId);
}
