// Whether a StatusNotifierItem host is there, known without ever waiting for the bus: the
// StatusNotifierWatcher's name is watched, and the watcher is asked asynchronously (with a
// short timeout) only when its owner changes or it announces a host; the answer is kept in
// between. A hung panel therefore costs nothing on the paths an alarm depends on.
#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

class TTrayHostWatcher : public QObject {
  Q_OBJECT

 public:
  // Watches the session bus when there is one; without one it never reports a host.
  explicit TTrayHostWatcher(QObject* parent = nullptr);
  // For tests and a bus of one's own.
  TTrayHostWatcher(const QDBusConnection& bus, QObject* parent = nullptr);

  // The last answer: a watcher owns its name, lists the properties Qt looks for and says a
  // host is registered.
  bool HostPresent() const { return Present; }

 signals:
  // HostPresent() changed.
  void Changed();

 private slots:
  void Announced(const QDBusMessage& message);

 private:
  void Watch();
  void Ask();
  // A question is answered: the one more that announcements asked for goes out.
  void Finish();
  static bool TimedOut(const QDBusPendingCallWatcher& call);
  void Introspected(QDBusPendingCallWatcher* call, quint64 round);
  void Answered(QDBusPendingCallWatcher* call, quint64 round);
  void Set(bool present);

  QDBusConnection Bus;
  QDBusServiceWatcher* Names = nullptr;
  bool Present = false;
  // Each question is numbered; an answer to an older one than the last is dropped.
  quint64 Round = 0;
  QString Owner;  // the watcher's unique name, once known
  bool InFlight = false;
  bool AskAgain = false;
};
