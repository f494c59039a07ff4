// What an alert says of what it rings: the names, bounded however many ring together, and the
// times with how late they ring. Also the pairing of an alarm list before and after an edit,
// which the snoozes follow.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"
#include "shown_words.h"

// "Wake, Tea" ... at most maxNamed names, then "and N more".
std::string AlertNames(const std::vector<std::string>& names, size_t maxNamed = 5,
                       const TShownWords& words = {});

struct TAlertTime {
  std::string Time;  // "HH:MM"
  int LateMinutes = 0;
};
// "07:30", "07:30 — 12 minutes late", "07:25 — 5 minutes late, 07:30": each time once, in order.
std::string AlertTimes(const std::vector<TAlertTime>& times, size_t maxNamed = 5,
                       const TShownWords& words = {});

// What became of each alarm of a list that was replaced by another: the same alarm (index
// into after), or none (deleted). Alarms that are in both lists keep their place; of those
// that changed, an edit keeps the count of the list and pairs them in their order, while a
// list that grew or shrank had alarms added or deleted.
std::vector<std::optional<size_t>> AlarmEdits(const std::vector<TAlarmKey>& before,
                                              const std::vector<TAlarmKey>& after);
