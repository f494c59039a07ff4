#include "clock_logic.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>

#include "gen_func.h"

namespace {

// A sixtieth and a twelfth of a full turn in radians, then the quarter turn that makes zero point
// straight up.
constexpr double kAnglePerMinute = 0.10471975511965977;
constexpr double kAnglePerHour = 0.5235987755982988;
constexpr double kAngleOffset = 1.5707963267948966;

THandPoint HandEnd(double angle, int length) {
  // Stored in single precision, then widened again for cos and sin.
  const double a = static_cast<float>(angle);
  // The casts cut toward zero. At minute 0 the single-precision angle makes the sine a hair under
  // 1, so 28.99... becomes 28 and the hand ends at (39, 10), not (39, 9).
  const int dx = static_cast<int>(std::cos(a) * length);
  const int dy = static_cast<int>(std::sin(a) * length);
  return {kHandCentreX - dx, kHandCentreY - dy};
}

}  // namespace

THandPoint MinuteHandEnd(int minute) {
  return HandEnd(minute * kAnglePerMinute + kAngleOffset, kMinuteHandLength);
}

THandPoint HourHandEnd(int hour, int minute) {
  // The minutes carry the hour hand on between hours: 30 minutes add half of one hour's angle.
  // Hours from 12 up just add a full turn.
  return HandEnd(hour * kAnglePerHour + kAngleOffset + minute * kAnglePerMinute / 12,
                 kHourHandLength);
}

int MsToNextStep(int second, int ms, int stepSeconds) {
  const int step = std::clamp(stepSeconds, 1, 60);
  const int into = std::clamp(second, 0, 59) * 1000 + std::clamp(ms, 0, 999);
  return (into / (step * 1000) + 1) * step * 1000 - into;
}

int QuarterOfSecond(int second) {
  if (second < 15) return 0;
  if (second < 30) return 1;
  if (second < 45) return 2;
  return 3;
}

const char* WeekdayName(int weekday) {
  static const char* const kNames[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  return weekday >= 0 && weekday < 7 ? kNames[weekday] : "";
}

bool SignalDue(int intervalIndex, int minute) {
  // Minutes between signals by list index; "None" and no selection never sound.
  static constexpr int kEvery[] = {0, 1, 2, 3, 5, 10, 15, 20, 30, 60};
  // Also keeps index 0 away from the modulo below, where it would divide by zero. Index 5 sounds
  // at minutes 0, 10, 20 and so on, index 9 only at minute 0.
  if (intervalIndex < 1 || intervalIndex > 9) return false;
  return minute % kEvery[intervalIndex] == 0;
}

// The dayOfWeek argument matters only in the fallback; otherwise the weekday comes from the
// converted date.
TWallMinute NextWallMinute(int year, int month, int day, int dayOfWeek, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;  // the zone decides
  std::time_t start = std::mktime(&t);
  if (start == static_cast<std::time_t>(-1)) {
    // Out of the C library's range: plain minute arithmetic.
    const int next = hour * 60 + minute + 1;
    const int weekday = (dayOfWeek + next / 1440) % 7;
    // 23:59 on weekday 6 gives next = 1440, hence weekday 0 and 00:00.
    return {weekday, next / 60 % 24, next % 60};
  }
  // Adds a real minute to the epoch time and converts back, so midnight, month ends and clock
  // changes come out by the zone's rules.
  start += 60;
  std::tm next{};
  localtime_r(&start, &next);
  return {next.tm_wday, next.tm_hour, next.tm_min};
}

int SignalBeepFrequency(int toneIndex) {
  static const int kFrequencies[] = {800, 1200, 1500, 3000, 4500, 6000};
  return toneIndex >= 0 && toneIndex < 6 ? kFrequencies[toneIndex] : 0;
}

std::string LevelSoundFile(const std::string& exeDir, const char* prefix, int level,
                           const std::string& externalFile) {
  // No separator is put between the parts, so exeDir must end with one or prefix begin with one.
  return level > 3 ? externalFile : exeDir + prefix + std::to_string(level) + ".wav";
}

namespace {

// A decimal number of one or two characters, as the time's ends are read.
std::optional<int> ParseTimePart(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // The range is not checked: "99" gives 99, which matches no real hour or minute.
  return value;
}

}  // namespace

std::optional<TAlarmClockTime> ParseAlarmTime(std::string_view time) {
  if (time.size() < 2) return std::nullopt;
  // Only the two ends are read, whatever stands between them. "07:30" gives 7 and 30, while "7:30"
  // fails because its first two characters are "7:".
  const auto hour = ParseTimePart(time.substr(0, 2));
  const auto minute = ParseTimePart(time.substr(time.size() - 2));
  if (!hour || !minute) return std::nullopt;
  return TAlarmClockTime{*hour, *minute};
}

bool AlarmActiveOn(std::string_view dayMask, int weekday) {
  // The sign is tested before the cast, which would turn a negative weekday into a huge position.
  return weekday >= 0 && Utf8CharAt(dayMask, static_cast<size_t>(weekday)) == "1";
}

bool AlarmRingsOnce(std::string_view dayMask) {
  for (size_t d = 0; d < 7; ++d)
    if (Utf8CharAt(dayMask, d) == "1") return false;
  return true;
}

bool AlarmDue(std::string_view time, std::string_view dayMask, bool enabled, int weekday, int hour,
              int minute) {
  // A mask without days passes on every weekday, so the time alone decides.
  if (!AlarmActiveOn(dayMask, weekday) && !AlarmRingsOnce(dayMask)) return false;
  const auto t = ParseAlarmTime(time);
  return t && t->Hour == hour && t->Minute == minute && enabled;
}

std::vector<TNote> MelodyNotes(int index) {
  static const std::vector<TNote> kMelodies[] = {
      {{800, 300}, {0, 300}},
      {{1200, 300}, {0, 300}},
      {{1500, 300}, {0, 300}},
      {{3000, 300}, {0, 300}},
      {{1300, 150}, {0, 150}, {1300, 150}, {0, 150}, {1300, 150}, {0, 600}},
      {{1300, 150},
       {0, 150},
       {1300, 150},
       {0, 150},
       {1300, 350},
       {0, 150},
       {1300, 150},
       {0, 150},
       {1300, 150},
       {0, 600}},
      {{1300, 150}, {0, 150}, {1300, 150}, {0, 600}},
      {{2000, 150}, {0, 150}, {2000, 150}, {0, 600}},
      {{2000, 150}, {1200, 150}, {2000, 150}, {1200, 150}},
      {{1500, 150}, {1200, 150}, {1000, 150}, {850, 150}},
      {{850, 150}, {1000, 150}, {1200, 150}, {1500, 150}},
      {{1500, 150}, {1200, 150}, {1350, 150}, {1100, 150}},
  };
  // The size is cast to int so that a negative index is not compared as a large unsigned number.
  if (index < 0 || index >= static_cast<int>(std::size(kMelodies))) return {};
  return kMelodies[index];
}
