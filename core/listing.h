// What --list prints: the alarms with their next occurrence, the pending snoozes and the
// countdowns, as plain text for a person and as JSON for a script. Local time follows the
// process's time zone (TZ).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shown_words.h"
#include "wake_schedule.h"

struct TListedAlarm {
  std::string Name;
  std::string Time;     // as stored, "HH:MM"
  std::string DayMask;  // seven '0'/'1', Sunday first; none ticked: once
  bool Enabled = true;
  std::optional<int64_t> NextWall;    // when it rings next; none: it does not
  std::optional<int64_t> SkipMinute;  // the local minute of the occurrence it skips
};

struct TListedSnooze {
  std::string Name;
  int64_t UntilWall = 0;
};

struct TListedCountdown {
  int Timer = 1;
  std::string Name = "Timer 1";  // as the program shows it
  std::string Display = "000:00:00";
  bool Running = false;
  std::optional<int64_t> EndsWall;  // when a running one runs out
};

struct TListing {
  std::vector<TListedAlarm> Alarms;
  std::vector<TListedSnooze> Snoozes;
  std::vector<TListedCountdown> Countdowns;
};

// The alarms of the list with their next occurrence, skips passed over.
std::vector<TListedAlarm> ListAlarms(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms,
                                     const TSkips& skips = {});

// In the language shown: its own words through ShownText, the times' through words.
std::string ListingText(const TListing& listing, int64_t nowWall, const TShownWords& words = {});
// One JSON object, keys "alarms", "snoozes", "countdowns"; times as local ISO 8601 with the
// zone's offset, and the seconds left. Text that is not UTF-8 has its stray bytes replaced.
std::string ListingJson(const TListing& listing, int64_t nowWall);

// Text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
// "2026-12-14T07:30:00+01:00".
std::string LocalIsoTime(int64_t wall);
