/*
 * Reads the system clocks and splits a moment into local calendar fields, shifting tm's zero-based
 * month and its years since 1900 to the ranges TSystemTime uses.
 */
#include "local_time.h"

#include <sys/time.h>
#include <ctime>

TSystemTime GetLocalTime() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return LocalTimeAt(tv.tv_sec, static_cast<int>(tv.tv_usec / 1000));
}

TSystemTime LocalTimeAt(time_t seconds, int milliseconds) {
  tm local{};
  localtime_r(&seconds, &local);
  TSystemTime t;
  t.wYear = local.tm_year + 1900;
  t.wMonth = local.tm_mon + 1;
  t.wDayOfWeek = local.tm_wday;
  t.wDay = local.tm_mday;
  t.wHour = local.tm_hour;
  t.wMinute = local.tm_min;
  t.wSecond = local.tm_sec;
  t.wMilliseconds = milliseconds;
  return t;
}

int64_t GetWallSeconds() {
  return static_cast<int64_t>(time(nullptr));
}

int64_t GetBootMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  // Fractions are cut: 2 s and 5,999,999 ns give 2005.
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
