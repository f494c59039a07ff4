#include "alarm_plan.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "clock_logic.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;

}  // namespace

std::optional<TSkippedOccurrence> SkipOf(int64_t nowWall, const TScheduledAlarm& alarm) {
  if (!alarm.Enabled || AlarmRingsOnce(alarm.DayMask)) return std::nullopt;
  const std::optional<TNextOccurrence> next = NextOccurrence(nowWall, {alarm});
  if (!next) return std::nullopt;
  return TSkippedOccurrence{{alarm.Name, alarm.Time, alarm.DayMask}, next->Minute};
}

void PruneSkips(TSkips& skips, int64_t nowWall, const std::vector<TScheduledAlarm>& alarms) {
  const int64_t oldest = LocalMinuteOf(nowWall) - (kLookBackDays + 1) * kMinutesPerDay;
  for (auto it = skips.begin(); it != skips.end();) {
    const bool listed = std::any_of(alarms.begin(), alarms.end(), [&](const TScheduledAlarm& a) {
      return a.Enabled && TAlarmKey{a.Name, a.Time, a.DayMask} == it->Alarm;
    });
    it = listed && it->Minute >= oldest ? std::next(it) : skips.erase(it);
  }
}

std::string InText(int64_t secondsLeft, const TShownWords& words) {
  if (secondsLeft <= 0) return words.Now;
  const int64_t minutes = (secondsLeft + 59) / 60;
  const int64_t days = minutes / kMinutesPerDay;
  const int64_t hours = minutes / 60 % 24;
  const int64_t rest = minutes % 60;
  std::string parts;
  const auto add = [&](const std::string& part) { parts += (parts.empty() ? "" : " ") + part; };
  if (days) add(words.DaysLeft(days));
  if (hours) add(words.HoursLeft(hours));
  if (rest) add(words.MinutesLeft(rest));
  return words.In(parts);
}

std::string WhenText(int64_t wall, const TShownWords& words) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
  return words.DayAndClock(words.Weekdays[static_cast<size_t>(local.tm_wday % 7)], clock);
}

std::string SkipText(int64_t occurrenceMinute, const TShownWords& words) {
  // Seen from another day, an occurrence is named with its weekday.
  return words.Skips(OccurrenceWhen(occurrenceMinute, occurrenceMinute + kMinutesPerDay, words));
}

std::optional<TUpcoming> FirstUpcoming(const std::vector<TUpcoming>& upcoming) {
  const auto first =
      std::min_element(upcoming.begin(), upcoming.end(),
                       [](const TUpcoming& a, const TUpcoming& b) { return a.Wall < b.Wall; });
  if (first == upcoming.end()) return std::nullopt;
  return *first;
}

std::string NextText(const TUpcoming& next, int64_t nowWall, const TShownWords& words) {
  return words.Next(next.Name, WhenText(next.Wall, words), InText(next.Wall - nowWall, words));
}
