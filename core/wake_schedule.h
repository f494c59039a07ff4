// When the machine must be awake for what rings next: the next alarm occurrence, found the way
// the schedule rings it (the spring-forward gap, the repeated autumn hour), and the wake moment
// a minute before the first of it and any other pending end (a snooze, a countdown).
// Local time follows the process's time zone (TZ).
#pragma once

#include <cstdint>
#include <optional>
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

// When to wake the machine: kWakeLeadSeconds before the earliest of the next alarm occurrence
// and otherDues (wall seconds; those not after nowWall are ringing already and count for
// nothing), or that moment itself once less than the lead is left. nullopt when nothing is
// ahead.
std::optional<int64_t> WakeMoment(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms,
                                  const std::vector<int64_t>& otherDues);
