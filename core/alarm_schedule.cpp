#include "alarm_schedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "clock_logic.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;
constexpr int64_t kLookBackSeconds = kLookBackDays * 24 * 3600;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The local date and minute of a wall second as one number: minutes since 1970-01-01 00:00 on
// the local calendar. Both passes through the repeated autumn hour give the same number.
int64_t LocalMinute(int64_t wall) {
  return LocalMinuteOf(wall);
}

int WeekdayOf(int64_t localMinute) {
  // 1 January 1970 was a Thursday.
  const int64_t day = FloorDiv(localMinute, kMinutesPerDay);
  return static_cast<int>(((day + 4) % 7 + 7) % 7);
}

}  // namespace

int64_t LocalMinuteOf(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  return FloorDiv(static_cast<int64_t>(timegm(&local)), 60);
}

bool TRungRecord::Has(const TAlarmKey& alarm, int64_t localMinute) const {
  return Entries.count({localMinute, alarm}) != 0;
}

void TRungRecord::Add(const TAlarmKey& alarm, int64_t localMinute) {
  Entries.insert({localMinute, alarm});
}

void TRungRecord::Prune(int64_t localMinute) {
  const int64_t oldest = localMinute - (kLookBackDays + 1) * kMinutesPerDay;
  while (!Entries.empty() && Entries.begin()->Minute < oldest) Entries.erase(Entries.begin());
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
        const TAlarmKey key{a.Name, a.Time, a.DayMask};
        if (record.Has(key, m)) continue;
        record.Add(key, m);
        TDueOccurrence occurrence{static_cast<int>(i), a.Name, a.Time, a.DayMask, m, late};
        (late <= lateLimit ? due.Ring : due.Missed).push_back(std::move(occurrence));
      }
    }
  }
  // An alarm without a day comes once: its latest occurrence stands for all that were walked.
  const auto keepLatestOnce = [&due](std::vector<TDueOccurrence>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (!AlarmRingsOnce(list[i].DayMask)) continue;
      const bool later = std::any_of(due.Ring.begin(), due.Ring.end(),
                                     [&](const auto& o) {
                                       return o.Alarm == list[i].Alarm && o.Minute > list[i].Minute;
                                     }) ||
                         std::any_of(due.Missed.begin(), due.Missed.end(), [&](const auto& o) {
                           return o.Alarm == list[i].Alarm && o.Minute > list[i].Minute;
                         });
      if (later) list[i].Alarm = -1;
    }
  };
  keepLatestOnce(due.Ring);
  keepLatestOnce(due.Missed);
  for (auto* list : {&due.Ring, &due.Missed})
    list->erase(
        std::remove_if(list->begin(), list->end(), [](const auto& o) { return o.Alarm < 0; }),
        list->end());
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

std::string OccurrenceWhen(int64_t occurrenceMinute, int64_t nowMinute) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const int64_t ofDay =
      occurrenceMinute - FloorDiv(occurrenceMinute, kMinutesPerDay) * kMinutesPerDay;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(ofDay / 60),
                static_cast<int>(ofDay % 60));
  if (FloorDiv(occurrenceMinute, kMinutesPerDay) == FloorDiv(nowMinute, kMinutesPerDay))
    return clock;
  return std::string(kDays[WeekdayOf(occurrenceMinute)]) + " " + clock;
}

std::string NameList(const std::vector<std::string>& names, size_t maxListed) {
  std::string list;
  const size_t listed = std::min(names.size(), maxListed);
  for (size_t i = 0; i < listed; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > listed)
    list += (listed ? " and " : "") + std::to_string(names.size() - listed) + " more";
  return list;
}

std::string MissedReport(const std::vector<TDueOccurrence>& missed, int64_t nowMinute,
                         size_t maxListed) {
  std::vector<std::string> names;
  const size_t listed = std::min(missed.size(), maxListed);
  for (size_t i = 0; i < listed; ++i)
    names.push_back(missed[i].Name + " (" + OccurrenceWhen(missed[i].Minute, nowMinute) + ")");
  names.resize(missed.size());  // the rest are counted, not named
  return "Missed: " + NameList(names, maxListed);
}
