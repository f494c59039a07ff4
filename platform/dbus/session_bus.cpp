/*
 * Picks the session bus if its address is set or its socket exists in the runtime directory, else
 * an unconnected connection.
 */
#include "session_bus.h"

#include <QFileInfo>

QDBusConnection SessionBusIfAny() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
      (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus")))
    return QDBusConnection(QStringLiteral("dawnrook-no-bus"));
  return QDBusConnection::sessionBus();
}
