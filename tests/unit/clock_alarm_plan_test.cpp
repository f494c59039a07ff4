// What comes next and how it is said: skipping an alarm's next occurrence (checked against
// DueAlarms with the skip entered as rung), the skips kept, and the texts of the tooltip.
#include <gtest/gtest.h>

#include "../support/berlin_test.h"
#include "alarm_plan.h"
#include "alarm_schedule.h"

namespace {

class AlarmPlan : public TBerlinTest {
 protected:
  // The minutes DueAlarms rings over [from, to) with the skips entered as rung: what a skip
  // must leave.
  static std::vector<int64_t> Rings(int64_t from, int64_t to, const TScheduledAlarm& alarm,
                                    const TSkips& skips) {
    TRungRecord record;
    for (const TSkippedOccurrence& s : skips) record.Add(s.Alarm, s.Minute);
    std::vector<int64_t> rung;
    std::optional<int64_t> last;
    for (int64_t t = from / 60 * 60; t < to; t += 60) {
      if (!DueAlarms(last, t, {alarm}, 30, record).Ring.empty()) rung.push_back(t);
      last = t;
    }
    return rung;
  }
};

TEST_F(AlarmPlan, ASkipPassesOverTheNextOccurrenceOnly) {
  struct TCase {
    const char* What;
    TScheduledAlarm Alarm;
    int64_t Now;
    int64_t Skipped;  // the wall minute that does not ring
    int64_t Next;     // the one that rings instead
  };
  const TCase cases[] = {
      // Mondays only, on Sunday evening: not Tuesday, the Monday after.
      {"weekly, one day",
       {"Wake", "07:30", "0100000", true},
       Dec(13, 22, 0),
       Dec(14, 7, 30),
       Dec(21, 7, 30)},
      // On Monday after it rang: the next Monday is skipped, then the one after.
      {"weekly, after today's",
       {"Wake", "07:30", "0100000", true},
       Dec(14, 8, 0),
       Dec(21, 7, 30),
       Dec(28, 7, 30)},
      {"work days on Friday",
       {"Work", "06:45", "0111110", true},
       Dec(18, 12, 0),
       Dec(21, 6, 45),
       Dec(22, 6, 45)},
      {"every day, late evening",
       {"Tea", "23:59", "1111111", true},
       Dec(14, 23, 59, 30),
       Dec(15, 23, 59),
       Dec(16, 23, 59)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::optional<TSkippedOccurrence> skip = SkipOf(c.Now, c.Alarm);
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->Alarm, (TAlarmKey{c.Alarm.Name, c.Alarm.Time, c.Alarm.DayMask}));
    EXPECT_EQ(skip->Minute, LocalMinuteOf(c.Skipped));
    const std::optional<TNextOccurrence> next = NextOccurrence(c.Now, {c.Alarm}, {*skip});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Wall, c.Next);
    // The schedule itself rings nothing in between, and rings the next one.
    const std::vector<int64_t> rung = Rings(c.Now, c.Next + 60, c.Alarm, {*skip});
    ASSERT_FALSE(rung.empty());
    EXPECT_EQ(rung.back(), c.Next);
    for (const int64_t t : rung) EXPECT_NE(t, c.Skipped);
  }
}

TEST_F(AlarmPlan, OnlyAnEnabledWeeklyAlarmCanSkip) {
  const int64_t now = Dec(14, 8, 0);
  EXPECT_FALSE(SkipOf(now, {"Off", "07:30", "0111110", false}));
  EXPECT_FALSE(SkipOf(now, {"Once", "07:30", "0000000", true}));
  EXPECT_FALSE(SkipOf(now, {"Bad", "7h30", "0111110", true}));
  EXPECT_FALSE(SkipOf(now, {"Late", "24:00", "1111111", true}));
  EXPECT_TRUE(SkipOf(now, {"On", "07:30", "0000001", true}));
}

TEST_F(AlarmPlan, SkipsOfEditedOrOldOccurrencesAreDropped) {
  const TScheduledAlarm wake{"Wake", "07:30", "0100000", true};
  const int64_t now = Dec(14, 8, 0);
  const TSkippedOccurrence ahead{{"Wake", "07:30", "0100000"}, LocalMinuteOf(Dec(21, 7, 30))};
  // Passed, but within the late limit's look-back: a machine asleep across it must not ring it.
  const TSkippedOccurrence passed{{"Wake", "07:30", "0100000"}, LocalMinuteOf(Dec(14, 7, 30))};
  const TSkippedOccurrence old{{"Wake", "07:30", "0100000"}, LocalMinuteOf(Dec(1, 7, 30))};
  const TSkippedOccurrence edited{{"Wake", "07:45", "0100000"}, LocalMinuteOf(Dec(21, 7, 45))};
  TSkips skips = {ahead, passed, old, edited};
  PruneSkips(skips, now, {wake});
  EXPECT_EQ(skips, (TSkips{ahead, passed}));
  // Switched off, the alarm keeps no skip to surprise anyone when it is on again.
  PruneSkips(skips, now, {{"Wake", "07:30", "0100000", false}});
  EXPECT_TRUE(skips.empty());
}

TEST_F(AlarmPlan, TextsOfWhatComesNext) {
  struct TCase {
    int64_t Seconds;
    const char* In;
  };
  const TCase cases[] = {
      {0, "now"},
      {-5, "now"},
      {1, "in 1 min"},
      {60, "in 1 min"},
      {61, "in 2 min"},
      {3600, "in 1 h"},
      {9 * 3600 + 12 * 60, "in 9 h 12 min"},
      {9 * 3600 + 11 * 60 + 1, "in 9 h 12 min"},
      {86400 * 6 + 23 * 3600, "in 6 d 23 h"},
      {86400 + 60, "in 1 d 1 min"},
  };
  for (const TCase& c : cases) EXPECT_EQ(InText(c.Seconds), c.In) << c.Seconds;

  EXPECT_EQ(WhenText(Dec(14, 7, 30)), "Mon 07:30");
  EXPECT_EQ(WhenText(Dec(20, 0, 5, 59)), "Sun 00:05");
  EXPECT_EQ(SkipText(LocalMinuteOf(Dec(19, 9, 0))), "Skips Sat 09:00");
  const int64_t now = Dec(13, 22, 18);
  const std::optional<TUpcoming> next = FirstUpcoming(
      {{"Timer 1", Dec(14, 8, 0)}, {"Wake", Dec(14, 7, 30)}, {"Wake (snoozed)", Dec(14, 7, 30)}});
  ASSERT_TRUE(next);
  EXPECT_EQ(NextText(*next, now), "Next: Wake, Mon 07:30, in 9 h 12 min");
  EXPECT_FALSE(FirstUpcoming({}));
}

TEST_F(AlarmPlan, EveryWordOfWhatComesNextComesFromTheWordsGiven) {
  TShownWords w;
  w.Weekdays = {"d0", "d1", "d2", "d3", "d4", "d5", "d6"};
  w.DayAndClock = [](const std::string& weekday, const std::string& clock) {
    return weekday + "/" + clock;
  };
  w.Now = "NOW";
  w.DaysLeft = [](int64_t n) { return std::to_string(n) + "D"; };
  w.HoursLeft = [](int64_t n) { return std::to_string(n) + "H"; };
  w.MinutesLeft = [](int64_t n) { return std::to_string(n) + "M"; };
  w.In = [](const std::string& parts) { return "<" + parts + ">"; };
  w.Next = [](const std::string& name, const std::string& when, const std::string& in) {
    return "NEXT[" + name + "|" + when + "|" + in + "]";
  };
  w.Skips = [](const std::string& when) { return "SKIPS[" + when + "]"; };
  const int64_t now = Dec(13, 22, 18);
  EXPECT_EQ(NextText({"Wake", Dec(15, 7, 30)}, now, w), "NEXT[Wake|d2/07:30|<1D 9H 12M>]");
  EXPECT_EQ(InText(0, w), "NOW");
  EXPECT_EQ(SkipText(LocalMinuteOf(Dec(19, 9, 0)), w), "SKIPS[d6/09:00]");
}

TEST_F(AlarmPlan, ATextAcrossTheSpringChangeCountsRealTime) {
  // 29 March 2026: 02:00 becomes 03:00 in Berlin. From 01:30 to 07:30 are five hours.
  const int64_t now = UtcSeconds(2026, 3, 29, 0, 30, 0);
  const std::optional<TNextOccurrence> next =
      NextOccurrence(now, {{"Wake", "07:30", "1111111", true}});
  ASSERT_TRUE(next);
  EXPECT_EQ(NextText({"Wake", next->Wall}, now), "Next: Wake, Sun 07:30, in 5 h");
}

}  // namespace
