// The local-time source read by the clock tick; tests replace it to set the time.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

struct TSystemTime {
  int wYear = 0;
  int wMonth = 0;      // 1..12
  int wDayOfWeek = 0;  // 0 = Sunday .. 6 = Saturday
  int wDay = 0;        // 1..31
  int wHour = 0;       // 0..23
  int wMinute = 0;     // 0..59
  int wSecond = 0;     // 0..59
  int wMilliseconds = 0;
};

using TLocalTimeSource = std::function<TSystemTime()>;

// Reads the system's local time.
TSystemTime GetLocalTime();

// Seconds since the epoch (UTC): where the wall clock stands, steps and all.
using TWallClock = std::function<int64_t()>;
int64_t GetWallSeconds();
// Milliseconds that really passed, time asleep included (CLOCK_BOOTTIME).
using TMonotonicClock = std::function<int64_t()>;
int64_t GetBootMilliseconds();
// The local time of a moment given in seconds since the epoch, in the zone TZ names.
TSystemTime LocalTimeAt(time_t seconds, int milliseconds = 0);
