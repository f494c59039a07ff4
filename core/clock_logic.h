// Pure rules of the clock widget: hand geometry, the signal schedule, the alarm due test
// and the alarm melodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct THandPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const THandPoint&, const THandPoint&) = default;
};

constexpr int kHandCentreX = 39;
constexpr int kHandCentreY = 38;
constexpr int kMinuteHandLength = 29;
constexpr int kHourHandLength = 16;

// End points of the hands; the angle is kept in single precision, which is what makes a
// quarter-hour hand one pixel short.
THandPoint MinuteHandEnd(int minute);
THandPoint HourHandEnd(int hour, int minute);

// Index 0..3 of the quarter-minute picture for a second.
int QuarterOfSecond(int second);
// "SU" .. "SA" for weekday 0..6.
const char* WeekdayName(int weekday);

// Whether the timed signal is due at minute m for the interval index of its list (-1 = none).
bool SignalDue(int intervalIndex, int minute);
// The local minute that begins after the given one, by the zone's rules (TZ): across a clock
// change the minute after 01:59 may be 03:00, or 02:00 once more.
struct TWallMinute {
  int DayOfWeek = 0;  // 0 = Sunday
  int Hour = 0;
  int Minute = 0;
  friend bool operator==(const TWallMinute&, const TWallMinute&) = default;
};
TWallMinute NextWallMinute(int year, int month, int day, int dayOfWeek, int hour, int minute);
// How many seconds before a minute that sounds the audio device is opened, so that it is
// ready when the minute begins.
constexpr int kSoundWarmLeadSeconds = 5;
// Whether the device should be opened now, at second s of the minute, for the next one.
constexpr bool WarmSecond(int second) {
  return second >= 60 - kSoundWarmLeadSeconds;
}

// Milliseconds from second:ms of a minute to the next second that is a multiple of step
// (1: the next second, 15: the next quarter, 60: the next minute).
int MsToNextStep(int second, int ms, int stepSeconds);

// Beep frequency of a signal tone index, 0 = no beep.
int SignalBeepFrequency(int toneIndex);
constexpr int kSignalBeepMs = 300;

// The sound file of a level list: the external file for "External file" (index 4 and up),
// otherwise prefix + index + ".wav" in the program's folder (an index of -1 names no file
// that exists).
std::string LevelSoundFile(const std::string& exeDir, const char* prefix, int level,
                           const std::string& externalFile);

// An alarm's Time split into hour and minute; nullopt when either end is not a number.
struct TAlarmClockTime {
  int Hour = 0;
  int Minute = 0;
};
std::optional<TAlarmClockTime> ParseAlarmTime(std::string_view time);
// The weekday's character of the mask is '1' (Sunday first).
bool AlarmActiveOn(std::string_view dayMask, int weekday);
// An alarm without a day rings once, at the next time its hour and minute come, and is then
// switched off.
bool AlarmRingsOnce(std::string_view dayMask);
// Active today (or without a day), enabled, and its time is hour:minute. A malformed time is
// never due.
bool AlarmDue(std::string_view time, std::string_view dayMask, bool enabled, int weekday, int hour,
              int minute);

struct TNote {
  int32_t Frequency = 0;  // Hz, 0 = rest
  int32_t Duration = 0;   // ms
  friend bool operator==(const TNote&, const TNote&) = default;
};
// The alarm melody of a list index 0..11; empty for any other index.
std::vector<TNote> MelodyNotes(int index);
