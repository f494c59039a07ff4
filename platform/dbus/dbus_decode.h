// What other processes send over D-Bus, read only once its signature is the one expected: a
// peer that answers with other types (a broken or hostile service) is ignored, never read as
// if it were right. Pure functions of the message, so that they can be fuzzed without a bus.
#pragma once

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

// A reply (not an error) or a signal whose arguments have exactly this signature.
bool HasSignature(const QDBusMessage& message, const char* signature);

// Replies of one argument.
std::optional<uint> DecodeUint(const QDBusMessage& reply);               // u
std::optional<bool> DecodeBool(const QDBusMessage& reply);               // b
std::optional<QString> DecodeString(const QDBusMessage& reply);          // s
std::optional<QString> DecodeObjectPath(const QDBusMessage& reply);      // o
std::optional<QStringList> DecodeStringList(const QDBusMessage& reply);  // as
// A property's value (v): the value inside, of a basic type only (a bool, a number, a string,
// a path); nothing for a container.
std::optional<QVariant> DecodeBasicVariant(const QDBusMessage& reply);

// org.freedesktop.portal.Request.Response (u response, a{sv} results).
struct TPortalResponse {
  uint Code = 2;
  QVariantMap Results;
};
std::optional<TPortalResponse> DecodePortalResponse(const QDBusMessage& signal);

// A path among a portal's results (o; some portals send it as s). Empty when absent or of
// another type.
QString ResultPath(const QVariantMap& results, const QString& key);

// A shortcut as the GlobalShortcuts portal lists it: its id and the desktop's description of
// its trigger (empty when it has none, or sent as another type).
struct TBoundShortcut {
  QString Id;
  QString Trigger;
};
// The a(sa{sv}) list of shortcuts in a result or a signal; nothing when of another type.
std::optional<std::vector<TBoundShortcut>> DecodeShortcuts(const QVariant& value);

// GlobalShortcuts.Activated (o session, s id, t timestamp, a{sv} options).
struct TShortcutActivation {
  QString Session;
  QString Id;
};
std::optional<TShortcutActivation> DecodeActivated(const QDBusMessage& signal);

// GlobalShortcuts.ShortcutsChanged (o session, a(sa{sv}) shortcuts).
struct TShortcutsChange {
  QString Session;
  std::vector<TBoundShortcut> Shortcuts;
};
std::optional<TShortcutsChange> DecodeShortcutsChanged(const QDBusMessage& signal);

// org.freedesktop.Notifications.ActionInvoked (u id, s action key).
struct TNotificationAction {
  uint Id = 0;
  QString Key;
};
std::optional<TNotificationAction> DecodeActionInvoked(const QDBusMessage& signal);
// org.freedesktop.Notifications.NotificationClosed (u id, u reason): the id.
std::optional<uint> DecodeNotificationClosed(const QDBusMessage& signal);

// org.freedesktop.systemd1.Manager.JobRemoved (u id, o job, s unit, s result): the job.
std::optional<QString> DecodeJobRemoved(const QDBusMessage& signal);
