// Which alarm occurrences ring on a tick, given where the wall clock was at the last tick (or
// when the program last ran) and where it is now: late ones (the machine slept, the clock was
// stepped forward, the program was not running) within a limit, older ones reported, and none
// twice (the clock set back, the hour that repeats when daylight saving ends, a restart).
// Local time follows the process's time zone (TZ).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "shown_words.h"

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
  // Occurrences in the minutes before the walk's look-back, neither rung nor named: how many,
  // and the local minute the walk began at (they were before it).
  int64_t MissedBefore = 0;
  int64_t WalkFrom = 0;
};

// An alarm's identity: what it is, not where it stands in the list.
struct TAlarmKey {
  std::string Name;
  std::string Time;
  std::string DayMask;
  friend auto operator<=>(const TAlarmKey&, const TAlarmKey&) = default;
};

// What the schedule has been through, in a form that stays small however many alarms there
// are: the spans of local minutes it has walked (every occurrence due in them has rung or was
// reported), and from when an alarm added or changed meanwhile counts in them. A span is
// forgotten once it lies beyond the look-back both by the local clock and by the monotonic
// clock, so a clock set far away and back finds it still there.
class TRungRecord {
 public:
  struct TSpan {
    int64_t From = 0;  // local minutes (LocalMinuteOf), both walked
    int64_t To = 0;
    int64_t FromMs = 0;  // the monotonic time each end was walked at
    int64_t ToMs = 0;
    friend bool operator==(const TSpan&, const TSpan&) = default;
  };
  // Whether the occurrence of the alarm at that local minute has rung or was reported.
  bool Has(const TAlarmKey& alarm, int64_t localMinute) const;
  // The walk went through the local minutes [from, to] at monotonic nowMs.
  void Walked(int64_t from, int64_t to, int64_t nowMs);
  // A span as it was kept.
  void Add(const TSpan& span);
  // One occurrence taken as rung by itself (a skipped one), at monotonic nowMs.
  void Add(const TAlarmKey& alarm, int64_t localMinute, int64_t nowMs = 0);
  // The list changed: an alarm that is new in it counts as done only from fromMinute on (one
  // that is gone is forgotten, so that it is new again if it comes back).
  void Edited(const std::vector<TAlarmKey>& before, const std::vector<TAlarmKey>& after,
              int64_t fromMinute);
  // Forgets what can no longer be walked again.
  void Prune(int64_t localMinute, int64_t nowMs);
  const std::vector<TSpan>& Spans() const { return Walk; }

 private:
  std::vector<TSpan> Walk;  // by From, none overlapping or touching
  std::map<TAlarmKey, int64_t> Since;
  std::map<std::pair<TAlarmKey, int64_t>, int64_t> Single;  // and the monotonic time added
};

// How far back a long sleep or a stopped program is walked: older occurrences are neither rung
// nor reported.
constexpr int64_t kLookBackDays = 7;

// Wall times are seconds since the epoch (UTC). lastWall is empty on the first tick of a first
// run: then only the current minute counts. Every local minute after the last tick's minute up
// to the current one is walked (at most kLookBackDays back); a minute skipped by the
// spring-forward gap belongs to the first real minute after it. An occurrence up to lateLimit
// minutes late rings, an older one is missed; the walk is entered into the record at nowMs
// and none of it rings again. An alarm without a day has one occurrence at most: the latest.
TDueAlarms DueAlarms(std::optional<int64_t> lastWall, int64_t nowWall,
                     const std::vector<TScheduledAlarm>& alarms, int lateLimit, TRungRecord& record,
                     int64_t nowMs = 0);
// The same walk, for what it would find; the record is left as it is.
TDueAlarms FindDue(std::optional<int64_t> lastWall, int64_t nowWall,
                   const std::vector<TScheduledAlarm>& alarms, int lateLimit,
                   const TRungRecord& record);
// How many occurrences of the enabled alarms with days fall in the local minutes [from, to];
// alarms without a day count for nothing (they come once, in the walk).
int64_t CountOccurrences(const std::vector<TScheduledAlarm>& alarms, int64_t fromMinute,
                         int64_t toMinute);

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
std::string OccurrenceWhen(int64_t occurrenceMinute, int64_t nowMinute,
                           const TShownWords& words = {});
// The day of a local minute as a report names it: "Sat 3 Dec".
std::string DayText(int64_t localMinute, const TShownWords& words = {});
// The report of missed occurrences, the newest first: "Missed: Tea (16:00), Wake (Sat 07:30)",
// at most maxListed of them named, then "and N more"; then the ones from before the walk's
// look-back, counted: "and 8 more before Sat 3 Dec" (before: the local minute it began at).
std::string MissedReport(const std::vector<TDueOccurrence>& missed, int64_t nowMinute,
                         size_t maxListed = 10, int64_t countedBefore = 0, int64_t before = 0,
                         const TShownWords& words = {});
