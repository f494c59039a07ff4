// Keeping the session from going idle while an alert rings: the desktop portal's Inhibit with
// the idle flag where the portal answers, else org.freedesktop.ScreenSaver.Inhibit.
#pragma once

#include <QDBusConnection>

#include <memory>

#include "idle_inhibitor.h"

// Without a bus, or with neither service, it holds nothing (one line on stderr).
std::unique_ptr<TIdleInhibitor> CreateDBusIdleInhibitor(QDBusConnection bus);
