// The session bus when the session has one.
#pragma once

#include <QDBusConnection>

// Without an address libdbus would start a bus of its own (autolaunch), which holds up the
// start and on which no desktop service listens: then a connection that is not connected.
QDBusConnection SessionBusIfAny();
