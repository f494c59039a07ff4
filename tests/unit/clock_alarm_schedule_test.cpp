// The catch-up and never-twice rules of the alarm schedule, in a zone with daylight saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../support/utc_seconds.h"
#include "alarm_schedule.h"

namespace {

class AlarmSchedule : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // A UTC instant; Berlin is UTC+1 in winter and UTC+2 in summer.
  static int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return UtcSeconds(year, month, day, hour, minute, second);
  }
  // Berlin wall time on a December day (UTC+1).
  static int64_t Dec(int day, int hour, int minute, int second = 0) {
    return Utc(2026, 12, day, hour - 1, minute, second);
  }

  // Ticks from..to every step seconds; returns everything rung, with the tick it rang on.
  std::vector<std::pair<int64_t, TDueOccurrence>> Run(int64_t from, int64_t to, int step,
                                                      const std::vector<TScheduledAlarm>& alarms,
                                                      int lateLimit = 30) {
    std::vector<std::pair<int64_t, TDueOccurrence>> rung;
    std::optional<int64_t> last;
    for (int64_t t = from; t <= to; t += step) {
      // Awake: the monotonic clock goes with the wall clock.
      for (auto& o : DueAlarms(last, t, alarms, lateLimit, Record, t * 1000).Ring)
        rung.emplace_back(t, o);
      last = t;
    }
    return rung;
  }

  TRungRecord Record;
};

const TScheduledAlarm kWake{"Wake", "07:30", "1111111", true};

TEST_F(AlarmSchedule, AJumpOverTheMinuteRingsWithinTheLimitAndOtherwiseIsMissed) {
  struct TCase {
    int64_t Last, Now;
    TScheduledAlarm Alarm;
    int LateLimit;
    int Ring, Missed, Late;
  };
  const TScheduledAlarm off{"Wake", "07:30", "1111111", false};
  const TScheduledAlarm weekend{"Wake", "07:30", "1000001", true};  // 14 Dec 2026 is a Monday
  const TCase cases[] = {
      {Dec(14, 7, 29, 59), Dec(14, 7, 30, 0), kWake, 30, 1, 0, 0},   // on time
      {Dec(14, 7, 29, 55), Dec(14, 7, 40, 5), kWake, 30, 1, 0, 10},  // asleep ten minutes
      {Dec(14, 7, 29, 55), Dec(14, 8, 0, 59), kWake, 30, 1, 0, 30},  // right at the limit
      {Dec(14, 7, 29, 55), Dec(14, 8, 1, 0), kWake, 30, 0, 1, 31},
      {Dec(14, 7, 29, 55), Dec(14, 8, 15, 5), kWake, 30, 0, 1, 45},
      {Dec(14, 7, 29, 55), Dec(14, 7, 31, 0), kWake, 0, 0, 1, 1},  // 0: the old skipping
      {Dec(14, 7, 29, 55), Dec(14, 7, 30, 30), kWake, 0, 1, 0, 0},
      {Dec(14, 7, 29, 55), Dec(14, 7, 40, 5), off, 30, 0, 0, 0},
      {Dec(14, 7, 29, 55), Dec(14, 7, 40, 5), weekend, 30, 0, 0, 0},
      {Dec(14, 7, 30, 5), Dec(14, 7, 40, 5), kWake, 30, 0, 0, 0},    // its minute was ticked
      {Dec(14, 7, 0, 0), Dec(15, 7, 10, 0), kWake, 30, 0, 1, 1420},  // a night asleep
  };
  for (const TCase& c : cases) {
    TRungRecord record;
    const TDueAlarms due = DueAlarms(c.Last, c.Now, {c.Alarm}, c.LateLimit, record);
    ASSERT_EQ(static_cast<int>(due.Ring.size()), c.Ring) << c.Now;
    ASSERT_EQ(static_cast<int>(due.Missed.size()), c.Missed) << c.Now;
    const auto& any = c.Ring ? due.Ring : due.Missed;
    if (!any.empty()) {
      EXPECT_EQ(any[0].LateMinutes, c.Late) << c.Now;
      EXPECT_EQ(any[0].Name, "Wake");
      EXPECT_EQ(any[0].Time, "07:30");
    }
  }
}

TEST_F(AlarmSchedule, SeveralAlarmsInOneJumpRingTogetherInMinuteOrder) {
  const std::vector<TScheduledAlarm> alarms = {
      {"Late", "07:35", "1111111", true},
      {"Early", "07:30", "1111111", true},
      {"Before", "06:00", "1111111", true},
      {"After", "07:50", "1111111", true},
  };
  const TDueAlarms due = DueAlarms(Dec(14, 7, 29, 55), Dec(14, 7, 40, 5), alarms, 30, Record);
  ASSERT_EQ(due.Ring.size(), 2u);
  EXPECT_EQ(due.Ring[0].Alarm, 1);
  EXPECT_EQ(due.Ring[0].Name, "Early");
  EXPECT_EQ(due.Ring[0].LateMinutes, 10);
  EXPECT_EQ(due.Ring[1].Alarm, 0);
  EXPECT_EQ(due.Ring[1].Name, "Late");
  EXPECT_EQ(due.Ring[1].LateMinutes, 5);
  EXPECT_TRUE(due.Missed.empty());
}

TEST_F(AlarmSchedule, TheFirstTickRingsOnlyTheCurrentMinuteAndOnlyOnce) {
  EXPECT_TRUE(DueAlarms(std::nullopt, Dec(14, 7, 40, 0), {kWake}, 30, Record).Ring.empty());
  TRungRecord fresh;
  EXPECT_EQ(DueAlarms(std::nullopt, Dec(14, 7, 30, 40), {kWake}, 30, fresh).Ring.size(), 1u);
  // A restart of the tick inside the same minute (no last tick) finds it rung.
  EXPECT_TRUE(DueAlarms(std::nullopt, Dec(14, 7, 30, 50), {kWake}, 30, fresh).Ring.empty());
}

TEST_F(AlarmSchedule, TheClockSetBackDoesNotRingItAgain) {
  auto rung = Run(Dec(14, 7, 29, 0), Dec(14, 7, 35, 0), 1, {kWake});
  ASSERT_EQ(rung.size(), 1u);
  // Back by an hour, then the same morning again, also after a jump over the minute.
  rung = Run(Dec(14, 6, 35, 0), Dec(14, 7, 45, 0), 20, {kWake});
  EXPECT_TRUE(rung.empty());
  std::optional<int64_t> last = Dec(14, 7, 20, 0);
  EXPECT_TRUE(DueAlarms(last, Dec(14, 7, 40, 0), {kWake}, 30, Record).Ring.empty());
  // The next day it rings again.
  EXPECT_EQ(Run(Dec(15, 7, 29, 0), Dec(15, 7, 31, 0), 30, {kWake}).size(), 1u);
}

TEST_F(AlarmSchedule, SpringForwardGapRingsAtTheFirstMinuteAfterIt) {
  // Sunday 29 March 2026: at 02:00 CET (01:00 UTC) the clocks go to 03:00 CEST.
  const std::vector<TScheduledAlarm> alarms = {
      {"Gap", "02:30", "1000000", true},
      {"GapStart", "02:00", "1000000", true},
      {"Before", "01:59", "1000000", true},
      {"After", "03:00", "1000000", true},
  };
  for (int lateLimit : {30, 0}) {
    TRungRecord record;
    Record = record;
    const auto rung = Run(Utc(2026, 3, 29, 0, 55), Utc(2026, 3, 29, 1, 10), 7, alarms, lateLimit);
    ASSERT_EQ(rung.size(), 4u) << lateLimit;
    EXPECT_EQ(rung[0].second.Name, "Before");
    const int64_t firstAfterGap = Utc(2026, 3, 29, 1, 0);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_GE(rung[i].first, firstAfterGap) << rung[i].second.Name;
      EXPECT_LT(rung[i].first, firstAfterGap + 60) << rung[i].second.Name;
      EXPECT_EQ(rung[i].second.LateMinutes, 0) << rung[i].second.Name;
    }
  }
}

TEST_F(AlarmSchedule, TheRepeatedAutumnHourRingsOnce) {
  // Sunday 25 October 2026: at 03:00 CEST (01:00 UTC) the clocks go back to 02:00 CET.
  const std::vector<TScheduledAlarm> alarms = {{"Night", "02:30", "1000000", true},
                                               {"Dawn", "03:15", "1000000", true}};
  const auto rung = Run(Utc(2026, 10, 24, 23, 50), Utc(2026, 10, 25, 2, 20), 13, alarms);
  ASSERT_EQ(rung.size(), 2u);
  EXPECT_EQ(rung[0].second.Name, "Night");
  EXPECT_GE(rung[0].first, Utc(2026, 10, 25, 0, 30));  // 02:30 CEST, the first pass
  EXPECT_LT(rung[0].first, Utc(2026, 10, 25, 0, 31));
  EXPECT_EQ(rung[1].second.Name, "Dawn");
  EXPECT_GE(rung[1].first, Utc(2026, 10, 25, 2, 15));  // 03:15 CET
}

TEST_F(AlarmSchedule, TheRecordIsOneSpanOfTheLookBackWhateverTheAlarmsAndDays) {
  // Twenty days awake with a thousand daily alarms: one span, the look-back and a day long.
  std::vector<TScheduledAlarm> alarms;
  for (int i = 0; i < 1000; ++i)
    alarms.push_back({"A" + std::to_string(i), "07:30", "1111111", true});
  Run(Dec(1, 0, 0), Dec(21, 0, 0), 3600, alarms);
  ASSERT_EQ(Record.Spans().size(), 1u);
  const int64_t now = LocalMinuteOf(Dec(21, 0, 0));
  EXPECT_EQ(Record.Spans()[0].To, now);
  EXPECT_EQ(Record.Spans()[0].From, now - (kLookBackDays + 1) * 1440);
}

TEST_F(AlarmSchedule, AClockFarAwayAndBackKeepsWhatRang) {
  // Rung at 07:30 on 4 January 2027; the clock set a year ahead, to 1970, and back to 07:32:
  // the monotonic clock moved by minutes only, so the minute walked is still known.
  const int64_t rang = Utc(2027, 1, 4, 6, 30);
  ASSERT_EQ(DueAlarms(rang - 5, rang, {kWake}, 30, Record, 1000000).Ring.size(), 1u);
  DueAlarms(rang, rang + 365 * 86400, {kWake}, 30, Record, 1060000);
  DueAlarms(rang + 365 * 86400, 120, {kWake}, 30, Record, 1120000);
  EXPECT_TRUE(DueAlarms(120, rang + 120, {kWake}, 30, Record, 1180000).Ring.empty());
  // Gone for good only once both clocks have left it behind.
  DueAlarms(rang + 120, rang + 9 * 86400, {kWake}, 30, Record, 1180000 + 9 * 86400000LL);
  EXPECT_FALSE(Record.Has({"Wake", "07:30", "1111111"}, LocalMinuteOf(rang)));
}

TEST_F(AlarmSchedule, AnAlarmNewInTheListIsNotTakenAsRungInMinutesWalkedBefore) {
  ASSERT_EQ(Run(Dec(14, 7, 29, 0), Dec(14, 7, 35, 0), 60, {kWake}).size(), 1u);
  const TScheduledAlarm tea{"Tea", "07:31", "1111111", true};
  Record.Edited({{"Wake", "07:30", "1111111"}},
                {{"Wake", "07:30", "1111111"}, {"Tea", "07:31", "1111111"}},
                LocalMinuteOf(Dec(14, 7, 36, 0)));
  // The clock set back to 07:29: Tea, added at 07:35, rings at 07:31; Wake does not again.
  const auto again = Run(Dec(14, 7, 29, 0), Dec(14, 7, 35, 0), 60, {kWake, tea});
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].second.Name, "Tea");
}

TEST_F(AlarmSchedule, LookingAheadTakesNothing) {
  const TDueAlarms ahead = FindDue(Dec(14, 7, 29, 0), Dec(14, 7, 30, 0), {kWake}, 30, Record);
  ASSERT_EQ(ahead.Ring.size(), 1u);
  EXPECT_TRUE(Record.Spans().empty());
  EXPECT_EQ(DueAlarms(Dec(14, 7, 29, 0), Dec(14, 7, 30, 0), {kWake}, 30, Record).Ring, ahead.Ring);
}

TEST_F(AlarmSchedule, OccurrencesBeforeTheLookBackAreCounted) {
  struct TCase {
    TScheduledAlarm Alarm;
    int64_t From, To;  // local minutes, both counted
    int64_t Count;
  };
  const int64_t mon = LocalMinuteOf(Dec(14, 0, 0));  // Monday 14 December, 00:00
  const TScheduledAlarm weekdays{"Work", "07:30", "0111110", true};
  const TCase cases[] = {
      {kWake, mon, mon + 7 * 1440 - 1, 7},                      // a week, every day
      {weekdays, mon, mon + 7 * 1440 - 1, 5},                   // Monday to Friday
      {kWake, mon + 7 * 60 + 31, mon + 1440 + 7 * 60 + 30, 1},  // from after 07:30 to 07:30
      {kWake, mon + 7 * 60 + 30, mon + 7 * 60 + 30, 1},         // the minute itself
      {kWake, mon, mon + 365 * 1440 - 1, 365},
      {{"Off", "07:30", "1111111", false}, mon, mon + 1440, 0},
      {{"Once", "07:30", "0000000", true}, mon, mon + 1440, 0},
      {{"Bad", "7:3x", "1111111", true}, mon, mon + 1440, 0},
      {kWake, mon + 1440, mon, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Alarm.Name + " " + std::to_string(c.To - c.From));
    EXPECT_EQ(CountOccurrences({c.Alarm}, c.From, c.To), c.Count);
  }
}

TEST_F(AlarmSchedule, NineDaysOffReportsTodayFirstAndCountsWhatIsOlder) {
  // Off from Friday 4 December 18:00 to Monday 14 December 07:35, a daily alarm at 07:00 and
  // one at 16:00.
  const std::vector<TScheduledAlarm> alarms = {{"Wake", "07:00", "1111111", true},
                                               {"Tea", "16:00", "1111111", true}};
  const TDueAlarms due = DueAlarms(Dec(4, 18, 0), Dec(14, 7, 35), alarms, 30, Record);
  EXPECT_TRUE(due.Ring.empty());  // today's Wake is 35 minutes late
  // The look-back, from 7 December 07:35: Tea on the 7th to the 13th, Wake on the 8th to the
  // 14th; before it, from the 4th at 18:01, Wake on the 5th, 6th and 7th, Tea on the 5th and
  // 6th.
  EXPECT_EQ(due.Missed.size(), 14u);
  EXPECT_EQ(due.MissedBefore, 5);
  EXPECT_EQ(DayText(due.WalkFrom), "Mon 7 Dec");
  const std::string report =
      MissedReport(due.Missed, LocalMinuteOf(Dec(14, 7, 35)), 10, due.MissedBefore, due.WalkFrom);
  EXPECT_EQ(report,
            "Missed: Wake (07:00), Tea (Sun 16:00), Wake (Sun 07:00), Tea (Sat 16:00), "
            "Wake (Sat 07:00), Tea (Fri 16:00), Wake (Fri 07:00), Tea (Thu 16:00), "
            "Wake (Thu 07:00), Tea (Wed 16:00) and 4 more, and 5 more before Mon 7 Dec");
}

TEST(Snooze, DueOnTheMonotonicClockAndLateWithinTheLimit) {
  struct TCase {
    int64_t Due, Now;
    int LateLimit;
    TSnoozeState::TKind Kind;
    int Late;
  };
  const TCase cases[] = {
      {600000, 599999, 30, TSnoozeState::NotYet, 0},
      {600000, 600000, 30, TSnoozeState::Ring, 0},
      {600000, 600000 + 12 * 60000 + 5, 30, TSnoozeState::Ring, 12},
      {600000, 600000 + 31 * 60000, 30, TSnoozeState::Missed, 31},
      {600000, 600000 + 59999, 0, TSnoozeState::Ring, 0},
      {600000, 600000 + 60000, 0, TSnoozeState::Missed, 1},
  };
  for (const TCase& c : cases) {
    const TSnoozeState s = SnoozeDue(c.Due, c.Now, c.LateLimit);
    EXPECT_EQ(s.Kind, c.Kind) << c.Now;
    if (s.Kind != TSnoozeState::NotYet) {
      EXPECT_EQ(s.LateMinutes, c.Late) << c.Now;
    }
  }
}

TEST_F(AlarmSchedule, LocalClockText) {
  EXPECT_EQ(LocalClockText(Dec(14, 7, 40, 59)), "07:40");
  EXPECT_EQ(LocalClockText(Utc(2026, 7, 1, 5, 40)), "07:40");
}

}  // namespace

TEST_F(AlarmSchedule, TheRecordKnowsAnAlarmByWhatItIsNotWhereItStands) {
  const TScheduledAlarm other{"Other", "06:00", "1111111", true};
  // Wake rings as the second alarm of the list.
  ASSERT_EQ(
      DueAlarms(Dec(14, 7, 29, 55), Dec(14, 7, 30, 5), {other, kWake}, 30, Record).Ring.size(), 1u);
  // The alarm above it is deleted, the list reordered, the clock set back over 07:30.
  EXPECT_TRUE(DueAlarms(Dec(14, 7, 20, 0), Dec(14, 7, 35, 0), {kWake}, 30, Record).Ring.empty());
  EXPECT_TRUE(
      DueAlarms(Dec(14, 7, 20, 0), Dec(14, 7, 35, 0), {kWake, other}, 30, Record).Ring.empty());
  // Changed (a new time or other days), it is another alarm and rings.
  const TScheduledAlarm moved{"Wake", "07:31", "1111111", true};
  Record.Edited({{"Wake", "07:30", "1111111"}}, {{"Wake", "07:31", "1111111"}},
                LocalMinuteOf(Dec(14, 7, 36, 0)));
  EXPECT_EQ(DueAlarms(Dec(14, 7, 20, 0), Dec(14, 7, 35, 0), {moved}, 30, Record).Ring.size(), 1u);
}

TEST_F(AlarmSchedule, AWeekendAsleepReportsEveryOccurrenceWithItsDay) {
  // Closed on Friday 18 Dec 18:00, opened on Monday 21 Dec 07:35.
  const std::vector<TScheduledAlarm> alarms = {
      {"Wake", "07:30", "0111110", true},
      {"SatNine", "09:00", "0000001", true},
      {"SunEight", "08:00", "1000000", true},
      {"Tea", "16:00", "1000001", true},
  };
  const TDueAlarms due = DueAlarms(Dec(18, 18, 0), Dec(21, 7, 35), alarms, 30, Record);
  ASSERT_EQ(due.Ring.size(), 1u);
  EXPECT_EQ(due.Ring[0].Name, "Wake");
  EXPECT_EQ(due.Ring[0].LateMinutes, 5);
  ASSERT_EQ(due.Missed.size(), 4u);
  EXPECT_EQ(MissedReport(due.Missed, LocalMinuteOf(Dec(21, 7, 35))),
            "Missed: Tea (Sun 16:00), SunEight (Sun 08:00), Tea (Sat 16:00), SatNine (Sat 09:00)");
  // Today's need no day; a long list is cut after the newest.
  EXPECT_EQ(MissedReport({due.Ring[0]}, LocalMinuteOf(Dec(21, 9, 0))), "Missed: Wake (07:30)");
  EXPECT_EQ(MissedReport(due.Missed, LocalMinuteOf(Dec(21, 7, 35)), 2),
            "Missed: Tea (Sun 16:00), SunEight (Sun 08:00) and 2 more");
  // Only counted ones.
  EXPECT_EQ(MissedReport({}, LocalMinuteOf(Dec(21, 7, 35)), 10, 3, LocalMinuteOf(Dec(14, 7, 35))),
            "Missed: 3 before Mon 14 Dec");
}

TEST_F(AlarmSchedule, TheWalkGoesBackSevenDaysAtMost) {
  const TDueAlarms due = DueAlarms(Dec(1, 7, 0), Dec(14, 7, 0), {kWake}, 30, Record);
  // 7, 8, ... 13 December: the seven mornings within the look-back.
  EXPECT_EQ(due.Missed.size(), 7u);
  EXPECT_TRUE(due.Ring.empty());
}

TEST_F(AlarmSchedule, AnAlarmWithoutADayComesOnceAtItsNextTime) {
  const TScheduledAlarm once{"Once", "07:30", "0000000", true};
  // On any weekday, at its time.
  EXPECT_EQ(Run(Dec(16, 7, 29, 0), Dec(16, 7, 31, 0), 20, {once}).size(), 1u);
  // After days asleep, one occurrence stands for all: the latest.
  TRungRecord fresh;
  const TDueAlarms due = DueAlarms(Dec(10, 7, 0), Dec(14, 7, 40), {once}, 30, fresh);
  ASSERT_EQ(due.Ring.size(), 1u);
  EXPECT_EQ(due.Ring[0].LateMinutes, 10);
  EXPECT_TRUE(due.Missed.empty());
  const TDueAlarms old = DueAlarms(Dec(10, 7, 0), Dec(14, 9, 0), {once}, 30, fresh);
  EXPECT_TRUE(old.Ring.empty());
  EXPECT_TRUE(old.Missed.empty());  // 14 Dec was already taken
  TRungRecord other;
  EXPECT_EQ(DueAlarms(Dec(10, 7, 0), Dec(14, 9, 0), {once}, 30, other).Missed.size(), 1u);
}
