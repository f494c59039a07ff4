// The next moment the machine must be awake for: the next alarm occurrence as the schedule
// rings it (checked against DueAlarms itself, across both daylight-saving changes), and the
// wake moment a minute before the first of it and the other pending ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../support/utc_seconds.h"
#include "alarm_schedule.h"
#include "wake_schedule.h"

namespace {

class WakeSchedule : public testing::Test {
 protected:
  void SetUp() override { Zone("Europe/Berlin"); }
  void TearDown() override { Zone("UTC"); }
  static void Zone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  static int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return UtcSeconds(year, month, day, hour, minute, second);
  }
  // Berlin wall time on a December day (UTC+1); 14 December 2026 is a Monday.
  static int64_t Dec(int day, int hour, int minute, int second = 0) {
    return Utc(2026, 12, day, hour - 1, minute, second);
  }

  // The minutes at which DueAlarms, ticked every minute over [from, to), rings anything.
  static std::vector<int64_t> RingMinutes(int64_t from, int64_t to,
                                          const std::vector<TScheduledAlarm>& alarms) {
    std::vector<int64_t> rung;
    TRungRecord record;
    std::optional<int64_t> last;
    for (int64_t t = from / 60 * 60; t < to; t += 60) {
      if (!DueAlarms(last, t, alarms, 30, record).Ring.empty()) rung.push_back(t);
      last = t;
    }
    return rung;
  }
  // The first of them after now's minute (whose tick has run): what NextAlarmWall must
  // foresee.
  static std::optional<int64_t> FirstAfter(const std::vector<int64_t>& rung, int64_t now) {
    for (const int64_t t : rung)
      if (t > now / 60 * 60) return t;
    return std::nullopt;
  }
  // The schedule run from a day before now (so that its record holds what rang then) to
  // eight days after.
  static std::optional<int64_t> FirstRing(int64_t now, const std::vector<TScheduledAlarm>& alarms) {
    return FirstAfter(RingMinutes(now - 86400, now + 8 * 86400, alarms), now);
  }
};

const TScheduledAlarm kDaily{"Wake", "07:30", "1111111", true};

TEST_F(WakeSchedule, TheNextOccurrenceByDayTimeAndMask) {
  struct TCase {
    const char* What;
    int64_t Now;
    std::vector<TScheduledAlarm> Alarms;
    std::optional<int64_t> Next;
  };
  const TScheduledAlarm weekend{"Lie-in", "09:00", "1000001", true};
  const TScheduledAlarm off{"Off", "07:00", "1111111", false};
  const TCase cases[] = {
      {"later today", Dec(14, 6, 0), {kDaily}, Dec(14, 7, 30)},
      {"in its own minute: tomorrow", Dec(14, 7, 30, 20), {kDaily}, Dec(15, 7, 30)},
      {"just before its minute", Dec(14, 7, 29, 59), {kDaily}, Dec(14, 7, 30)},
      {"passed today", Dec(14, 8, 0), {kDaily}, Dec(15, 7, 30)},
      {"Monday: the weekend's", Dec(14, 10, 0), {weekend}, Dec(19, 9, 0)},
      {"Saturday after it: Sunday", Dec(19, 9, 1), {weekend}, Dec(20, 9, 0)},
      {"a weekday that passed: next week",
       Dec(14, 8, 0),
       {{"Mon", "07:30", "0100000", true}},
       Dec(21, 7, 30)},
      {"the earliest of several",
       Dec(14, 6, 0),
       {weekend, kDaily, {"Early", "06:45", "1111111", true}},
       Dec(14, 6, 45)},
      {"a disabled one counts for nothing", Dec(14, 6, 0), {off, kDaily}, Dec(14, 7, 30)},
      {"only disabled", Dec(14, 6, 0), {off}, std::nullopt},
      {"no day: once, at its next time",
       Dec(14, 6, 0),
       {{"Once", "07:30", "0000000", true}},
       Dec(14, 7, 30)},
      {"malformed times never ring",
       Dec(14, 6, 0),
       {{"Bad", "7:3x", "1111111", true},
        {"Late", "25:00", "1111111", true},
        {"Odd", "07:61", "1111111", true}},
       std::nullopt},
      {"no alarms", Dec(14, 6, 0), {}, std::nullopt},
      {"midnight", Dec(14, 23, 59, 30), {{"Midnight", "00:00", "1111111", true}}, Dec(15, 0, 0)},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(NextAlarmWall(c.Now, c.Alarms), c.Next) << c.What;
    EXPECT_EQ(FirstRing(c.Now, c.Alarms), c.Next) << c.What;
  }
}

TEST_F(WakeSchedule, AcrossTheClockChangesItIsTheMinuteTheScheduleRings) {
  struct TCase {
    const char* What;
    int64_t Now;
    TScheduledAlarm Alarm;
    int64_t Next;
  };
  // 29 March 2026: 02:00 CET becomes 03:00 CEST (01:00 UTC). 25 October 2026: 03:00 CEST
  // becomes 02:00 CET (01:00 UTC), and 02:00-02:59 comes twice.
  const TCase cases[] = {
      {"in the gap: the first minute after it",
       Utc(2026, 3, 28, 23, 0),
       {"Gap", "02:30", "1111111", true},
       Utc(2026, 3, 29, 1, 0)},
      {"right after the gap: same minute",
       Utc(2026, 3, 28, 23, 0),
       {"Three", "03:00", "1111111", true},
       Utc(2026, 3, 29, 1, 0)},
      {"before the gap",
       Utc(2026, 3, 28, 23, 0),
       {"One", "01:59", "1111111", true},
       Utc(2026, 3, 29, 0, 59)},
      {"the day after the gap, summer time",
       Utc(2026, 3, 29, 2, 0),
       {"Gap", "02:30", "1111111", true},
       Utc(2026, 3, 30, 0, 30)},
      {"the repeated hour: its first pass",
       Utc(2026, 10, 24, 23, 0),
       {"Twice", "02:30", "1111111", true},
       Utc(2026, 10, 25, 0, 30)},
      {"in the second pass it rang on the first: tomorrow",
       Utc(2026, 10, 25, 1, 10),
       {"Twice", "02:30", "1111111", true},
       Utc(2026, 10, 26, 1, 30)},
      {"between the passes, one still ahead in the first",
       Utc(2026, 10, 25, 0, 10),
       {"Twice", "02:30", "1111111", true},
       Utc(2026, 10, 25, 0, 30)},
      {"after the repeated hour, winter time",
       Utc(2026, 10, 24, 23, 0),
       {"Seven", "07:00", "1111111", true},
       Utc(2026, 10, 25, 6, 0)},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(NextAlarmWall(c.Now, {c.Alarm}), c.Next) << c.What;
    EXPECT_EQ(FirstRing(c.Now, {c.Alarm}), c.Next) << c.What;
  }
}

TEST_F(WakeSchedule, AgreesWithTheScheduleHourByHourAroundBothChangesInTwoZones) {
  // Every alarm minute of a few kinds, from every half hour of the days around each change:
  // what the wake request foresees is what the tick then rings.
  const std::vector<TScheduledAlarm> alarms = {{"a", "01:30", "1111111", true},
                                               {"b", "02:15", "0000001", true},
                                               {"c", "03:00", "1111111", true},
                                               {"d", "23:45", "1010101", true}};
  struct TZoneCase {
    const char* Zone;
    int64_t Spring, Autumn;  // a moment just before each change
  };
  const TZoneCase zones[] = {
      {"Europe/Berlin", Utc(2026, 3, 28, 12, 0), Utc(2026, 10, 24, 12, 0)},
      // 8 March 2026 02:00 EST -> 03:00 EDT; 1 November 2026 02:00 EDT -> 01:00 EST.
      {"America/New_York", Utc(2026, 3, 7, 12, 0), Utc(2026, 10, 31, 12, 0)},
  };
  for (const TZoneCase& z : zones) {
    Zone(z.Zone);
    for (const int64_t start : {z.Spring, z.Autumn}) {
      const int64_t end = start + 2 * 86400;
      std::vector<std::vector<int64_t>> rung;
      for (const TScheduledAlarm& alarm : alarms)
        rung.push_back(RingMinutes(start - 86400, end + 8 * 86400, {alarm}));
      const std::vector<int64_t> all = RingMinutes(start - 86400, end + 8 * 86400, alarms);
      for (int64_t now = start; now < end; now += 1800 + 7) {
        for (size_t i = 0; i < alarms.size(); ++i)
          ASSERT_EQ(NextAlarmWall(now, {alarms[i]}), FirstAfter(rung[i], now))
              << z.Zone << " " << alarms[i].Time << " from " << now;
        ASSERT_EQ(NextAlarmWall(now, alarms), FirstAfter(all, now)) << z.Zone << " " << now;
      }
    }
  }
}

TEST_F(WakeSchedule, TheWakeMomentIsAMinuteBeforeTheFirstPendingEnd) {
  struct TCase {
    const char* What;
    int64_t Now;
    std::vector<TScheduledAlarm> Alarms;
    std::vector<int64_t> Others;
    std::optional<int64_t> Wake;
  };
  const int64_t now = Dec(14, 7, 0);
  const TCase cases[] = {
      {"the alarm", now, {kDaily}, {}, Dec(14, 7, 29)},
      {"a snooze before it", now, {kDaily}, {now + 600}, now + 540},
      {"a countdown after it counts for nothing yet",
       now,
       {kDaily},
       {Dec(14, 8, 0)},
       Dec(14, 7, 29)},
      {"the earliest of several ends", now, {}, {now + 3000, now + 1200, now + 2000}, now + 1140},
      {"less than the lead away: the end itself", now, {}, {now + 40}, now + 40},
      {"the alarm within its last minute", Dec(14, 7, 29, 30), {kDaily}, {}, Dec(14, 7, 30)},
      {"an end that is now or past rings already", now, {kDaily}, {now, now - 5}, Dec(14, 7, 29)},
      {"nothing pending", now, {}, {}, std::nullopt},
      {"only ends that passed", now, {}, {now - 60}, std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(WakeMoment(c.Now, c.Alarms, c.Others), c.Wake) << c.What;
}

}  // namespace
