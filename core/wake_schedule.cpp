#include "wake_schedule.h"

#include <algorithm>
#include <ctime>

#include "clock_logic.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;
// A weekly alarm whose day is today and whose time has passed comes again in seven days.
constexpr int kDaysAhead = 8;
// Every zone's offset lies within these bounds, so the wall instants of a local minute do too.
constexpr int64_t kMaxEastSeconds = 14 * 3600;
constexpr int64_t kMaxWestSeconds = 12 * 3600;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Seconds the local clock is ahead of UTC at a wall second.
int64_t OffsetAt(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  return static_cast<int64_t>(timegm(&local)) - wall;
}

// Minutes since 1970-01-01 00:00 on the local calendar, as the schedule numbers them.
int64_t LocalMinute(int64_t wall) {
  return FloorDiv(wall + OffsetAt(wall), 60);
}

// The first wall minute whose local minute is at least m: the minute at which the schedule
// rings an occurrence of local minute m. A local minute is reached at most twice (the repeated
// autumn hour); one inside the spring-forward gap is never reached, and belongs to the first
// minute after the gap.
int64_t RingWall(int64_t m) {
  const int64_t asUtc = m * 60;
  // The zone's offsets before and after any change near that minute: at most one change
  // falls within a day in every zone.
  const int64_t offsets[] = {OffsetAt(asUtc - kMaxEastSeconds - 86400),
                             OffsetAt(asUtc + kMaxWestSeconds + 86400)};
  std::optional<int64_t> found;
  int64_t low = asUtc - offsets[0];
  int64_t high = low;
  for (const int64_t offset : offsets) {
    const int64_t wall = asUtc - offset;
    low = std::min(low, wall);
    high = std::max(high, wall);
    if (OffsetAt(wall) == offset && (!found || wall < *found)) found = wall;
  }
  int64_t wall;
  if (found) {
    wall = FloorDiv(*found, 60) * 60;
  } else {
    // In the gap: the change itself lies between the two guesses.
    low = FloorDiv(low, 60) * 60;
    high = FloorDiv(high, 60) * 60 + 60;
    while (high - low > 60) {
      const int64_t mid = low + FloorDiv((high - low) / 60, 2) * 60;
      (LocalMinute(mid) >= m ? high : low) = mid;
    }
    wall = LocalMinute(low) >= m ? low : high;
  }
  // An offset with seconds in it leaves the minute's start just before m.
  if (LocalMinute(wall) < m) wall += 60;
  return wall;
}

}  // namespace

std::optional<TNextOccurrence> NextOccurrence(int64_t nowWall,
                                              const std::vector<TScheduledAlarm>& alarms,
                                              const TSkips& skips) {
  const int64_t nowMinute = LocalMinute(nowWall);
  const int64_t nowStart = FloorDiv(nowWall, 60) * 60;
  const int64_t today = FloorDiv(nowMinute, kMinutesPerDay);
  // A skipped occurrence puts the next one up to a week further out.
  const int daysAhead = skips.empty() ? kDaysAhead : kDaysAhead + 7;
  // Candidates in local minutes, the cheap part; only the first few are turned into wall
  // time. The ring minute never decreases with the local minute, so the first candidate that
  // lies ahead of now is the answer.
  std::vector<std::pair<int64_t, int>> candidates;
  for (size_t i = 0; i < alarms.size(); ++i) {
    const TScheduledAlarm& alarm = alarms[i];
    if (!alarm.Enabled) continue;
    const std::optional<TAlarmClockTime> time = ParseAlarmTime(alarm.Time);
    if (!time || time->Hour > 23 || time->Minute > 59) continue;
    const TAlarmKey key{alarm.Name, alarm.Time, alarm.DayMask};
    for (int d = 0; d < daysAhead; ++d) {
      const int64_t day = today + d;
      const int weekday = static_cast<int>(((day + 4) % 7 + 7) % 7);  // 1970-01-01: Thursday
      if (!AlarmActiveOn(alarm.DayMask, weekday) && !AlarmRingsOnce(alarm.DayMask)) continue;
      const int64_t m = day * kMinutesPerDay + time->Hour * 60 + time->Minute;
      // An occurrence at or before the current local minute has rung, or rings on this one.
      if (m > nowMinute && !skips.count({key, m})) candidates.emplace_back(m, static_cast<int>(i));
    }
  }
  std::sort(candidates.begin(), candidates.end());
  for (const auto& [m, alarm] : candidates) {
    // In the second pass through the autumn hour, its minutes rang on the first.
    const int64_t wall = RingWall(m);
    if (wall > nowStart) return TNextOccurrence{alarm, m, wall};
  }
  return std::nullopt;
}

std::optional<int64_t> NextAlarmWall(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms) {
  const std::optional<TNextOccurrence> next = NextOccurrence(nowWall, alarms);
  return next ? std::optional<int64_t>(next->Wall) : std::nullopt;
}

std::optional<int64_t> WakeMoment(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms,
                                  const std::vector<int64_t>& otherDues) {
  std::optional<int64_t> first = NextAlarmWall(nowWall, alarms);
  for (const int64_t due : otherDues) {
    if (due > nowWall && (!first || due < *first)) first = due;
  }
  if (!first) return std::nullopt;
  const int64_t ahead = *first - kWakeLeadSeconds;
  return ahead > nowWall ? ahead : *first;
}
