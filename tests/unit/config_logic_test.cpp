/*
 * Checks the arithmetic behind a countdown, a stopwatch and an alarm editor. The display text
 * itself is the state: a tick takes the shown string and returns the next one. After a delay,
 * StepsOwed turns the elapsed time into a number of steps, and CountdownAdvance or
 * StopwatchAdvance applies them at once. The single ticks are checked first and then serve as the
 * reference for those jumps.
 */
#include <gtest/gtest.h>

#include "config_logic.h"

namespace {

TEST(TimerField, StepsWrapWithoutCarry) {
  struct TCase {
    const char* From;
    int Code;
    const char* To;
  };
  // The size of the code picks the field and its sign the direction: 1 and 4 are hours, 2 and 5
  // minutes, 3 and 6 seconds. A field wraps alone, so 000:59:59 with code 3 becomes 000:59:00 and
  // the minutes stay.
  const TCase cases[] = {
      {"000:00:00", 1, "001:00:00"},
      {"999:00:00", 1, "000:00:00"},
      {"000:00:00", -1, "999:00:00"},
      {"000:59:59", 3, "000:59:00"},
      {"000:59:59", 2, "000:00:59"},
      {"123:00:00", -2, "123:59:00"},
      {"001:00:00", -3, "001:00:59"},
      {"000:00:00", 4, "001:00:00"},
      {"000:00:00", -5, "000:59:00"},
      {"000:00:58", 6, "000:00:59"},
      {"999:59:59", 3, "999:59:00"},
      // No arrow has these codes: the display stays as it is.
      {"012:34:56", 0, "012:34:56"},
      {"012:34:56", 7, "012:34:56"},
      {"012:34:56", -7, "012:34:56"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(StepTimerField(c.From, c.Code), c.To) << c.From << " " << c.Code;
}

TEST(Countdown, TicksAndRunsOutAfterZero) {
  struct TCase {
    const char* From;
    const char* To;
    bool RanOut;
  };
  const TCase cases[] = {
      {"000:00:05", "000:00:04", false}, {"000:01:00", "000:00:59", false},
      {"001:00:00", "000:59:59", false}, {"000:00:01", "000:00:00", false},
      {"000:00:00", "000:00:00", true},  {"999:59:59", "999:59:58", false},
  };
  for (const TCase& c : cases) {
    const TCountdownTick tick = CountdownTick(c.From);
    EXPECT_EQ(tick.Display, c.To) << c.From;
    EXPECT_EQ(tick.RanOut, c.RanOut) << c.From;
  }
  // Set to N seconds, the count runs out on tick N + 1.
  std::string display = "000:00:05";
  int ticks = 0;
  // The increment also runs after the tick that ends the loop, so that tick is counted: five ticks
  // reach 000:00:00 and the sixth runs out.
  for (bool out = false; !out; ++ticks) {
    const TCountdownTick tick = CountdownTick(display);
    display = tick.Display;
    out = tick.RanOut;
  }
  EXPECT_EQ(ticks, 6);
}

TEST(Stopwatch, TenthsSecondsMinutesAndWrap) {
  const std::pair<const char*, const char*> cases[] = {
      {"0000:00.0", "0000:00.1"}, {"0000:00.9", "0000:01.0"}, {"0000:59.9", "0001:00.0"},
      {"0099:59.9", "0100:00.0"}, {"9999:59.9", "0000:00.0"}, {"1234:56.7", "1234:56.8"},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(StopwatchTick(from), to) << from;
  std::string display = "0000:00.0";
  for (int k = 0; k < 10; ++k) display = StopwatchTick(display);
  EXPECT_EQ(display, "0000:01.0");
}

TEST(RealTime, StepsOwedAreOneWhileAwakeAndTheWholeSpanAfterASleep) {
  // Elapsed time is rounded to the nearest whole step, but never below one: 1400 gives 1, 1600
  // gives 2, and 0 still gives 1.
  const std::pair<int64_t, int64_t> seconds[] = {
      {0, 1}, {400, 1}, {1000, 1}, {1400, 1}, {1600, 2}, {600000, 600}, {600700, 601},
  };
  for (const auto& [elapsed, steps] : seconds)
    EXPECT_EQ(StepsOwed(elapsed, 1000), steps) << elapsed;
  EXPECT_EQ(StepsOwed(100, 100), 1);
  EXPECT_EQ(StepsOwed(60000, 100), 600);
}

// Advancing by k steps at once is k single steps, up to and including running out.
TEST(RealTime, CountdownAdvanceIsRepeatedTicks) {
  for (const char* from : {"000:05:00", "000:00:03", "001:00:00", "000:00:00", "999:59:59"}) {
    // The step counts lie close around the ends of the shorter counts: from 000:05:00, 300 steps
    // show zero and 301 run out.
    for (int64_t steps : {1, 2, 3, 4, 59, 60, 299, 300, 301, 302, 3600, 3601, 3602}) {
      TCountdownTick expected{from, false};
      // Stops at running out, so surplus steps must leave the display at zero instead of wrapping.
      for (int64_t k = 0; k < steps && !expected.RanOut; ++k)
        expected = CountdownTick(expected.Display);
      const TCountdownTick got = CountdownAdvance(from, steps);
      EXPECT_EQ(got.Display, expected.Display) << from << " + " << steps;
      EXPECT_EQ(got.RanOut, expected.RanOut) << from << " + " << steps;
    }
  }
}

TEST(RealTime, FiveMinuteCountdownRunsOutOnTheTickAfterATenMinuteSleep) {
  // Started, one second counted, then ten minutes asleep.
  const TCountdownTick before = CountdownAdvance("000:05:00", StepsOwed(1000, 1000));
  ASSERT_FALSE(before.RanOut);
  // The display is at 000:04:59 here, so 600 owed steps go well past the 300 that run it out.
  EXPECT_TRUE(CountdownAdvance(before.Display, StepsOwed(600000, 1000)).RanOut);
  EXPECT_EQ(CountdownAdvance("000:15:00", StepsOwed(600000, 1000)).Display, "000:05:00");
}

TEST(RealTime, StopwatchAdvanceIsRepeatedTicks) {
  for (const char* from : {"0000:00.0", "0000:59.9", "9999:59.8", "0012:34.5"}) {
    // The counts cross each carry: 10 tenths make a second, 600 a minute, and 2 take 9999:59.8
    // round to 0000:00.0.
    for (int64_t tenths : {1, 2, 9, 10, 11, 600, 6000, 36001}) {
      std::string expected = from;
      for (int64_t k = 0; k < tenths; ++k) expected = StopwatchTick(expected);
      EXPECT_EQ(StopwatchAdvance(from, tenths), expected) << from << " + " << tenths;
    }
  }
}

TEST(AlarmEditor, Texts) {
  EXPECT_EQ(AlarmTimeText(0, 0), "00:00");
  EXPECT_EQ(AlarmTimeText(7, 5), "07:05");
  const bool monFri[7] = {false, true, false, false, false, true, false};
  EXPECT_EQ(DayMaskOf(monFri), "0100010");
  EXPECT_EQ(StrToInt("07"), 7);
  // No number is nullopt rather than 0, because 0 is itself a valid hour or minute.
  EXPECT_EQ(StrToInt("ab"), std::nullopt);
  EXPECT_EQ(StrToInt(""), std::nullopt);
}

}  // namespace
