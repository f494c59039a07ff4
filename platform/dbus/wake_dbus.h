// Waking the machine through a desktop service, for a process without CAP_WAKE_ALARM: the
// desktop's power manager where it is on the session bus, else the user's systemd manager.
#pragma once

#include <QDBusConnection>

#include <memory>

#include "wake.h"

// Follows the services as they come and go; with neither (or no bus) its status says why
// the machine cannot be woken.
std::unique_ptr<TWakePort> CreateDBusWake(QDBusConnection bus);
