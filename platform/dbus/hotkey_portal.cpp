#include "hotkey_portal.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <utility>

#include "dbus_decode.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kRegistry = QStringLiteral("org.freedesktop.host.portal.Registry");
const QString kShortcutId = QStringLiteral("silence");
// The session's token names the program where the portal sees no app id: KDE names the
// shortcut's component (and its entry in the shortcut settings) after it.
const QString kSessionToken = QStringLiteral("Dawnrook");
// A portal started on demand may take a while; nothing waits for it meanwhile.
constexpr int kPortalTimeoutMs = 30000;
// A combination being typed into the hot-key field passes through others first.
constexpr int kSettleMs = 1000;

}  // namespace

// One entry of the portal's a(sa{sv}) lists: a shortcut's id and its properties.
struct TPortalShortcut {
  QString Id;
  QVariantMap Info;
};
using TPortalShortcuts = QList<TPortalShortcut>;
// Qt requires this macro at global scope, which is why these types stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TPortalShortcut)
Q_DECLARE_METATYPE(TPortalShortcuts)

QDBusArgument& operator<<(QDBusArgument& argument, const TPortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.Id << shortcut.Info;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TPortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.Id >> shortcut.Info;
  argument.endStructure();
  return argument;
}

namespace {

TPortalShortcuts ShortcutList(const QString& preferredTrigger) {
  QVariantMap info;
  // The desktop lists the shortcut under this, in the language shown.
  info.insert(QStringLiteral("description"),
              QCoreApplication::translate("HotKey", "Silence the alarm"));
  info.insert(QStringLiteral("preferred_trigger"), preferredTrigger);
  return {{kShortcutId, info}};
}

}  // namespace

bool IsWaylandSession() {
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

THotKeyPortal::THotKeyPortal(const QDBusConnection& bus, std::unique_ptr<THotKeyPlatform> fallback,
                             const QString& appId, QObject* parent)
    : QObject(parent), Bus(bus), Fallback(std::move(fallback)), AppId(appId) {
  qDBusRegisterMetaType<TPortalShortcut>();
  qDBusRegisterMetaType<TPortalShortcuts>();
  if (Fallback)
    Fallback->OnHotKey = [this](int id) {
      if (OnHotKey) OnHotKey(id);
    };
  Settle.setSingleShot(true);
  Settle.setInterval(kSettleMs);
  connect(&Settle, &QTimer::timeout, this, &THotKeyPortal::ApplyPreferred);
  if (!Bus.isConnected()) {
    Now = TState::Unavailable;
    return;
  }
  // A portal that restarts has forgotten the session: start over with the new one.
  PortalOwner =
      new QDBusServiceWatcher(kPortal, Bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(PortalOwner, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            PortalUnique = newOwner;
            CloseSession();
            PortalReady = false;
            Started = false;
            if (newOwner.isEmpty())
              SetState(TState::Unavailable);
            else
              Begin();
          });
  Bus.connect(kPortal, kPortalPath, kShortcuts, QStringLiteral("Activated"), this,
              SLOT(Activated(QDBusMessage)));
  Bus.connect(kPortal, kPortalPath, kShortcuts, QStringLiteral("ShortcutsChanged"), this,
              SLOT(ShortcutsChanged(QDBusMessage)));
  Begin();
}

THotKeyPortal::~THotKeyPortal() {
  CloseSession();
  // The callback captured this object, so it is taken away before the members go.
  if (Fallback) Fallback->OnHotKey = nullptr;
}

// Armed records what the engine wants and Forwarded what the fallback took. An id stays in Armed
// even when the fallback refuses it, so a shortcut bound later still fires for it.
bool THotKeyPortal::RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) {
  if (!Armed.insert(id).second) return false;
  // A shortcut the desktop has given no key yet cannot be pressed: the grab stays meanwhile.
  if (Now == TState::Bound && !BoundTrigger.isEmpty()) return true;
  if (Fallback && Fallback->RegisterHotKey(id, modifiers, vk)) {
    Forwarded.insert(id);
    return true;
  }
  return false;
}

bool THotKeyPortal::UnregisterHotKey(int id) {
  if (Armed.erase(id) == 0) return false;
  // Forwarded decides here, not the present state: the shortcut may have been bound since the
  // fallback took the id, and its grab must still be released.
  if (Forwarded.erase(id) > 0 && Fallback) Fallback->UnregisterHotKey(id);
  return true;
}

void THotKeyPortal::SetPreferredTrigger(const QString& trigger) {
  if (WantedGiven && trigger == Wanted) return;
  Wanted = trigger;
  // The first trigger is applied without delay. Later ones restart the timer: CTRL+a followed half
  // a second later by CTRL+ALT+s leads to one binding, for the second.
  if (!WantedGiven) {
    WantedGiven = true;
    ApplyPreferred();
  } else {
    Settle.start();
  }
}

void THotKeyPortal::Refresh() {
  if (Now != TState::Bound || SessionPath.isEmpty()) return;
  // The answer counts only for the session that was asked about; a failed query leaves the trigger
  // as it was.
  const quint64 generation = Generation;
  Request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(SessionPath))}, {},
          [this, generation](uint response, const QVariantMap& results) {
            if (generation != Generation || response != 0) return;
            TakeShortcuts(results.value(QStringLiteral("shortcuts")));
          });
}

QString THotKeyPortal::Describe() const {
  switch (Now) {
    case TState::NoKey:
      return QString();
    case TState::Asking:
      return QCoreApplication::translate(
          "HotKey", "Alarm-off hot key: asking the desktop for a global shortcut…");
    case TState::Bound:
      return BoundTrigger.isEmpty()
                 ? QCoreApplication::translate(
                       "HotKey", "Alarm-off hot key: the desktop has assigned no key to it yet")
                 : QCoreApplication::translate("HotKey", "Alarm-off hot key on this desktop: %1")
                       .arg(BoundTrigger);
    case TState::Cancelled:
      return QCoreApplication::translate("HotKey",
                                         "Alarm-off hot key in X11 windows only: the desktop's "
                                         "shortcut dialog was cancelled");
    case TState::Unavailable:
      break;
  }
  return QCoreApplication::translate(
      "HotKey", "Alarm-off hot key in X11 windows only: this desktop offers no global shortcuts");
}

void THotKeyPortal::Begin() {
  ++Generation;
  const quint64 generation = Generation;
  SetState(TState::Asking);
  // A program outside a sandbox has no app id the portal can see unless it says which; the
  // registry must hear it before any other portal call. A portal without the registry takes
  // the id from the launcher's scope instead, so its refusal is no failure.
  QDBusMessage reg =
      QDBusMessage::createMethodCall(kPortal, kPortalPath, kRegistry, QStringLiteral("Register"));
  reg << AppId << QVariantMap();
  auto* call = new QDBusPendingCallWatcher(Bus.asyncCall(reg, kPortalTimeoutMs), this);
  connect(call, &QDBusPendingCallWatcher::finished, this,
          [this, generation](QDBusPendingCallWatcher* c) {
            c->deleteLater();
            if (generation == Generation) Probe();
          });
}

void THotKeyPortal::Probe() {
  const quint64 generation = Generation;
  QDBusMessage get = QDBusMessage::createMethodCall(
      kPortal, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << kShortcuts << QStringLiteral("version");
  auto* call = new QDBusPendingCallWatcher(Bus.asyncCall(get, kPortalTimeoutMs), this);
  connect(call, &QDBusPendingCallWatcher::finished, this,
          [this, generation](QDBusPendingCallWatcher* c) {
            c->deleteLater();
            if (generation != Generation) return;
            QDBusPendingReply<QDBusVariant> reply = *c;
            if (reply.isError()) {
              SetState(TState::Unavailable);
              return;
            }
            // Signals count only from the connection that answers for the portal.
            PortalUnique = reply.reply().service();
            PortalReady = true;
            ApplyPreferred();
          });
}

void THotKeyPortal::ApplyPreferred() {
  if (!PortalReady) return;
  if (Started && Wanted == Preferred) return;
  CloseSession();
  // A key changed while the program runs is proposed to the desktop again; the first one
  // may be bound already from an earlier run.
  Rebinding = Started && !Preferred.isEmpty();
  Preferred = Wanted;
  Started = true;
  if (Preferred.isEmpty()) {
    SetState(TState::NoKey);
    return;
  }
  SetState(TState::Asking);
  CreateSession();
}

void THotKeyPortal::CreateSession() {
  const quint64 generation = Generation;
  QVariantMap options;
  options.insert(QStringLiteral("session_handle_token"), kSessionToken);
  // KDE's backend up to Plasma 5.27 makes the shortcuts from this option and ignores the ones
  // BindShortcuts gives; later backends read BindShortcuts.
  options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(ShortcutList(Preferred)));
  Request(QStringLiteral("CreateSession"), {}, options,
          [this, generation](uint response, const QVariantMap& results) {
            if (generation != Generation) return;
            const QString path = ResultPath(results, QStringLiteral("session_handle"));
            if (response != 0 || path.isEmpty()) {
              SetState(response == 1 ? TState::Cancelled : TState::Unavailable);
              return;
            }
            SessionPath = path;
            Bus.connect(kPortal, SessionPath, kSession, QStringLiteral("Closed"), this,
                        SLOT(SessionClosed(QDBusMessage)));
            if (Rebinding)
              Bind();
            else
              ListThenBind();
          });
}

void THotKeyPortal::ListThenBind() {
  // A shortcut the desktop already knows from an earlier run is bound as it is: binding it
  // again would bring up the desktop's shortcut settings at every start.
  const quint64 generation = Generation;
  Request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(SessionPath))}, {},
          [this, generation](uint response, const QVariantMap& results) {
            if (generation != Generation) return;
            BoundTrigger.clear();
            if (response == 0 && TakeShortcuts(results.value(QStringLiteral("shortcuts")))) {
              SetState(TState::Bound);
              return;
            }
            Bind();
          });
}

void THotKeyPortal::Bind() {
  const quint64 generation = Generation;
  Request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(SessionPath)),
           QVariant::fromValue(ShortcutList(Preferred)), QString()},
          {}, [this, generation](uint response, const QVariantMap& results) {
            if (generation != Generation) return;
            if (response != 0) {
              SetState(response == 1 ? TState::Cancelled : TState::Unavailable);
              return;
            }
            BoundTrigger.clear();
            TakeShortcuts(results.value(QStringLiteral("shortcuts")));
            SetState(TState::Bound);
          });
}

// Generation and Requests are dealt with before the early return, because a session still being
// created has no path yet but its answer must be ignored all the same. The Close call is sent
// without waiting for a reply.
void THotKeyPortal::CloseSession() {
  ++Generation;
  for (const auto& entry : Requests)
    Bus.disconnect(kPortal, entry.first, kRequest, QStringLiteral("Response"), this,
                   SLOT(Response(QDBusMessage)));
  Requests.clear();
  BoundTrigger.clear();
  if (SessionPath.isEmpty()) return;
  Bus.disconnect(kPortal, SessionPath, kSession, QStringLiteral("Closed"), this,
                 SLOT(SessionClosed(QDBusMessage)));
  Bus.asyncCall(
      QDBusMessage::createMethodCall(kPortal, SessionPath, kSession, QStringLiteral("Close")));
  SessionPath.clear();
}

// The handler gets its result in one of two ways: Response finds it in Requests by path, or the
// reply callback calls it with code 2 when the call itself failed. The expected path is built from
// the bus name and the token: for ":1.42" it ends in request/1_42/ and the token.
void THotKeyPortal::Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                            TResultHandler handler) {
  const QString token = NextToken();
  options.insert(QStringLiteral("handle_token"), token);
  // Listen before calling, so that a quick answer is not missed; a portal that names
  // another request object in its reply is listened to there instead.
  const QString expected =
      QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(SenderPart(), token);
  Listen(expected, handler);
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcuts, method);
  arguments.append(options);
  call.setArguments(arguments);
  const quint64 generation = Generation;
  auto* pending = new QDBusPendingCallWatcher(Bus.asyncCall(call, kPortalTimeoutMs), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, generation, expected, handler](QDBusPendingCallWatcher* c) {
            c->deleteLater();
            if (generation != Generation) return;
            QDBusPendingReply<QDBusObjectPath> reply = *c;
            if (reply.isError()) {
              if (Requests.erase(expected) > 0)
                Bus.disconnect(kPortal, expected, kRequest, QStringLiteral("Response"), this,
                               SLOT(Response(QDBusMessage)));
              handler(2, {});
              return;
            }
            const QString path = reply.value().path();
            // If the entry is gone, the Response came before this reply and has been handled;
            // listening again would leave a handler waiting for nothing.
            if (path != expected && Requests.erase(expected) > 0) {
              Bus.disconnect(kPortal, expected, kRequest, QStringLiteral("Response"), this,
                             SLOT(Response(QDBusMessage)));
              Listen(path, handler);
            }
          });
}

void THotKeyPortal::Listen(const QString& requestPath, TResultHandler handler) {
  Requests[requestPath] = std::move(handler);
  Bus.connect(kPortal, requestPath, kRequest, QStringLiteral("Response"), this,
              SLOT(Response(QDBusMessage)));
}

bool THotKeyPortal::FromPortal(const QDBusMessage& message) const {
  return !PortalUnique.isEmpty() && message.service() == PortalUnique;
}

void THotKeyPortal::Response(const QDBusMessage& message) {
  if (!FromPortal(message)) return;
  auto it = Requests.find(message.path());
  if (it == Requests.end()) return;
  TResultHandler handler = std::move(it->second);
  Requests.erase(it);
  Bus.disconnect(kPortal, message.path(), kRequest, QStringLiteral("Response"), this,
                 SLOT(Response(QDBusMessage)));
  // An answer of other types ends the request as a failure.
  const std::optional<TPortalResponse> response = DecodePortalResponse(message);
  if (response)
    handler(response->Code, response->Results);
  else
    handler(2, {});
}

void THotKeyPortal::Activated(const QDBusMessage& message) {
  if (!FromPortal(message) || SessionPath.isEmpty()) return;
  const std::optional<TShortcutActivation> activation = DecodeActivated(message);
  if (!activation || activation->Session != SessionPath || activation->Id != kShortcutId) return;
  // Only while the engine holds the hot key, that is while an alert rings.
  if (Armed.empty() || !OnHotKey) return;
  const int id = *Armed.begin();
  OnHotKey(id);
}

void THotKeyPortal::ShortcutsChanged(const QDBusMessage& message) {
  if (!FromPortal(message) || SessionPath.isEmpty()) return;
  const std::optional<TShortcutsChange> change = DecodeShortcutsChanged(message);
  if (!change || change->Session != SessionPath) return;
  BoundTrigger.clear();
  TakeShortcuts(change->Shortcuts);
  emit StatusChanged();
}

void THotKeyPortal::SessionClosed(const QDBusMessage& message) {
  if (!FromPortal(message) || message.path() != SessionPath) return;
  SessionPath.clear();
  CloseSession();
  SetState(TState::Unavailable);
}

bool THotKeyPortal::TakeShortcuts(const QVariant& shortcuts) {
  // A list of other types says nothing of what was bound.
  const std::optional<std::vector<TBoundShortcut>> list = DecodeShortcuts(shortcuts);
  return list && TakeShortcuts(*list);
}

bool THotKeyPortal::TakeShortcuts(const std::vector<TBoundShortcut>& shortcuts) {
  bool listed = false;
  for (const TBoundShortcut& shortcut : shortcuts) {
    if (shortcut.Id != kShortcutId) continue;
    listed = true;
    BoundTrigger = shortcut.Trigger;
  }
  return listed;
}

void THotKeyPortal::SetState(TState state) {
  Now = state;
  emit StatusChanged();
}

// Session and request tokens share one counter that is not reset, so no two from this object are
// alike.
QString THotKeyPortal::NextToken() {
  return QStringLiteral("dawnrook%1").arg(++Tokens);
}

QString THotKeyPortal::SenderPart() const {
  // ":1.42" is "1_42" in a request object's path.
  QString sender = Bus.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  return sender.replace(QLatin1Char('.'), QLatin1Char('_'));
}
