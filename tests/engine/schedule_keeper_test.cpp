// The schedule keeper on its own, handed the time of each tick: what it finds due, what it
// looks ahead at without taking, one snooze for everything that rang, and what it keeps across
// a restart.
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "../support/utc_seconds.h"
#include "schedule_keeper.h"

namespace {

const int64_t kMinute = UtcSeconds(2026, 12, 14, 7, 30);  // Monday, the tests' zone is UTC
const std::vector<TScheduledAlarm> kTwo = {{"Wake", "07:30", "1111111", true},
                                           {"Tea", "07:30", "1111111", true}};
std::vector<TScheduledAlarm> WithLate() {
  std::vector<TScheduledAlarm> alarms = kTwo;
  alarms.push_back({"Late", "07:31", "1111111", true});
  return alarms;
}

std::vector<std::string> Names(const std::vector<TRinging>& ring) {
  std::vector<std::string> names;
  for (const TRinging& r : ring)
    for (const TAlertMember& m : r.Members) names.push_back(m.Name);
  return names;
}

TEST(ScheduleKeeper, LooksAheadWithoutTakingAndFindsEachOccurrenceOnce) {
  TScheduleKeeper keeper("");
  keeper.Tick(kMinute - 5, 0, kTwo, 30);
  EXPECT_EQ(keeper.DueAt(kMinute, kTwo, 30), (std::vector<std::string>{"Wake", "Tea"}));
  EXPECT_EQ(keeper.DueAt(kMinute, kTwo, 30), (std::vector<std::string>{"Wake", "Tea"}));
  const TScheduleKeeper::TDue due = keeper.Tick(kMinute, 5000, kTwo, 30);
  EXPECT_EQ(Names(due.Ring), (std::vector<std::string>{"Wake", "Tea"}));
  EXPECT_EQ(due.Came.size(), 2u);
  ASSERT_EQ(due.Ring.size(), 2u);
  EXPECT_EQ(due.Ring[0].DueWall, kMinute);
  EXPECT_TRUE(keeper.StateChanged());
  EXPECT_TRUE(keeper.Tick(kMinute + 30, 35000, kTwo, 30).Ring.empty());
  EXPECT_TRUE(keeper.DueAt(kMinute, kTwo, 30).empty());
}

TEST(ScheduleKeeper, WhatRangComesBackAsOneSnoozeOfAllItsMembers) {
  TScheduleKeeper keeper("");
  keeper.Tick(kMinute - 5, 0, kTwo, 30);
  std::vector<TRinging> rang = keeper.Tick(kMinute, 5000, kTwo, 30).Ring;
  TRinging timer;
  timer.Kind = TRinging::Timer;
  timer.Members = {{"Timer 1", "07:30", "", false}};
  rang.push_back(timer);
  rang.push_back(rang.front());  // the same member twice counts once
  keeper.Snooze(rang, 10, kMinute + 10, 15000);
  EXPECT_EQ(keeper.PendingSnoozes(), 1u);
  EXPECT_EQ(keeper.SnoozedUntil(), std::vector<std::string>{"07:40"});
  EXPECT_EQ(keeper.SnoozeDueWithin(15000 + 10 * 60000 - 3000, 5000), "Wake, Tea, Timer 1");
  const TScheduleKeeper::TDue back = keeper.Tick(kMinute + 610, 15000 + 10 * 60000, kTwo, 30);
  ASSERT_EQ(back.Ring.size(), 1u);
  EXPECT_EQ(back.Ring[0].Kind, TRinging::Snooze);
  EXPECT_EQ(Names(back.Ring), (std::vector<std::string>{"Wake", "Tea", "Timer 1"}));
  EXPECT_TRUE(back.SnoozesChanged);
  EXPECT_EQ(keeper.PendingSnoozes(), 0u);
}

TEST(ScheduleKeeper, KeepsTheWalkTheSnoozesWhatRangUnansweredAndTheNoticeAcrossARestart) {
  const TTempFolder folder("keeper");
  const std::string file = folder / "state";
  const std::vector<TScheduledAlarm> alarms = WithLate();
  {
    TScheduleKeeper keeper(file);
    keeper.Load(kMinute - 5, 0);
    keeper.Tick(kMinute - 5, 0, alarms, 30);
    std::vector<TRinging> rang = keeper.Tick(kMinute, 5000, alarms, 30).Ring;
    keeper.Snooze({rang[0]}, 10, kMinute + 5, 10000);
    keeper.SetNotice("bus :1.9 3 0");
    keeper.Save(kMinute + 5, 10000, true, {rang[1]});  // Tea rings, unanswered
  }
  TScheduleKeeper again(file);
  again.Load(kMinute + 65, 1000);  // another boot: the monotonic clock began anew
  EXPECT_EQ(again.Notice(), "bus :1.9 3 0");
  EXPECT_EQ(again.PendingSnoozes(), 1u);
  EXPECT_EQ(again.SnoozedUntil(), std::vector<std::string>{"07:40"});
  const TScheduleKeeper::TDue due = again.Tick(kMinute + 65, 1000, alarms, 30);
  // Tea again, a minute late; Late at 07:31 on time; Wake, which was snoozed, not again.
  EXPECT_EQ(Names(due.Ring), (std::vector<std::string>{"Late", "Tea"}));
  ASSERT_EQ(due.Ring.size(), 2u);
  EXPECT_EQ(due.Ring[1].LateMinutes, 1);
  EXPECT_TRUE(due.MissedReport.empty());
}

TEST(ScheduleKeeper, EditsReachTheSnoozes) {
  TScheduleKeeper keeper("");
  keeper.Tick(kMinute - 5, 0, kTwo, 30);
  keeper.Snooze(keeper.Tick(kMinute, 5000, kTwo, 30).Ring, 10, kMinute, 5000);
  std::vector<TScheduledAlarm> edited = kTwo;
  edited[0].Time = "08:00";  // Wake moved: its snooze goes on under what it is now
  EXPECT_TRUE(keeper.AlarmsEdited(kTwo, edited));
  std::vector<TScheduledAlarm> fewer = {edited[0]};  // Tea deleted
  EXPECT_TRUE(keeper.AlarmsEdited(edited, fewer));
  EXPECT_FALSE(keeper.AlarmsEdited(fewer, fewer));
  const TScheduleKeeper::TDue back = keeper.Tick(kMinute + 600, 5000 + 600000, fewer, 30);
  ASSERT_EQ(back.Ring.size(), 1u);
  EXPECT_EQ(back.Ring[0].Members, (std::vector<TAlertMember>{{"Wake", "08:00", "1111111", true}}));
  keeper.Snooze(back.Ring, 10, kMinute + 600, 5000 + 600000);
  EXPECT_TRUE(keeper.AlarmsEdited(fewer, {}));
  EXPECT_EQ(keeper.PendingSnoozes(), 0u);
}

TEST(ScheduleKeeper, ASkippedOccurrenceNeitherRingsNorCountsAsMissedAndTheWeekAfterRings) {
  const TTempFolder folder("keeper");
  const std::string file = folder / "state";
  const std::vector<TScheduledAlarm> mondays = {{"Wake", "07:30", "0100000", true}};
  const int64_t kWeek = 7 * 86400;
  {
    TScheduleKeeper keeper(file);
    keeper.Load(kMinute - 3600, 0);
    keeper.Tick(kMinute - 3600, 0, mondays, 30);
    const std::optional<TSkippedOccurrence> skip = keeper.Skip(kMinute - 3600, mondays[0]);
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->Minute, kMinute / 60);
    EXPECT_FALSE(keeper.Skip(kMinute - 3600, mondays[0])) << "one skip an alarm";
    EXPECT_EQ(keeper.SkippedMinute(mondays[0]), kMinute / 60);
    EXPECT_TRUE(keeper.DueAt(kMinute, mondays, 30).empty());
    keeper.Save(kMinute - 3600, 0, true, {});
  }
  // Kept across a restart; the program was off at the skipped minute: nothing late, nothing
  // missed, and the skip is used up.
  TScheduleKeeper again(file);
  again.Load(kMinute + 600, 0);
  EXPECT_EQ(again.SkippedMinute(mondays[0]), kMinute / 60);
  const TScheduleKeeper::TDue due = again.Tick(kMinute + 600, 0, mondays, 30);
  EXPECT_TRUE(due.Ring.empty());
  EXPECT_TRUE(due.MissedReport.empty());
  EXPECT_FALSE(again.SkippedMinute(mondays[0]));
  // Tuesday nothing (a Monday alarm), the Monday after it rings.
  EXPECT_TRUE(again.Tick(kMinute + 86400, 60000, mondays, 30).Ring.empty());
  EXPECT_EQ(Names(again.Tick(kMinute + kWeek, 120000, mondays, 30).Ring),
            std::vector<std::string>{"Wake"});
}

TEST(ScheduleKeeper, ASkipIsTakenBackOrDroppedByAnEditAndOnceAlarmsCannotSkip) {
  TScheduleKeeper keeper("");
  keeper.Tick(kMinute - 60, 0, kTwo, 30);
  ASSERT_TRUE(keeper.Skip(kMinute - 60, kTwo[0]));
  EXPECT_TRUE(keeper.Unskip(kTwo[0]));
  EXPECT_FALSE(keeper.Unskip(kTwo[0]));
  EXPECT_EQ(keeper.DueAt(kMinute, kTwo, 30), (std::vector<std::string>{"Wake", "Tea"}));
  struct TCase {
    const char* What;
    TScheduledAlarm After;
  };
  const TCase edits[] = {{"moved", {"Wake", "07:45", "1111111", true}},
                         {"switched off", {"Wake", "07:30", "1111111", false}}};
  for (const TCase& c : edits) {
    ASSERT_TRUE(keeper.Skip(kMinute - 60, kTwo[0])) << c.What;
    keeper.AlarmsEdited(kTwo, {c.After, kTwo[1]});
    EXPECT_FALSE(keeper.SkippedMinute(kTwo[0])) << c.What;
    EXPECT_FALSE(keeper.SkippedMinute(c.After)) << c.What;
  }
  EXPECT_FALSE(keeper.Skip(kMinute - 60, {"Nap", "07:30", "0000000", true}));
  EXPECT_FALSE(keeper.Skip(kMinute - 60, {"Off", "07:30", "1111111", false}));
}

TEST(ScheduleKeeper, APendingSnoozeIsListedAndDismissedByName) {
  TScheduleKeeper keeper("");
  keeper.Tick(kMinute - 5, 0, kTwo, 30);
  keeper.Snooze(keeper.Tick(kMinute, 5000, kTwo, 30).Ring, 10, kMinute, 5000);
  ASSERT_EQ(keeper.SnoozesAhead().size(), 1u);
  EXPECT_EQ(keeper.SnoozesAhead()[0].Name, "Wake, Tea");
  EXPECT_EQ(keeper.SnoozesAhead()[0].Wall, kMinute + 600);
  EXPECT_FALSE(keeper.Dismiss("Nobody"));
  EXPECT_TRUE(keeper.Dismiss("Wake"));
  EXPECT_EQ(keeper.SnoozesAhead()[0].Name, "Tea");
  EXPECT_TRUE(keeper.Dismiss("Tea"));
  EXPECT_EQ(keeper.PendingSnoozes(), 0u);
  EXPECT_TRUE(keeper.Tick(kMinute + 600, 5000 + 600000, kTwo, 30).Ring.empty());
  EXPECT_FALSE(keeper.DismissEarliest());
}

TEST(ScheduleKeeper, KeepsTheRunningCountdownsForTheNextStart) {
  const TTempFolder folder("keeper");
  const std::string file = folder / "state";
  {
    TScheduleKeeper keeper(file);
    keeper.Load(kMinute, 0);
    keeper.KeepCountdowns({{2, kMinute + 720}});
    EXPECT_TRUE(keeper.StateChanged());
    keeper.Save(kMinute, 0, true, {});
  }
  TScheduleKeeper again(file);
  again.Load(kMinute + 60, 0);
  EXPECT_EQ(again.TakeLastCountdowns(), (std::vector<TKeptCountdown>{{2, kMinute + 720}}));
  EXPECT_TRUE(again.TakeLastCountdowns().empty());
}

}  // namespace
