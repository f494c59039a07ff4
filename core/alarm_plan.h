// What comes next and how it is said: the occurrence a skip passes over, the skips still worth
// keeping, and the texts "in 9 h 12 min", "Skips Mon 07:30" and
// "Next: Wake, Mon 07:30, in 9 h 12 min". Local time follows the process's time zone (TZ).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shown_words.h"
#include "wake_schedule.h"

// The occurrence that skipping the alarm now would pass over: its next one. nullopt for an
// alarm that cannot skip: switched off, ringing once (it is switched off instead), or with no
// valid time.
std::optional<TSkippedOccurrence> SkipOf(int64_t nowWall, const TScheduledAlarm& alarm);

// Drops the skips that count for nothing any more: those of an alarm that is no longer in
// the list as it was (edited or deleted), and those of occurrences too old to be rung late.
void PruneSkips(TSkips& skips, int64_t nowWall, const std::vector<TScheduledAlarm>& alarms);

// "in 9 h 12 min", "in 5 min", "in 2 d 3 h 1 min", to the next whole minute; "now" for no
// time left.
std::string InText(int64_t secondsLeft, const TShownWords& words = {});
// "Mon 07:30": the local weekday and time of a wall second.
std::string WhenText(int64_t wall, const TShownWords& words = {});
// "Skips Mon 07:30": a skipped occurrence by its local minute.
std::string SkipText(int64_t occurrenceMinute, const TShownWords& words = {});

// One thing that rings ahead: an alarm's occurrence, a snooze, a countdown.
struct TUpcoming {
  std::string Name;  // "Wake", "Wake (snoozed)", "Timer 1"
  int64_t Wall = 0;  // when it rings
};
// The first of them (the earlier in list order on a tie); nullopt for none.
std::optional<TUpcoming> FirstUpcoming(const std::vector<TUpcoming>& upcoming);
// "Next: Wake, Mon 07:30, in 9 h 12 min".
std::string NextText(const TUpcoming& next, int64_t nowWall, const TShownWords& words = {});
