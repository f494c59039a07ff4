#include "alarm_schedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "clock_logic.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;
// How far back a long sleep is walked; older occurrences are neither rung nor reported.
constexpr int64_t kLookBackSeconds = 24 * 3600;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The local date and minute of a wall second as one number: minutes since 1970-01-01 00:00 on
// the local calendar. Both passes through the repeated autumn hour give the same number.
int64_t LocalMinute(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  return FloorDiv(static_cast<int64_t>(timegm(&local)), 60);
}

int WeekdayOf(int64_t localMinute) {
  // 1 January 1970 was a Thursday.
  const int64_t day = FloorDiv(localMinute, kMinutesPerDay);
  return static_cast<int>(((day + 4) % 7 + 7) % 7);
}

}  // namespace

bool TRungRecord::Has(int alarm, const std::string& name, const std::string& time,
                      int64_t localMinute) const {
  return Entries.count({localMinute, alarm, name, time}) != 0;
}

void TRungRecord::Add(int alarm, const std::string& name, const std::string& time,
                      int64_t localMinute) {
  Entries.insert({localMinute, alarm, name, time});
}

void TRungRecord::Prune(int64_t localMinute) {
  const int64_t oldest = localMinute - 2 * kMinutesPerDay;
  while (!Entries.empty() && std::get<0>(*Entries.begin()) < oldest) Entries.erase(Entries.begin());
}

TDueAlarms DueAlarms(std::optional<int64_t> lastWall, int64_t nowWall,
                     const std::vector<TScheduledAlarm>& alarms, int lateLimit,
                     TRungRecord& record) {
  TDueAlarms due;
  const int64_t nowStart = FloorDiv(nowWall, 60) * 60;
  int64_t first = lastWall ? FloorDiv(*lastWall, 60) * 60 + 60 : nowStart;
  first = std::max(first, nowStart - kLookBackSeconds);
  for (int64_t t = first; t <= nowStart; t += 60) {
    const int64_t minute = LocalMinute(t);
    // The spring-forward gap: the local minutes that never come belong to this one.
    int64_t from = std::min(LocalMinute(t - 60) + 1, minute);
    from = std::max(from, minute - kMinutesPerDay);
    const int late = static_cast<int>((nowStart - t) / 60);
    for (int64_t m = from; m <= minute; ++m) {
      const int weekday = WeekdayOf(m);
      const int64_t ofDay = m - FloorDiv(m, kMinutesPerDay) * kMinutesPerDay;
      const int hour = static_cast<int>(ofDay / 60);
      const int min = static_cast<int>(ofDay % 60);
      for (size_t i = 0; i < alarms.size(); ++i) {
        const TScheduledAlarm& a = alarms[i];
        if (!AlarmDue(a.Time, a.DayMask, a.Enabled, weekday, hour, min)) continue;
        const int index = static_cast<int>(i);
        if (record.Has(index, a.Name, a.Time, m)) continue;
        record.Add(index, a.Name, a.Time, m);
        TDueOccurrence occurrence{index, a.Name, a.Time, late};
        (late <= lateLimit ? due.Ring : due.Missed).push_back(std::move(occurrence));
      }
    }
  }
  record.Prune(LocalMinute(nowWall));
  return due;
}

TSnoozeState SnoozeDue(int64_t dueMs, int64_t nowMs, int lateLimit) {
  TSnoozeState state;
  if (nowMs < dueMs) return state;
  state.LateMinutes = static_cast<int>((nowMs - dueMs) / 60000);
  state.Kind = state.LateMinutes <= lateLimit ? TSnoozeState::Ring : TSnoozeState::Missed;
  return state;
}

std::string LocalClockText(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}
