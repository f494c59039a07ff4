// Keeping the session from going idle while an alert rings: GNOME's session manager with the
// program's app id where it runs (GNOME refuses a portal inhibitor that carries no app id, and
// the portal still answers that it took it), else the desktop portal's Inhibit with the idle
// flag, else org.freedesktop.ScreenSaver.Inhibit.
#pragma once

#include <QDBusConnection>
#include <QString>

#include <memory>

#include "idle_inhibitor.h"

// Without a bus, or with no service that takes it, it holds nothing (one line on stderr when
// a service refused).
std::unique_ptr<TIdleInhibitor> CreateDBusIdleInhibitor(QDBusConnection bus, const QString& appId);
