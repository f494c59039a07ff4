// Pure rules of the dialog: alarm editor texts, the countdown and stopwatch displays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The run time's text-to-integer conversion: nullopt when the text is not a number.
std::optional<int> StrToInt(const std::string& text);

// "HH:MM" from the hour and minute list indexes.
std::string AlarmTimeText(int hour, int minute);
// Seven '0'/'1' characters, Sunday first.
std::string DayMaskOf(const bool (&days)[7]);

// Steps one field of a countdown display "HHH:MM:SS" by the sign of code; |code| 1/4 hours,
// 2/5 minutes, 3/6 seconds. Each field wraps by itself.
std::string StepTimerField(const std::string& display, int code);

struct TCountdownTick {
  std::string Display;
  bool RanOut = false;
};
// One second off a countdown display; at "000:00:00" the count runs out.
TCountdownTick CountdownTick(const std::string& display);

// One tenth of a second onto a stopwatch display "MMMM:SS.T"; wraps after 9999:59.9.
std::string StopwatchTick(const std::string& display);

// Steps of stepMs that a tick owes for elapsedMs of real time since the last one: one while
// the machine is awake (the timer's jitter is absorbed), the whole span after a sleep.
int64_t StepsOwed(int64_t elapsedMs, int stepMs);
// CountdownTick repeated steps times, stopping when the count runs out.
TCountdownTick CountdownAdvance(const std::string& display, int64_t steps);
// StopwatchTick repeated tenths times.
std::string StopwatchAdvance(const std::string& display, int64_t tenths);
