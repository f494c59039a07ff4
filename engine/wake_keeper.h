// Waking the machine for what rings next, and keeping the session awake while an alert rings.
// One wake request is kept, a minute before the first of the next alarm occurrence and the
// other pending ends (snoozes, countdowns); the port hears only of a moment that differs.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

#include "alarm_schedule.h"

class TIdleInhibitor;
class TWakePort;
struct TWakeStatus;

class TWakeKeeper : public QObject {
  Q_OBJECT

 public:
  // Either port may be missing: then nothing wakes the machine, or nothing keeps it awake.
  TWakeKeeper(TWakePort* wake, TIdleInhibitor* inhibitor);
  ~TWakeKeeper() override;

  // What wakes the machine here, or why nothing can.
  TWakeStatus WakeStatus() const;
  // The request for what comes next after wall (the option on), or none (off).
  void UpdateWake(bool wanted, int64_t wall, const std::vector<TScheduledAlarm>& alarms,
                  const std::vector<int64_t>& otherEndsWall);
  // An alert rings, or has been silenced: the idle inhibitor is held meanwhile.
  void HoldAwake(bool ringing);
  // The program ends (Quit, Exit, a signal): the request is taken back for good, the
  // inhibitor let go.
  void Shutdown();

 signals:
  void WakeStatusChanged();

 private:
  TWakePort* Wake;
  TIdleInhibitor* Inhibitor;
  std::optional<int64_t> WakeArmed;
  bool Holding = false;
  bool Ended = false;
};
