// A countdown's length as written on the command line, and the display text of a length.
#include <gtest/gtest.h>

#include "countdown_duration.h"

namespace {

TEST(CountdownDuration, TheFormsAPersonWrites) {
  struct TCase {
    const char* Text;
    int64_t Seconds;
  };
  const TCase cases[] = {
      {"10m", 600},     {"1h30m", 5400},         {"90s", 90},
      {"1h", 3600},     {"2h5s", 7205},          {"1h30m15s", 5415},
      {"90m", 5400},    {"100000s", 100000},     {"1H30M", 5400},
      {"0h1s", 1},      {"999h59m59s", 3599999}, {"0:10:00", 600},
      {"000:00:01", 1}, {"999:59:59", 3599999},  {"59999m", 3599940},
  };
  for (const TCase& c : cases) {
    std::string why;
    EXPECT_EQ(ParseCountdownDuration(c.Text, &why), std::optional<int64_t>(c.Seconds))
        << c.Text << ": " << why;
  }
}

TEST(CountdownDuration, RefusalsSayWhy) {
  struct TCase {
    const char* Text;
    const char* Why;
  };
  const TCase cases[] = {
      {"", "is empty"},
      {"90", "needs a unit: 10m, 90s, 1h30m"},
      {"1h30", "needs a unit: 10m, 90s, 1h30m"},
      {"m", "needs a number before each unit: 10m, 90s, 1h30m"},
      {"-5m", "needs a number before each unit: 10m, 90s, 1h30m"},
      {" 5m", "needs a number before each unit: 10m, 90s, 1h30m"},
      {"5m ", "needs a number before each unit: 10m, 90s, 1h30m"},
      {"5d", "has a unit other than h, m and s"},
      {"30m1h", "gives hours, minutes and seconds once each, in that order"},
      {"5m5m", "gives hours, minutes and seconds once each, in that order"},
      {"0s", "is no time: a countdown needs at least a second"},
      {"0:00:00", "is no time: a countdown needs at least a second"},
      {"1000h", "is longer than a countdown holds (999:59:59)"},
      {"3600000s", "is longer than a countdown holds (999:59:59)"},
      {"99999999999999999999s", "is longer than a countdown holds (999:59:59)"},
      {"1000:00:00", "is not of the form H:MM:SS"},
      {"1:30", "is not of the form H:MM:SS"},
      {"0:60:00", "has minutes or seconds above 59"},
      {"1:2:03", "is not of the form H:MM:SS"},
  };
  for (const TCase& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseCountdownDuration(c.Text, &why)) << c.Text;
    EXPECT_EQ(why, c.Why) << c.Text;
  }
}

TEST(CountdownDuration, DisplayBothWays) {
  EXPECT_EQ(CountdownDisplayOf(0), "000:00:00");
  EXPECT_EQ(CountdownDisplayOf(5415), "001:30:15");
  EXPECT_EQ(CountdownDisplayOf(kMaxCountdownSeconds), "999:59:59");
  EXPECT_EQ(CountdownDisplayOf(kMaxCountdownSeconds + 1), "999:59:59");
  EXPECT_EQ(CountdownDisplayOf(-4), "000:00:00");
  for (const int64_t s : {int64_t{0}, int64_t{59}, int64_t{3661}, kMaxCountdownSeconds})
    EXPECT_EQ(CountdownDisplaySeconds(CountdownDisplayOf(s)), s);
  for (const char* bad : {"", "00:00:00", "000:60:00", "000:00:6x", "000-00-00", "0000:00:00"})
    EXPECT_FALSE(CountdownDisplaySeconds(bad)) << bad;
}

}  // namespace
