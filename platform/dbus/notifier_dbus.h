// Desktop notifications over D-Bus.
#pragma once

#include <memory>

#include "notifier.h"

// org.freedesktop.Notifications on the session bus; without a bus or a server it does nothing
// after one line on stderr.
std::unique_ptr<TNotifier> CreateDBusNotifier();
