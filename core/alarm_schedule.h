// Which alarm occurrences ring on a tick, given where the wall clock was at the last tick (or
// when the program last ran) and where it is now: late ones (the machine slept, the clock was
// stepped forward, the program was not running) within a limit, older ones reported, and none
// twice (the clock set back, the hour that repeats when daylight saving ends, a restart).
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
  std::string DayMask;  // seven '0'/'1', Sunday first; none ticked: once
  bool Enabled = true;
};

struct TDueOccurrence {
  int Alarm = 0;  // index into the list handed in
  std::string Name;
  std::string Time;     // the alarm's "HH:MM"
  std::string DayMask;  // the alarm's days
  int64_t Minute = 0;   // the local minute it belongs to (LocalMinuteOf)
  int LateMinutes = 0;  // 0 for the current minute
  friend bool operator==(const TDueOccurrence&, const TDueOccurrence&) = default;
};

struct TDueAlarms {
  std::vector<TDueOccurrence> Ring;    // in minute order, then list order
  std::vector<TDueOccurrence> Missed;  // more than the limit late
};

// An alarm's identity: what it is, not where it stands in the list.
struct TAlarmKey {
  std::string Name;
  std::string Time;
  std::string DayMask;
  friend auto operator<=>(const TAlarmKey&, const TAlarmKey&) = default;
};

// The occurrences that have rung (or were reported missed), by the alarm's identity and the
// local minute they belong to. Old ones are dropped as the days go by.
class TRungRecord {
 public:
  struct TEntry {
    int64_t Minute = 0;
    TAlarmKey Alarm;
    friend auto operator<=>(const TEntry&, const TEntry&) = default;
  };
  bool Has(const TAlarmKey& alarm, int64_t localMinute) const;
  void Add(const TAlarmKey& alarm, int64_t localMinute);
  // Forgets occurrences older than the look-back before localMinute, and a day more.
  void Prune(int64_t localMinute);
  size_t Size() const { return Entries.size(); }
  const std::set<TEntry>& All() const { return Entries; }

 private:
  std::set<TEntry> Entries;
};

// How far back a long sleep or a stopped program is walked: older occurrences are neither rung
// nor reported.
constexpr int64_t kLookBackDays = 7;

// Wall times are seconds since the epoch (UTC). lastWall is empty on the first tick of a first
// run: then only the current minute counts. Every local minute after the last tick's minute up
// to the current one is walked (at most kLookBackDays back); a minute skipped by the
// spring-forward gap belongs to the first real minute after it. An occurrence up to lateLimit
// minutes late rings, an older one is missed; each is entered into the record and never rings
// again. An alarm without a day has one occurrence at most: the latest.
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
// The local minute of an epoch second: minutes since 1970-01-01 00:00 on the local calendar.
int64_t LocalMinuteOf(int64_t wall);
// How a missed occurrence is named in a report: "07:30" today, "Sat 07:30" on another day.
std::string OccurrenceWhen(int64_t occurrenceMinute, int64_t nowMinute);
// Names in one line: "Wake, Tea", at most maxListed of them, then "and N more" (an alert
// for a crowded minute stays a line however many alarms it rings for).
std::string NameList(const std::vector<std::string>& names, size_t maxListed);
// How many names an alert's title lists.
constexpr size_t kAlertNamesListed = 5;
// The report of missed occurrences: "Missed: Wake (Sat 07:30), Tea (16:00)", at most
// maxListed of them named, then "and N more".
std::string MissedReport(const std::vector<TDueOccurrence>& missed, int64_t nowMinute,
                         size_t maxListed = 10);
