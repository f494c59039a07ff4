// A moment given as a UTC date and time, in seconds since the epoch: tests that pin TZ set the
// wall clock through it and read the local time back through the system's own conversion.
#pragma once

#include <cstdint>
#include <ctime>

inline int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}
