// The session bus, where the session has one.
#pragma once

#include <QDBusConnection>

#include <functional>

class QDBusMessage;
class QObject;

// The session bus when the session has one. Without an address libdbus would start a bus of
// its own (autolaunch), which holds up the start and on which no service listens: then a
// connection that is not connected.
QDBusConnection SessionBusIfAny();

// Sends a call without waiting and runs done with its reply (an error reply included) on the
// context's thread; nothing runs once the context is gone.
void CallAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> done, int timeoutMs = -1);
