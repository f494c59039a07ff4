// What rings: an alarm's occurrence, a snooze come back, a countdown run out. The schedule
// keeper finds them, the alert holds them while it rings, and what it held when the program
// was killed rings again at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state_file.h"

struct TRinging {
  enum TKind { Alarm = TKeptAlert::Alarm, Snooze = TKeptAlert::Snooze, Timer = TKeptAlert::Timer };
  TKind Kind = Alarm;
  int LateMinutes = 0;
  int64_t DueWall = 0;  // the wall second it came due (an alarm: the start of its minute)
  int64_t Minute = 0;   // an alarm: the local minute of the occurrence
  // An alarm: itself; a snooze: everything it was snoozed for; a countdown: itself.
  std::vector<TAlertMember> Members;
  friend bool operator==(const TRinging&, const TRinging&) = default;
};
