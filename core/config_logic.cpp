/*
 * Does the timers' arithmetic on their display texts, which are the only state: each function
 * reads digits at fixed positions, calculates and returns a whole new text. Countdowns read
 * "HHH:MM:SS", the stopwatch "MMMM:SS.T". The elapsed time goes through StepsOwed, and the Advance
 * functions take the resulting number of steps, leaving a single step to the Tick functions.
 */
#include "config_logic.h"

#include <algorithm>

#include "gen_func.h"
#include "profile_file.h"

std::optional<int> StrToInt(const std::string& text) {
  return ParseProfileInt(text);
}

std::string AlarmTimeText(int hour, int minute) {
  return PadNumber(hour, 2, '0') + ":" + PadNumber(minute, 2, '0');
}

std::string DayMaskOf(const bool (&days)[7]) {
  std::string mask;
  for (bool day : days) mask += day ? '1' : '0';
  return mask;
}

namespace {

// The displays are written only by these functions; anything else reads as 0.
int Digits(const std::string& text, size_t pos, size_t len) {
  int value = 0;
  for (size_t i = pos; i < pos + len && i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int Wrap(int value, int max) {
  if (value > max) return 0;
  if (value < 0) return max;
  return value;
}

std::string CountdownText(int hours, int minutes, int seconds) {
  return PadNumber(hours, 3, '0') + ":" + PadNumber(minutes, 2, '0') + ":" +
         PadNumber(seconds, 2, '0');
}

}  // namespace

std::string StepTimerField(const std::string& display, int code) {
  if (code == 0) return display;
  const int step = code > 0 ? 1 : -1;
  // The sign gives the direction and the size the field; 4 to 6 reach the same fields as 1 to 3.
  // Fields wrap without a carry: minutes going up from 59 become 00 and the hours stay.
  const int field = code > 0 ? code : -code;
  int hours = Digits(display, 0, 3);
  int minutes = Digits(display, 4, 2);
  int seconds = Digits(display, 7, 2);
  switch (field) {
    case 1:
    case 4:
      hours = Wrap(hours + step, 999);
      break;
    case 2:
    case 5:
      minutes = Wrap(minutes + step, 59);
      break;
    case 3:
    case 6:
      seconds = Wrap(seconds + step, 59);
      break;
    default:
      return display;
  }
  return CountdownText(hours, minutes, seconds);
}

TCountdownTick CountdownTick(const std::string& display) {
  int hours = Digits(display, 0, 3);
  int minutes = Digits(display, 4, 2);
  int seconds = Digits(display, 7, 2) - 1;
  // Borrows run from right to left, so the order matters: "001:00:00" becomes "000:59:59".
  if (seconds == -1) seconds = 59, --minutes;
  if (minutes == -1) minutes = 59, --hours;
  TCountdownTick tick;
  // Hours drop below zero only when the display was already all zeros, so the count runs out one
  // step after zero is first shown.
  if (hours == -1) {
    hours = minutes = seconds = 0;
    tick.RanOut = true;
  }
  tick.Display = CountdownText(hours, minutes, seconds);
  return tick;
}

std::string StopwatchTick(const std::string& display) {
  int minutes = Digits(display, 0, 4);
  int seconds = Digits(display, 5, 2);
  int tenths = Digits(display, display.empty() ? 0 : display.size() - 1, 1) + 1;
  // Carries run upward: "0000:59.9" becomes "0001:00.0".
  if (tenths == 10) tenths = 0, ++seconds;
  if (seconds == 60) seconds = 0, ++minutes;
  if (minutes == 10000) minutes = seconds = tenths = 0;
  return PadNumber(minutes, 4, '0') + ":" + PadNumber(seconds, 2, '0') + "." +
         std::to_string(tenths);
}

int64_t StepsOwed(int64_t elapsedMs, int stepMs) {
  // Rounds to the nearest step, but never below one: with 1000 ms steps, 1499 ms owe one and 1500
  // ms owe two. stepMs must not be zero.
  return std::max<int64_t>(1, (elapsedMs + stepMs / 2) / stepMs);
}

TCountdownTick CountdownAdvance(const std::string& display, int64_t steps) {
  if (steps <= 1) return CountdownTick(display);
  const int64_t left =
      Digits(display, 0, 3) * 3600LL + Digits(display, 4, 2) * 60LL + Digits(display, 7, 2);
  // The step that finds the count at zero is the one that runs out.
  if (steps > left) return CountdownTick("000:00:00");
  // Sixty steps from "000:01:00" leave zero without running out; the sixty-first runs out.
  const int64_t rest = left - steps;
  return {CountdownText(static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                        static_cast<int>(rest % 60)),
          false};
}

std::string StopwatchAdvance(const std::string& display, int64_t tenths) {
  if (tenths <= 1) return StopwatchTick(display);
  constexpr int64_t kWrap = 10000LL * 600;
  const int64_t now = (Digits(display, 0, 4) * 60LL + Digits(display, 5, 2)) * 10 +
                      Digits(display, display.empty() ? 0 : display.size() - 1, 1);
  // Wraps as single ticks do: "9999:59.9" is 5999999 tenths, and two more give "0000:00.1".
  const int64_t total = (now + tenths) % kWrap;
  return PadNumber(static_cast<int>(total / 600), 4, '0') + ":" +
         PadNumber(static_cast<int>(total / 10 % 60), 2, '0') + "." + std::to_string(total % 10);
}
