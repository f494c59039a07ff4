// The ways a session program may wake the machine over D-Bus, behind the port that chooses
// among them (wake_dbus.cpp). Each keeps at most one request of ours on its service and
// brings it to the moment it is given, one call after another.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "wake.h"

class TWakeBackend : public QObject {
 public:
  // The request the service should hold: a wall second, or none.
  virtual void Apply(std::optional<int64_t> moment) = 0;
  // The program ends: takes the request back, waiting (briefly) for the service.
  virtual void ClearBeforeExit() = 0;
  virtual TWakeStatus Status() const = 0;
  std::function<void()> StatusChanged;
};

// org.kde.Solid.PowerManagement: scheduleWakeup and clearWakeup, its wakeupCallback on an
// object of ours.
std::unique_ptr<TWakeBackend> CreateKdeWake(QDBusConnection bus);
// The user's systemd manager: a transient timer unit with WakeSystem=yes.
std::unique_ptr<TWakeBackend> CreateSystemdWake(QDBusConnection bus);
