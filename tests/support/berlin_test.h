// Tests of local-time rules in a zone with daylight saving: Berlin for the test, UTC again
// after it, and Berlin's wall time in December 2026 (UTC+1; the 14th is a Monday).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "utc_seconds.h"

class TBerlinTest : public testing::Test {
 protected:
  void SetUp() override { Zone("Europe/Berlin"); }
  void TearDown() override { Zone("UTC"); }
  static void Zone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  static int64_t Dec(int day, int hour, int minute, int second = 0) {
    return UtcSeconds(2026, 12, day, hour - 1, minute, second);
  }
};
