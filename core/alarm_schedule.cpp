#include "alarm_schedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "clock_logic.h"
#include "shown_words.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;
constexpr int64_t kLookBackSeconds = kLookBackDays * 24 * 3600;

// Rounds down for negative values too, so minutes before 1970 fall in the right day: FloorDiv(-1,
// 1440) is -1, where plain division gives 0. The callers pass a positive b.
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
  // Day 0 gives 4, Thursday when Sunday is 0. The second modulo keeps earlier days in 0..6: day -5
  // gives -1, then 6, a Saturday.
  return static_cast<int>(((day + 4) % 7 + 7) % 7);
}

}  // namespace

int64_t LocalMinuteOf(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  // timegm reads the local fields as if they were UTC, so the result counts calendar minutes and
  // not elapsed ones: one hour east of UTC, wall second 0 gives 60.
  return FloorDiv(static_cast<int64_t>(timegm(&local)), 60);
}

bool TRungRecord::Has(const TAlarmKey& alarm, int64_t localMinute) const {
  if (Single.count({alarm, localMinute})) return true;
  const auto since = Since.find(alarm);
  if (since != Since.end() && localMinute < since->second) return false;
  // The first span that ends at or after the minute.
  const auto span = std::lower_bound(Walk.begin(), Walk.end(), localMinute,
                                     [](const TSpan& s, int64_t m) { return s.To < m; });
  return span != Walk.end() && span->From <= localMinute;
}

void TRungRecord::Add(const TSpan& span) {
  if (span.From > span.To) return;
  // Spans that overlap or touch the new one become one with it.
  TSpan merged = span;
  std::vector<TSpan> kept;
  kept.reserve(Walk.size() + 1);
  for (const TSpan& s : Walk) {
    if (s.To + 1 < merged.From || merged.To + 1 < s.From) {
      kept.push_back(s);
      continue;
    }
    if (s.From < merged.From) {
      merged.From = s.From;
      merged.FromMs = s.FromMs;
    } else if (s.From == merged.From) {
      merged.FromMs = std::min(merged.FromMs, s.FromMs);
    }
    if (s.To > merged.To) {
      merged.To = s.To;
      merged.ToMs = s.ToMs;
    } else if (s.To == merged.To) {
      merged.ToMs = std::max(merged.ToMs, s.ToMs);
    }
  }
  kept.insert(std::upper_bound(kept.begin(), kept.end(), merged,
                               [](const TSpan& a, const TSpan& b) { return a.From < b.From; }),
              merged);
  Walk = std::move(kept);
}

void TRungRecord::Add(const TAlarmKey& alarm, int64_t localMinute, int64_t nowMs) {
  Single.emplace(std::make_pair(alarm, localMinute), nowMs);
}

void TRungRecord::Walked(int64_t from, int64_t to, int64_t nowMs) {
  // Minutes walked again (the clock set back) keep the monotonic time they were first walked.
  for (int64_t m = from; m <= to;) {
    const auto span = std::lower_bound(Walk.begin(), Walk.end(), m,
                                       [](const TSpan& s, int64_t x) { return s.To < x; });
    if (span != Walk.end() && span->From <= m) {
      m = span->To + 1;
      continue;
    }
    const int64_t end = span == Walk.end() ? to : std::min(to, span->From - 1);
    Add({m, end, nowMs, nowMs});
    m = end + 1;
  }
}

void TRungRecord::Edited(const std::vector<TAlarmKey>& before, const std::vector<TAlarmKey>& after,
                         int64_t fromMinute) {
  const std::set<TAlarmKey> was(before.begin(), before.end());
  const std::set<TAlarmKey> is(after.begin(), after.end());
  for (const TAlarmKey& key : was)
    if (!is.count(key)) Since.erase(key);
  for (const TAlarmKey& key : is)
    if (!was.count(key)) Since[key] = fromMinute;
}

void TRungRecord::Prune(int64_t localMinute, int64_t nowMs) {
  // A minute can be walked again while it is within the look-back of the local clock; a clock
  // that went far away may come back, so a minute walked within as long on the monotonic
  // clock stays too.
  const int64_t window = (kLookBackDays + 1) * kMinutesPerDay;
  const int64_t oldestMinute = localMinute - window;
  const int64_t oldestMs = nowMs - window * 60000;
  for (auto it = Single.begin(); it != Single.end();)
    it =
        it->first.second < oldestMinute && it->second < oldestMs ? Single.erase(it) : std::next(it);
  std::vector<TSpan> kept;
  for (TSpan s : Walk) {
    // The monotonic time of a minute of the span, as it was walked minute by minute.
    const auto msOf = [&s](int64_t m) {
      return std::min(s.ToMs, std::max(s.FromMs, s.FromMs + (m - s.From) * 60000));
    };
    int64_t keepFrom = s.From;
    if (s.From < oldestMinute && s.FromMs < oldestMs) {
      int64_t byMs = s.To + 1;  // the first minute walked within the window
      if (s.ToMs >= oldestMs) byMs = std::min(s.To, s.From + (oldestMs - s.FromMs + 59999) / 60000);
      keepFrom = std::min(oldestMinute, byMs);
    }
    if (keepFrom > s.To) continue;
    if (keepFrom > s.From) {
      s.FromMs = msOf(keepFrom);
      s.From = keepFrom;
    }
    kept.push_back(s);
  }
  // However the clock was moved, the record stays small: the least recently walked go first.
  constexpr size_t kMaxSpans = 256;
  while (kept.size() > kMaxSpans) {
    const auto oldest = std::min_element(
        kept.begin(), kept.end(), [](const TSpan& a, const TSpan& b) { return a.ToMs < b.ToMs; });
    kept.erase(oldest);
  }
  Walk = std::move(kept);
}

namespace {

// The walk behind DueAlarms and FindDue; marks nothing. walkTo: the last local minute walked,
// nullopt when nothing was (the clock was set back).
TDueAlarms Walk(std::optional<int64_t> lastWall, int64_t nowWall,
                const std::vector<TScheduledAlarm>& alarms, int lateLimit,
                const TRungRecord& record, std::optional<int64_t>* walkTo = nullptr) {
  TDueAlarms due;
  const int64_t nowStart = FloorDiv(nowWall, 60) * 60;
  const int64_t after = lastWall ? FloorDiv(*lastWall, 60) * 60 + 60 : nowStart;
  const int64_t first = std::max(after, nowStart - kLookBackSeconds);
  due.WalkFrom = LocalMinute(first);
  // One occurrence of identical alarms: the first in the list.
  std::set<std::pair<TAlarmKey, int64_t>> taken;
  // The alarms by their minute of the day: a walk of days over many alarms looks at each
  // alarm only at its own minutes.
  std::vector<std::vector<size_t>> atMinute(kMinutesPerDay);
  for (size_t i = 0; i < alarms.size(); ++i) {
    const auto time = ParseAlarmTime(alarms[i].Time);
    if (alarms[i].Enabled && time && time->Hour >= 0 && time->Hour < 24 && time->Minute >= 0 &&
        time->Minute < 60)
      atMinute[static_cast<size_t>(time->Hour * 60 + time->Minute)].push_back(i);
  }
  for (int64_t t = first; t <= nowStart; t += 60) {
    const int64_t minute = LocalMinute(t);
    // The spring-forward gap: the local minutes that never come belong to this one.
    int64_t from = std::min(LocalMinute(t - 60) + 1, minute);
    from = std::max(from, minute - kMinutesPerDay);
    if (t == first) due.WalkFrom = from;
    if (walkTo) *walkTo = std::max(walkTo->value_or(minute), minute);
    const int late = static_cast<int>((nowStart - t) / 60);
    for (int64_t m = from; m <= minute; ++m) {
      const int weekday = WeekdayOf(m);
      const int64_t ofDay = m - FloorDiv(m, kMinutesPerDay) * kMinutesPerDay;
      const int hour = static_cast<int>(ofDay / 60);
      const int min = static_cast<int>(ofDay % 60);
      for (size_t i : atMinute[static_cast<size_t>(ofDay)]) {
        const TScheduledAlarm& a = alarms[i];
        if (!AlarmDue(a.Time, a.DayMask, a.Enabled, weekday, hour, min)) continue;
        TAlarmKey key{a.Name, a.Time, a.DayMask};
        if (record.Has(key, m) || !taken.emplace(key, m).second) continue;
        TDueOccurrence occurrence{static_cast<int>(i), a.Name, a.Time, a.DayMask, m, late};
        (late <= lateLimit ? due.Ring : due.Missed).push_back(std::move(occurrence));
      }
    }
  }
  // What came before the look-back is counted, not walked.
  if (after < first)
    due.MissedBefore = CountOccurrences(alarms, LocalMinute(after), due.WalkFrom - 1);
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
  return due;
}

// Days d in [a, b] whose weekday is w.
int64_t DaysOnWeekday(int64_t a, int64_t b, int w) {
  if (b < a) return 0;
  const auto upTo = [w](int64_t d) {  // days in [0, d] (d >= -1 after the shift below)
    return FloorDiv(d - ((w - 4) % 7 + 7) % 7, 7) + 1;
  };
  return upTo(b) - upTo(a - 1);
}

}  // namespace

int64_t CountOccurrences(const std::vector<TScheduledAlarm>& alarms, int64_t fromMinute,
                         int64_t toMinute) {
  if (toMinute < fromMinute) return 0;
  const int64_t firstDay = FloorDiv(fromMinute, kMinutesPerDay);
  const int64_t lastDay = FloorDiv(toMinute, kMinutesPerDay);
  int64_t count = 0;
  for (const TScheduledAlarm& a : alarms) {
    if (!a.Enabled || AlarmRingsOnce(a.DayMask)) continue;
    const auto time = ParseAlarmTime(a.Time);
    if (!time || time->Hour > 23 || time->Minute > 59) continue;
    const int64_t ofDay = time->Hour * 60 + time->Minute;
    for (int w = 0; w < 7; ++w) {
      if (!AlarmActiveOn(a.DayMask, w)) continue;
      // Whole days between, and the two ends by the time of day.
      int64_t days = DaysOnWeekday(firstDay, lastDay, w);
      if (WeekdayOf(firstDay * kMinutesPerDay) == w &&
          firstDay * kMinutesPerDay + ofDay < fromMinute)
        --days;
      if (WeekdayOf(lastDay * kMinutesPerDay) == w && lastDay * kMinutesPerDay + ofDay > toMinute)
        --days;
      count += std::max<int64_t>(days, 0);
    }
  }
  return count;
}

TDueAlarms FindDue(std::optional<int64_t> lastWall, int64_t nowWall,
                   const std::vector<TScheduledAlarm>& alarms, int lateLimit,
                   const TRungRecord& record) {
  return Walk(lastWall, nowWall, alarms, lateLimit, record);
}

TDueAlarms DueAlarms(std::optional<int64_t> lastWall, int64_t nowWall,
                     const std::vector<TScheduledAlarm>& alarms, int lateLimit, TRungRecord& record,
                     int64_t nowMs) {
  std::optional<int64_t> to;
  TDueAlarms due = Walk(lastWall, nowWall, alarms, lateLimit, record, &to);
  // The walk's local minutes make one range: a gap is walked with the minute after it, and
  // the repeated autumn hour is walked within the first pass's minutes.
  if (to) record.Walked(std::min(due.WalkFrom, *to), *to, nowMs);
  record.Prune(LocalMinute(nowWall), nowMs);
  return due;
}

TSnoozeState SnoozeDue(int64_t dueMs, int64_t nowMs, int lateLimit) {
  TSnoozeState state;
  if (nowMs < dueMs) return state;
  // Part minutes are dropped, so with a limit of 5 a snooze still rings at 5 minutes 59 seconds
  // late.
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

std::string OccurrenceWhen(int64_t occurrenceMinute, int64_t nowMinute, const TShownWords& words) {
  const int64_t ofDay =
      occurrenceMinute - FloorDiv(occurrenceMinute, kMinutesPerDay) * kMinutesPerDay;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(ofDay / 60),
                static_cast<int>(ofDay % 60));
  if (FloorDiv(occurrenceMinute, kMinutesPerDay) == FloorDiv(nowMinute, kMinutesPerDay))
    return clock;
  return words.DayAndClock(words.Weekdays[WeekdayOf(occurrenceMinute)], clock);
}

std::string DayText(int64_t localMinute, const TShownWords& words) {
  // The local calendar's minutes count as UTC's do.
  const time_t t = static_cast<time_t>(FloorDiv(localMinute, kMinutesPerDay) * 86400);
  tm day{};
  gmtime_r(&t, &day);
  return words.Date(words.Weekdays[WeekdayOf(localMinute)], day.tm_mday, words.Months[day.tm_mon]);
}

std::string MissedReport(const std::vector<TDueOccurrence>& missed, int64_t nowMinute,
                         size_t maxListed, int64_t countedBefore, int64_t before,
                         const TShownWords& words) {
  // The newest first; those of one minute in the list's order.
  std::vector<const TDueOccurrence*> order;
  for (const TDueOccurrence& o : missed) order.push_back(&o);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto* a, const auto* b) { return a->Minute > b->Minute; });
  std::string list;
  const size_t listed = std::min(order.size(), maxListed);
  for (size_t i = 0; i < listed; ++i) {
    list += (i ? words.Comma : std::string()) +
            words.NamedAt(order[i]->Name, OccurrenceWhen(order[i]->Minute, nowMinute, words));
  }
  if (order.size() > listed) list += words.AndMore(static_cast<int64_t>(order.size() - listed));
  if (countedBefore > 0) {
    const std::string day = DayText(before, words);
    list +=
        listed ? words.AndMoreBefore(countedBefore, day) : words.CountBefore(countedBefore, day);
  }
  return words.Missed(list);
}
