// When the machine must be awake for what rings next: the next alarm occurrence, found the way
// the schedule rings it (the spring-forward gap, the repeated autumn hour), and the wake moment
// a minute before the first of it and any other pending end (a snooze, a countdown).
// Local time follows the process's time zone (TZ).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "alarm_schedule.h"

// The sound server and the program need a moment after a resume: the machine is woken this
// long before what rings.
constexpr int64_t kWakeLeadSeconds = 60;

// The wall second (since the epoch, the start of its minute) at which DueAlarms rings the next
// enabled occurrence after nowWall's minute; nullopt when no enabled alarm has a valid time and
// a day. A time in the spring-forward gap rings at the first minute after the gap; one in the
// repeated autumn hour at its first pass.
std::optional<int64_t> NextAlarmWall(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms);

// An occurrence the user chose to skip: the alarm's identity and the local minute the
// occurrence belongs to (as DueAlarms records it).
struct TSkippedOccurrence {
  TAlarmKey Alarm;
  int64_t Minute = 0;
  friend auto operator<=>(const TSkippedOccurrence&, const TSkippedOccurrence&) = default;
};
using TSkips = std::set<TSkippedOccurrence>;

// The occurrence that rings next, found as NextAlarmWall finds it, the skipped ones passed
// over: which alarm (its index in the list), the local minute it belongs to, and the wall
// second it rings at. nullopt when none comes.
struct TNextOccurrence {
  int Alarm = 0;
  int64_t Minute = 0;
  int64_t Wall = 0;
  friend bool operator==(const TNextOccurrence&, const TNextOccurrence&) = default;
};
std::optional<TNextOccurrence> NextOccurrence(int64_t nowWall,
                                              const std::vector<TScheduledAlarm>& alarms,
                                              const TSkips& skips = {});

// When to wake the machine: kWakeLeadSeconds before the earliest of the next alarm occurrence
// and otherDues (wall seconds; those not after nowWall are ringing already and count for
// nothing), or that moment itself once less than the lead is left. nullopt when nothing is
// ahead.
std::optional<int64_t> WakeMoment(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms,
                                  const std::vector<int64_t>& otherDues);
