// Waking the machine from sleep for what rings next: the port the engine keeps one wake
// request through. The platform has one implementation per way a session may wake the
// machine (its own alarm timer, the desktop's power manager, the user's systemd timers).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the port can do here, shown beside the option that turns waking on.
struct TWakeStatus {
  bool Available = false;
  // "by the system's alarm timer", ... or "not available here: <reason>".
  std::string Text;
  friend bool operator==(const TWakeStatus&, const TWakeStatus&) = default;
};

class TWakePort {
 public:
  virtual ~TWakePort() = default;
  // Keeps one wake request, for this wall second (since the epoch); a later Arm replaces it.
  virtual void Arm(int64_t wallSeconds) = 0;
  // Takes the request back: nothing of ours is left to wake the machine.
  virtual void Disarm() = 0;
  // The program ends: takes the request back and waits (briefly) until it is gone, so that
  // nothing wakes the machine for a program that is not there.
  virtual void DisarmBeforeExit() { Disarm(); }
  virtual TWakeStatus Status() const = 0;
  // Status changed: a backend came or went, or refused a request.
  std::function<void()> OnStatusChanged;
};
