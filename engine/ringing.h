// What rings: an alarm's occurrence, a snooze come back, a countdown run out. The schedule
// keeper finds them, the alert holds them while it rings, and what it held when the program
// was killed rings again at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "alarm_schedule.h"

struct TRinging {
  enum TKind { Alarm, Snooze, Timer };
  TKind Kind = Alarm;
  std::string Name;  // the alarm's, the names a snooze rings for, "Timer 1"
  std::string Time;  // "HH:MM": the alarm's, the one a snooze first rang for
  int LateMinutes = 0;
  int64_t DueWall = 0;  // the wall second it came due (an alarm: the start of its minute)
  // An alarm: which one, and the local minute of the occurrence.
  TAlarmKey Key;
  int64_t Minute = 0;
  friend bool operator==(const TRinging&, const TRinging&) = default;
};
