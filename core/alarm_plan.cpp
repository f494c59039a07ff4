#include "alarm_plan.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "clock_logic.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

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

std::string InText(int64_t secondsLeft) {
  if (secondsLeft <= 0) return "now";
  const int64_t minutes = (secondsLeft + 59) / 60;
  const int64_t days = minutes / kMinutesPerDay;
  const int64_t hours = minutes / 60 % 24;
  const int64_t rest = minutes % 60;
  std::string text = "in";
  if (days) text += " " + std::to_string(days) + " d";
  if (hours) text += " " + std::to_string(hours) + " h";
  if (rest) text += " " + std::to_string(rest) + " min";
  return text;
}

std::string WhenText(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%s %02d:%02d", kDays[local.tm_wday % 7], local.tm_hour,
                local.tm_min);
  return text;
}

std::string SkipText(int64_t occurrenceMinute) {
  // Seen from another day, an occurrence is named with its weekday.
  return "Skips " + OccurrenceWhen(occurrenceMinute, occurrenceMinute + kMinutesPerDay);
}

std::optional<TUpcoming> FirstUpcoming(const std::vector<TUpcoming>& upcoming) {
  const auto first =
      std::min_element(upcoming.begin(), upcoming.end(),
                       [](const TUpcoming& a, const TUpcoming& b) { return a.Wall < b.Wall; });
  if (first == upcoming.end()) return std::nullopt;
  return *first;
}

std::string NextText(const TUpcoming& next, int64_t nowWall) {
  return "Next: " + next.Name + ", " + WhenText(next.Wall) + ", " + InText(next.Wall - nowWall);
}
