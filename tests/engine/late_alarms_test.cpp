// Alarms across sleeps and clock steps, and snooze. Wall and monotonic time move together
// while awake; a suspend moves both, a clock step moves the wall only.
#include <QSignalSpy>

#include <set>

#include "engine_fixture.h"
#include "utc_seconds.h"

namespace {

class LateAlarms : public EngineTest {
 protected:
  void Start(const std::vector<TTestAlarm>& alarms, const std::string& options = "") {
    Create(kRingCardOnly + options + AlarmsText(alarms));
  }
  // Monday 14 December 2026, UTC (the zone of the engine tests).
  static int64_t Mon(int hour, int minute, int second = 0) {
    return UtcSeconds(2026, 12, 14, hour, minute, second);
  }
};

TEST_F(LateAlarms, AJumpOverTheMinuteRingsLateWithinTheLimitAndOtherwiseIsMissed) {
  struct TCase {
    int SleepMinutes;
    const char* Options;
    int Alerts;
    const char* Alert;   // the notification's body, or "" for none
    const char* Missed;  // the missed notification's summary, or "" for none
  };
  const TCase cases[] = {
      {10, "", 1, "07:30 \u2014 10 minutes late", ""},
      {30, "", 1, "07:30 \u2014 30 minutes late", ""},
      {45, "", 0, "", "Missed: Wake (07:30)"},
      {45, "[Options]\r\nLateLimit=60\r\n", 1, "07:30 \u2014 45 minutes late", ""},
      {1, "[Options]\r\nLateLimit=0\r\n", 0, "", "Missed: Wake (07:30)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SleepMinutes << " " << c.Options);
    Sound.Clear();
    Notifier.Log.clear();
    Clock.SetWall(Mon(7, 29, 55));
    Start({{"Wake", "07:30"}}, c.Options);
    Tick();
    Suspend(c.SleepMinutes * 60 + 10);  // wakes at hh:mm:05
    Tick();
    Awake(90);
    EXPECT_EQ(Alerts(), c.Alerts);
    const auto alerts = Notifier.Of("alert");
    ASSERT_EQ(alerts.size(), std::string(c.Alert).empty() ? 0u : 1u);
    if (!alerts.empty()) {
      EXPECT_EQ(alerts[0].Summary, "Wake");
      EXPECT_EQ(alerts[0].Body, c.Alert);
    }
    const auto missed = Notifier.Of("missed");
    ASSERT_EQ(missed.size(), std::string(c.Missed).empty() ? 0u : 1u);
    if (!missed.empty()) {
      EXPECT_EQ(missed[0].Summary, c.Missed);
    }
  }
}

TEST_F(LateAlarms, AClockStepForwardCatchesUpAndOneBackDoesNotRingAgain) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 29, 55));
  TickWall(Mon(7, 40, 0));  // stepped forward: the wall moved, the monotonic clock did not
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Notifier.Of("alert").back().Body, "07:30 \u2014 10 minutes late");
  Ringer().StopAlert();
  TickWall(Mon(7, 20, 0));  // set back over its minute
  for (int s = 0; s < 15 * 60; s += 20) TickWall(Mon(7, 20, 0) + s);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_FALSE(Ringer().Alerting());
}

TEST_F(LateAlarms, SeveralAlarmsInOneJumpMakeOneAlertAndMissedOnesOneNotification) {
  Start({{"Early", "06:50"},
         {"Dawn", "06:55"},
         {"Wake", "07:30"},
         {"Tea", "07:35"},
         {"Later", "07:50"}});
  TickWall(Mon(6, 45, 0));
  Suspend(56 * 60);  // wakes at 07:41
  Tick();
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "Wake, Tea");
  EXPECT_EQ(Notifier.Of("alert")[0].Body,
            "07:30 \u2014 11 minutes late, 07:35 \u2014 6 minutes late");
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  // One report names every missed alarm, the newest first.
  EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Dawn (06:55), Early (06:50)");
  Ringer().StopAlert();
  TickWall(Mon(7, 50, 0));
  EXPECT_EQ(Alerts(), 2);
  EXPECT_EQ(Notifier.Of("alert").back().Body, "07:50");
}

TEST_F(LateAlarms, WhatIsOlderThanTheWeekWalkedIsCountedOnlyForTimeThatReallyPassed) {
  // From Monday 14 December 07:29:55 to Wednesday 23 December 07:00: the week walked holds the
  // 16th to the 22nd; before it lie the 14th and the 15th.
  const int64_t later = UtcSeconds(2026, 12, 23, 7, 0, 0);
  const std::string week =
      "Missed: Wake (Tue 07:30), Wake (Mon 07:30), Wake (Sun 07:30), Wake (Sat 07:30), "
      "Wake (Fri 07:30), Wake (Thu 07:30), Wake (Wed 07:30)";
  struct TCase {
    bool Asleep;  // or the wall clock stepped, the monotonic clock still
    std::string Missed;
  };
  const TCase cases[] = {{true, week + ", and 2 more before Wed 16 Dec"}, {false, week}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Asleep);
    Notifier.Log.clear();
    Start({{"Wake", "07:30"}});
    TickWall(Mon(7, 29, 55));
    if (c.Asleep) {
      Suspend(later - Mon(7, 29, 55));
      Tick();
    } else {
      TickWall(later);
    }
    ASSERT_EQ(Notifier.Of("missed").size(), 1u);
    EXPECT_EQ(Notifier.Of("missed")[0].Summary, c.Missed);
  }
}

TEST_F(LateAlarms, TheDeviceIsReadiedOnTheSnoozesStreamInItsLastSeconds) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 29, 59));
  Awake(1);
  ASSERT_TRUE(Engine->Snooze());
  const int before = Sound.Prepares;
  Awake(10 * 60 - 7);
  EXPECT_EQ(Sound.Prepares, before);  // not while the snooze is minutes away
  Awake(5);
  EXPECT_GE(Sound.Prepares, before + 4);
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Alarm: Wake", TStreamRole::Alarm, true, {}}));
  EXPECT_EQ(Alerts(), 1);
  Awake(2);
  EXPECT_EQ(Alerts(), 2);
}

TEST_F(LateAlarms, SnoozeSilencesRingsAgainAndCanBeSnoozedAgain) {
  Start({{"Wake", "07:30"}});
  QSignalSpy tray(&Ringer(), &TAlert::TrayChanged);
  EXPECT_FALSE(Engine->Snooze());  // nothing rings
  EXPECT_EQ(SnoozedUntil(), "");
  TickWall(Mon(7, 29, 59));
  Awake(1);
  ASSERT_TRUE(Ringer().Alerting());
  ASSERT_TRUE(Engine->Snooze());
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(HotKeys.Registered.empty());
  // The alert's notification closes; the snooze's notice follows.
  ASSERT_GE(Notifier.Log.size(), 2u);
  EXPECT_EQ(Notifier.Log[Notifier.Log.size() - 2].Kind, "close");
  EXPECT_EQ(Notifier.Log.back().Kind, "snoozed");
  EXPECT_EQ(SnoozedUntil(), "07:40");
  EXPECT_EQ(Ringer().ToolTip(),
            "Quorvane  Dawnrook\nNext: Wake (snoozed), Mon 07:40, in 10 min\nSnoozed until 07:40");
  EXPECT_GE(tray.count(), 1);

  Awake(10 * 60 - 1);
  EXPECT_EQ(Alerts(), 1);
  Awake(1);
  EXPECT_EQ(Alerts(), 2);
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(SnoozedUntil(), "");
  EXPECT_EQ(ToolTipBesideNext(), "Quorvane  Dawnrook");
  ASSERT_EQ(Notifier.Of("alert").size(), 2u);
  EXPECT_EQ(Notifier.Of("alert")[1].Summary, "Wake");
  EXPECT_EQ(Notifier.Of("alert")[1].Body, "07:30");

  // The snooze length is read when snoozing; the notification's Snooze snoozes the second
  // ring too, its Stop ends the third for good.
  Store->Set(&TSettings::SnoozeMinutes, 1);
  Notifier.OnAction("snooze");
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(SnoozedUntil(), "07:41");
  Awake(60);
  EXPECT_EQ(Alerts(), 3);
  Notifier.OnAction("stop");
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(SnoozedUntil(), "");
  Awake(3 * 60);
  EXPECT_EQ(Alerts(), 3);
}

TEST_F(LateAlarms, ASilenceDuringTheSnoozedRingStopsItForGood) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 30, 0));
  ASSERT_TRUE(Engine->Snooze());
  Awake(10 * 60);
  ASSERT_EQ(Alerts(), 2);
  EXPECT_TRUE(Ringer().Silence());
  EXPECT_FALSE(Ringer().Alerting());
  Awake(30 * 60);
  EXPECT_EQ(Alerts(), 2);
}

TEST_F(LateAlarms, ASnoozeCountsTimeAsleepNotTheWallClock) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 30, 0));
  ASSERT_TRUE(Engine->Snooze());
  // The wall clock set forward an hour does not bring the snoozed ring ...
  TickWall(Mon(8, 30, 0));
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(SnoozedUntil(), "07:40");
  // ... ten minutes of monotonic time do, on time.
  Awake(10 * 60);
  EXPECT_EQ(Alerts(), 2);
  EXPECT_EQ(Notifier.Of("alert").back().Body, "07:30");
}

TEST_F(LateAlarms, ASnoozeAcrossASuspendFollowsTheLateLimit) {
  struct TCase {
    int SleepMinutes;
    int Alerts;
    const char* Body;    // of the late ring
    const char* Missed;  // or the missed notification's summary
  };
  const TCase cases[] = {{25, 2, "07:30 \u2014 15 minutes late", ""},
                         {45, 1, "", "Missed: Wake, snoozed (07:40)"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SleepMinutes);
    Sound.Clear();
    Notifier.Log.clear();
    Start({{"Wake", "07:30"}});
    TickWall(Mon(7, 30, 0));
    ASSERT_TRUE(Engine->Snooze());
    Suspend(c.SleepMinutes * 60);
    Tick();
    EXPECT_EQ(Alerts(), c.Alerts);
    if (*c.Body) {
      EXPECT_EQ(Notifier.Of("alert").back().Body, c.Body);
    }
    if (*c.Missed) {
      ASSERT_EQ(Notifier.Of("missed").size(), 1u);
      EXPECT_EQ(Notifier.Of("missed")[0].Summary, c.Missed);
    }
    EXPECT_EQ(SnoozedUntil(), "");
    // A missed snooze is said in the tooltip too, until the next alert.
    EXPECT_EQ(ToolTipBesideNext(),
              std::string("Quorvane  Dawnrook") + (*c.Missed ? "\n" + std::string(c.Missed) : ""));
  }
}

TEST_F(LateAlarms, TheHotKeyDuringARingStopsItAndTheNotificationCloses) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 30, 0));
  ASSERT_EQ(Notifier.Log.size(), 1u);
  EXPECT_EQ(Notifier.Log[0].Kind, "alert");
  ASSERT_EQ(HotKeys.Registered.size(), 1u);
  HotKeys.OnHotKey(HotKeys.Registered.begin()->first);
  EXPECT_FALSE(Ringer().Alerting());
  ASSERT_EQ(Notifier.Log.size(), 2u);
  EXPECT_EQ(Notifier.Log[1].Kind, "close");
}

TEST_F(LateAlarms, NotifyOffShowsNeitherTheRingNorTheMissed) {
  Start({{"Wake", "07:30"}, {"Tea", "06:00"}}, "[Options]\r\nNotify=0\r\n");
  TickWall(Mon(5, 59, 0));
  TickWall(Mon(7, 30, 0));
  EXPECT_EQ(Alerts(), 1);
  EXPECT_TRUE(Notifier.Of("alert").empty());
  EXPECT_TRUE(Notifier.Of("missed").empty());
}

// A zone with daylight saving: 2026-03-29 01:00 UTC 02:00 CET becomes 03:00 CEST;
// 2026-10-25 01:00 UTC 03:00 CEST becomes 02:00 CET again.
class DaylightSaving : public ZoneTest {
 protected:
  DaylightSaving() : ZoneTest("Europe/Berlin") {}
  void SetUp() override {
    if (!ZoneKnown()) GTEST_SKIP() << "no time-zone data for Europe/Berlin";
    Create(kRingCardOnly +
           AlarmsText(
               {{"a", "01:59"}, {"b", "02:00"}, {"c", "02:30"}, {"d", "02:59"}, {"e", "03:00"}}));
  }
  // Ticks once a second over [from, to) and gives the face's time at each alert start, with
  // the number of alarms that started it; the face's times go into Faces.
  std::vector<std::string> AlertsBetween(int64_t from, int64_t to) {
    std::vector<std::string> alerts;
    Clock.SetWall(from - 1);
    for (int64_t t = from; t < to; ++t) {
      Clock.Pass(1);
      const int before = Alerts();
      Tick();
      if (Alerts() > before) {
        alerts.push_back(Shown().TimeText + " x" + std::to_string(Alerts() - before));
        Ringer().StopAlert();
      }
      Faces.insert(Shown().TimeText);
    }
    return alerts;
  }
  std::set<std::string> Faces;
};

TEST_F(DaylightSaving, SpringForwardRingsTheGapsAlarmsAtThreeOClock) {
  const int64_t change = UtcSeconds(2026, 3, 29, 1, 0);
  // The tick goes from 01:59 to 03:00; the alarms of 02:00 … 02:59 ring with the one of
  // 03:00, on time, in one alert that names them all.
  EXPECT_EQ(AlertsBetween(change - 2 * 60, change + 2 * 60),
            (std::vector<std::string>{"01:59 x1", "03:00 x1"}));
  EXPECT_EQ(Faces, (std::set<std::string>{"01:58", "01:59", "03:00", "03:01"}));
  // The alert names them all with their times.
  EXPECT_EQ(Notifier.Of("alert").back().Summary, "b, c, d, e");
  EXPECT_EQ(Notifier.Of("alert").back().Body, "02:00, 02:30, 02:59, 03:00");
  EXPECT_TRUE(Notifier.Of("missed").empty());
}

TEST_F(DaylightSaving, FallBackRingsTheRepeatedHourOnce) {
  const int64_t change = UtcSeconds(2026, 10, 25, 1, 0);
  EXPECT_EQ(AlertsBetween(change - 62 * 60, change + 61 * 60),
            (std::vector<std::string>{"01:59 x1", "02:00 x1", "02:30 x1", "02:59 x1", "03:00 x1"}));
  EXPECT_TRUE(Notifier.Of("missed").empty());
}

TEST_F(DaylightSaving, ASleepOverTheSpringGapRingsItsAlarmLateByRealMinutes) {
  // Asleep from 01:50 CET to 03:10 CEST: twenty real minutes.
  const int64_t change = UtcSeconds(2026, 3, 29, 1, 0);
  Clock.SetWall(change - 10 * 60);
  Tick();
  Suspend(20 * 60);
  Tick();
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Shown().TimeText, "03:10");
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "a, b, c, d, e");
  EXPECT_EQ(Notifier.Of("alert")[0].Body,
            "01:59 \u2014 11 minutes late, 02:00, 02:30, 02:59, 03:00 \u2014 10 minutes late");
}

}  // namespace
