// Which alarm occurrences ring on a tick, given where the wall clock was at the last tick and
// where it is now: late ones (the machine slept, the clock was stepped forward) within a limit,
// and none twice (the clock set back, the hour that repeats when daylight saving ends).
// Local time follows the process's time zone (TZ).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct TScheduledAlarm {
  std::string Name;
  std::string Time;     // "HH:MM"
  std::string DayMask;  // seven '0'/'1', Sunday first
  bool Enabled = true;
};

struct TDueOccurrence {
  int Alarm = 0;  // index into the list handed in
  std::string Name;
  std::string Time;     // the alarm's "HH:MM"
  int LateMinutes = 0;  // 0 for the current minute
  friend bool operator==(const TDueOccurrence&, const TDueOccurrence&) = default;
};

struct TDueAlarms {
  std::vector<TDueOccurrence> Ring;    // in minute order, then list order
  std::vector<TDueOccurrence> Missed;  // more than the limit late
};

// The occurrences that have rung (or were reported missed): alarm, name and time, and the
// local day and minute they belong to. Old ones are dropped as the days go by.
class TRungRecord {
 public:
  bool Has(int alarm, const std::string& name, const std::string& time, int64_t localMinute) const;
  void Add(int alarm, const std::string& name, const std::string& time, int64_t localMinute);
  // Forgets occurrences more than two days before localMinute.
  void Prune(int64_t localMinute);
  size_t Size() const { return Entries.size(); }

 private:
  std::set<std::tuple<int64_t, int, std::string, std::string>> Entries;
};

// Wall times are seconds since the epoch (UTC). lastWall is empty on the first tick: then only
// the current minute counts. Every local minute after the last tick's minute up to the current
// one is walked (at most a day back); a minute skipped by the spring-forward gap belongs to the
// first real minute after it. An occurrence up to lateLimit minutes late rings, an older one is
// missed; each is entered into the record and never rings again.
TDueAlarms DueAlarms(std::optional<int64_t> lastWall, int64_t nowWall,
                     const std::vector<TScheduledAlarm>& alarms, int lateLimit,
                     TRungRecord& record);

// A pending snooze measured on the monotonic clock (time asleep included).
struct TSnoozeState {
  enum TKind { NotYet, Ring, Missed } Kind = NotYet;
  int LateMinutes = 0;
};
TSnoozeState SnoozeDue(int64_t dueMs, int64_t nowMs, int lateLimit);

// Local wall time "HH:MM" of an epoch second.
std::string LocalClockText(int64_t wall);
