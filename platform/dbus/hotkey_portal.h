// The alarm-off hot key of a Wayland session: one shortcut bound through the desktop portal's
// GlobalShortcuts (org.freedesktop.portal.Desktop), since a Wayland compositor hands keys only
// to the focused client: an XWayland grab sees them only while an X11 window has the focus.
//
// The shortcut stays bound for the whole run and an activation counts only while the engine
// has the hot key registered (while an alert rings), just as the X11 grab fires only then.
// Binding only while ringing would put the desktop's confirmation dialog in front of the user
// at every ring, and the key would not work until it was answered; bound once, the desktop
// asks at most when the program starts or the preferred key is changed.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "hotkey.h"

class QDBusMessage;
class QDBusServiceWatcher;
struct TBoundShortcut;

// WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland.
bool IsWaylandSession();

class THotKeyPortal : public QObject, public THotKeyPlatform {
  Q_OBJECT

 public:
  enum class TState {
    NoKey,        // no hot key is set: nothing is bound
    Asking,       // the portal has not answered yet
    Bound,        // the desktop bound the shortcut (its trigger may still be unassigned)
    Cancelled,    // the user dismissed the desktop's dialog
    Unavailable,  // no session bus, no portal, or no GlobalShortcuts there
  };

  // fallback: the hot keys used until the shortcut is bound, and for good when the portal
  // offers none (the X11 grab under XWayland, which works while an X11 window has the
  // focus). appId: registered with the portal's host registry where it has one.
  THotKeyPortal(const QDBusConnection& bus, std::unique_ptr<THotKeyPlatform> fallback,
                const QString& appId, QObject* parent = nullptr);
  ~THotKeyPortal() override;

  bool RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) override;
  bool UnregisterHotKey(int id) override;

  // The trigger to propose (XDG shortcuts format, "CTRL+ALT+s"); empty: no hot key, nothing
  // is bound. A change is taken once it has rested for a moment (a combination being typed
  // passes through others) and binds anew, which may bring up the desktop's dialog.
  void SetPreferredTrigger(const QString& trigger);
  // Asks the desktop again what it bound (ListShortcuts), for a view about to show it.
  void Refresh();

  TState State() const { return Now; }
  // What the desktop bound, as it describes it; empty when nothing.
  QString Trigger() const { return BoundTrigger; }
  // One line for the hot-key field: what the desktop bound, or why there is nothing.
  QString Describe() const;

 signals:
  void StatusChanged();

 private slots:
  void Response(const QDBusMessage& message);
  void Activated(const QDBusMessage& message);
  void ShortcutsChanged(const QDBusMessage& message);
  void SessionClosed(const QDBusMessage& message);

 private:
  using TResultHandler = std::function<void(uint response, const QVariantMap& results)>;

  void Begin();
  void Probe();
  void ApplyPreferred();
  void CreateSession();
  void ListThenBind();
  void Bind();
  void CloseSession();
  // Calls method of GlobalShortcuts with a Request object: handler gets its Response.
  void Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
               TResultHandler handler);
  void Listen(const QString& requestPath, TResultHandler handler);
  // Take the trigger of our shortcut; false when the list does not have it.
  bool TakeShortcuts(const QVariant& shortcuts);
  bool TakeShortcuts(const std::vector<TBoundShortcut>& shortcuts);
  // Sent by the portal's current owner (another connection may send the same signals).
  bool FromPortal(const QDBusMessage& message) const;
  void SetState(TState state);
  QString NextToken();
  QString SenderPart() const;

  QDBusConnection Bus;
  std::unique_ptr<THotKeyPlatform> Fallback;
  QString AppId;
  QDBusServiceWatcher* PortalOwner = nullptr;
  QString PortalUnique;  // the unique name of the portal's owner, once it answered
  QTimer Settle;

  TState Now = TState::Asking;
  bool PortalReady = false;  // the portal offers GlobalShortcuts
  QString Preferred;         // taken: what the session is bound with
  bool Started = false;      // a session for Preferred was asked for
  bool Rebinding = false;    // Preferred was changed while running: bind without asking first
  QString Wanted;            // given, taken once it settles
  bool WantedGiven = false;
  QString SessionPath;
  QString BoundTrigger;
  quint64 Generation = 0;  // a new session or a new portal owner makes older answers stale
  int Tokens = 0;
  std::map<QString, TResultHandler> Requests;  // request path -> its handler

  std::set<int> Armed;      // ids registered by the engine
  std::set<int> Forwarded;  // of them, the ones the fallback holds
};
