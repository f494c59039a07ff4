// What outlives the process: restarts in and after an alarm's minute, snoozes kept across a
// quit, several snoozes, one alert for a crowded minute, a countdown's own notification, and
// an alarm without a day. Each run is an engine of its own on the same state file.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine_rig.h"

namespace {

class EngineState : public testing::Test, protected TEngineRig {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    Clock.Set(2026, 12, 14, 7, 29, 50);  // a Monday
    StateFile = Path("state");
  }
  void TearDown() override {
    Drop();
    setenv("TZ", "UTC", 1);
    tzset();
  }

  void WriteConfig(const std::string& alarms) {
    TEngineRig::WriteConfig(
        "[Alarm]\r\nUseSoundCard=0\r\nUsePCSpeaker=0\r\n[Signal]\r\nInterval=0\r\n" + alarms);
  }
  // A program run: the settings loaded, the engine started on the kept state.
  void StartRun() {
    Build();
    Engine->Start();
    Engine->ClkTimerTimer();
  }
  // Time passes while the program runs, a tick a second.
  void Run(int seconds) {
    for (int k = 0; k < seconds; ++k) {
      Clock.Pass(1);
      Engine->ClkTimerTimer();
    }
  }
  std::vector<std::string> Alerts() const {
    std::vector<std::string> names;
    for (const auto& n : Notifier.Of("alert")) names.push_back(n.Summary);
    return names;
  }
  TAlert& Ringer() { return Engine->Alert(); }
  size_t PendingSnoozes() { return Engine->Schedule().PendingSnoozes(); }
  TCountdowns& Timers() { return Engine->Countdowns(); }
};

const char kWake[] =
    "[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=1111111\r\n0Enabled=1\r\n";

TEST_F(EngineState, ASilencedAlarmDoesNotRingAgainAfterARestartInItsMinute) {
  WriteConfig(kWake);
  StartRun();
  Run(12);  // 07:30:02
  ASSERT_EQ(Alerts(), std::vector<std::string>{"Wake"});
  EXPECT_TRUE(Ringer().Silence());
  Drop();  // quit at 07:30:02
  Clock.Pass(4);
  StartRun();
  Run(5);
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(EngineState, WhatRangWhenTheProgramWasKilledRingsAgainButQuitAnswersIt) {
  WriteConfig(kWake);
  StartRun();
  Run(12);
  ASSERT_TRUE(Ringer().Alerting());
  Drop();  // killed (a signal, a crash) while it rings
  Clock.Pass(60);
  StartRun();
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"Wake", "Wake"}));
  // Quit on purpose while it rings: it counts as answered.
  EXPECT_TRUE(Engine->RunCommand(TCommand::Quit));
  Drop();
  Clock.Pass(60);
  StartRun();
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Alerts().size(), 2u);
}

TEST_F(EngineState, MinutesMissedWhileNotRunningAreWalkedAtTheNextStart) {
  WriteConfig(
      "[Options]\r\nLateLimit=30\r\n[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:30\r\n"
      "0DOF=1111111\r\n0Enabled=1\r\n1Caption=Tea\r\n1Time=08:00\r\n1DOF=1111111\r\n1Enabled="
      "1\r\n");
  StartRun();  // alive at 07:29
  Drop();
  Clock.Set(2026, 12, 14, 8, 5, 0);  // started again at 08:05
  StartRun();
  ASSERT_EQ(Alerts(), std::vector<std::string>{"Tea"});  // 5 minutes late
  EXPECT_NE(Notifier.Of("alert")[0].Body.find("5 minutes late"), std::string::npos);
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);  // 35 minutes: past the limit
  EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Wake (07:30)");
  EXPECT_NE(Ringer().ToolTip().find("Missed: Wake (07:30)"), std::string::npos);
}

TEST_F(EngineState, ASnoozeOutlivesTheProgramAndEachSnoozeRingsUnderItsOwnName) {
  WriteConfig(
      "[Options]\r\nSnoozeMinutes=10\r\n[Alarms]\r\nCount=2\r\n0Caption=Alpha\r\n0Time=07:30\r\n"
      "0DOF=1111111\r\n0Enabled=1\r\n1Caption=Beta\r\n1Time=07:31\r\n1DOF=1111111\r\n"
      "1Enabled=1\r\n");
  StartRun();
  Run(15);  // Alpha at 07:30
  ASSERT_TRUE(Engine->Snooze());
  Run(60);  // Beta at 07:31
  ASSERT_TRUE(Engine->Snooze());
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 2u);
  EXPECT_NE(Ringer().ToolTip().find("Snoozed until 07:40\nSnoozed until 07:41"), std::string::npos);
  Drop();  // --quit: nothing asked, the snoozes kept
  Clock.Pass(120);
  StartRun();  // 07:33
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 2u);
  Run(7 * 60 + 10);  // past 07:40
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"Alpha", "Beta", "Alpha"}));
  Ringer().Silence();
  Run(60);
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"Alpha", "Beta", "Alpha", "Beta"}));
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
}

TEST_F(EngineState, ASnoozeTooLateAfterARestartIsReported) {
  WriteConfig("[Options]\r\nLateLimit=5\r\nSnoozeMinutes=10\r\n" + std::string(kWake));
  StartRun();
  Run(15);
  ASSERT_TRUE(Engine->Snooze());  // due 07:40
  Drop();
  Clock.Set(2026, 12, 14, 9, 0, 0);
  StartRun();
  EXPECT_EQ(Alerts().size(), 1u);
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Wake, snoozed (07:40)");
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
}

TEST_F(EngineState, AlarmsOfOneMinuteMakeOneAlertAndACountdownKeepsItsOwnNotification) {
  WriteConfig(
      "[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=1111111\r\n0Enabled=1\r\n"
      "1Caption=Pills\r\n1Time=07:30\r\n1DOF=1111111\r\n1Enabled=1\r\n");
  StartRun();
  Run(12);
  ASSERT_EQ(Alerts(), std::vector<std::string>{"Wake, Pills"});
  // Snoozed, the pair rings again under both names.
  ASSERT_TRUE(Engine->Snooze());
  Run(10 * 60 + 5);
  ASSERT_EQ(Alerts(), (std::vector<std::string>{"Wake, Pills", "Wake, Pills"}));
  // A countdown that runs out while they ring has a notification of its own.
  Timers().StepCountdownField(3);
  Timers().StartCountdown(1);
  Clock.Pass(2);
  Timers().ActiveTimerTimer();
  ASSERT_EQ(Notifier.Of("timer").size(), 1u);
  EXPECT_EQ(Notifier.Of("timer")[0].Summary, "Timer 1");
  EXPECT_EQ(Alerts().size(), 2u);
  EXPECT_EQ(Notifier.Log.back().Kind, "timer");  // nothing closed the alarm's
}

TEST_F(EngineState, AnAlarmWithoutADayRingsOnceAndSwitchesItselfOff) {
  WriteConfig(
      "[Alarms]\r\nCount=1\r\n0Caption=Once\r\n0Time=07:30\r\n0DOF=0000000\r\n0Enabled=1\r\n");
  StartRun();
  Run(15);
  ASSERT_EQ(Alerts(), std::vector<std::string>{"Once"});
  EXPECT_FALSE(Store->Settings().Alarms.at(0).Enabled);
  EXPECT_EQ(Store->Settings().Alarms.at(0).DaysText, "once");
  EXPECT_NE(ReadConfig().find("0Enabled=0"), std::string::npos);
  Ringer().Silence();
  Clock.Pass(24 * 3600);
  Run(60);
  EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(EngineState, ADamagedStateFileIsReplacedAndNeverStopsTheStart) {
  std::ofstream(Path("state"), std::ios::binary) << "garbage\n";
  WriteConfig(kWake);
  StartRun();
  Run(12);
  EXPECT_EQ(Alerts(), std::vector<std::string>{"Wake"});
  std::ifstream in(Path("state"));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "dawnrook-state 2");
}

TEST_F(EngineState, NumbersNoClockGivesMakeTheStateDamagedAndReportNothing) {
  const char* const states[] = {
      "dawnrook-state 1\nsnooze 9223372036854775807 07:30 Wake\n",
      "dawnrook-state 1\nalive -9223372036854775808\n",
      "dawnrook-state 2\nsnooze -9223372036854775808\nmember 07:30 1111111 Wake\n",
      "dawnrook-state 2\nalive 1797000000\nwalked 0 29949990 9223372036854775807 0\n",
  };
  for (const char* state : states) {
    SCOPED_TRACE(state);
    std::ofstream(Path("state"), std::ios::binary) << state;
    WriteConfig(kWake);
    Notifier.Log.clear();
    Clock.Set(2026, 12, 14, 7, 29, 50);
    StartRun();
    Run(2);
    EXPECT_TRUE(Notifier.Of("missed").empty()) << Notifier.Of("missed")[0].Summary;
    EXPECT_TRUE(Alerts().empty());
    Run(10);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Wake"});
    Drop();
  }
}

TEST_F(EngineState, NothingIsWrittenWhileNothingCanRing) {
  WriteConfig(
      "[Alarms]\r\nCount=1\r\n0Caption=Off\r\n0Time=07:30\r\n0DOF=1111111\r\n0Enabled=0\r\n");
  StartRun();
  Run(90);
  Drop();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("state"))));
}

TEST_F(EngineState, AKillWhileAJoinedAlertRingsLeavesAllOfItForTheNextStart) {
  WriteConfig(
      "[Alarms]\r\nCount=3\r\n0Caption=Charlie\r\n0Time=07:30\r\n0DOF=1111111\r\n"
      "0Enabled=1\r\n1Caption=Alpha\r\n1Time=07:31\r\n1DOF=1111111\r\n1Enabled=1\r\n"
      "2Caption=Bravo\r\n2Time=07:31\r\n2DOF=1111111\r\n2Enabled=1\r\n");
  StartRun();
  Run(75);  // Charlie at 07:30, nobody answers; Alpha and Bravo join at 07:31
  ASSERT_EQ(Alerts().back(), "Charlie, Alpha, Bravo");
  // Killed: no destructor runs; what was last written is what the next start finds.
  const std::string kept = [this] {
    std::ifstream in(Path("state"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  Drop();
  std::ofstream(Path("state"), std::ios::binary) << kept;
  Clock.Pass(60);
  StartRun();
  ASSERT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Alerts().back(), "Charlie, Alpha, Bravo");
  EXPECT_EQ(Notifier.Of("alert").back().Body,
            "07:30 \u2014 2 minutes late, 07:31 \u2014 1 minute late");
  // Stop answers all of it, for good.
  EXPECT_TRUE(Ringer().Silence());
  Run(5);
  Drop();
  Clock.Pass(60);
  StartRun();
  EXPECT_FALSE(Ringer().Alerting());
}

TEST_F(EngineState, TenThousandAlarmsAWeekOffKeepASmallFileThatSurvivesARestartWithItsSnooze) {
  std::string alarms = "[Alarms]\r\nCount=10000\r\n";
  for (int i = 0; i < 10000; ++i) {
    const std::string k = std::to_string(i);
    alarms += k + "Caption=A" + k + "\r\n" + k + "Time=" + (i == 0 ? "07:30" : "06:00") + "\r\n" +
              k + "DOF=1111111\r\n" + k + "Enabled=1\r\n";
  }
  WriteConfig(alarms);
  StartRun();  // alive at 07:29 on Monday 14 December
  Drop();
  Clock.Set(2026, 12, 21, 7, 29, 50);  // a week later: seven mornings of all of them missed
  StartRun();
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  EXPECT_NE(Notifier.Of("missed")[0].Summary.find(" and 69990 more"), std::string::npos)
      << Notifier.Of("missed")[0].Summary;
  Run(12);
  ASSERT_TRUE(Engine->Snooze());  // A0 at 07:30
  Drop();
  const uintmax_t size = std::filesystem::file_size(Path("state"));
  EXPECT_LT(size, 4096u);
  Clock.Pass(60);
  StartRun();
  EXPECT_EQ(PendingSnoozes(), 1u);
  EXPECT_EQ(Notifier.Of("missed").size(), 1u);  // nothing reported twice
  Run(10 * 60);
  EXPECT_EQ(Alerts().back(), "A0");
}

TEST_F(EngineState, AClockFarAwayAndBackDoesNotRingWhatRangAgain) {
  WriteConfig(kWake);
  StartRun();
  Run(12);
  ASSERT_TRUE(Engine->Snooze());  // rung at 07:30
  // A year ahead (where that day's Wake rings, on time), then 1970, then 07:32 the same day:
  // the monotonic clock moved by seconds.
  Clock.SetWall(Clock.WallSeconds() + 365 * 86400);
  Engine->ClkTimerTimer();
  Ringer().Silence();
  Clock.SetWall(120);
  Engine->ClkTimerTimer();
  const size_t alerts = Alerts().size();
  Clock.Set(2026, 12, 14, 7, 32, 0);
  Engine->ClkTimerTimer();
  Run(60);
  EXPECT_EQ(Alerts().size(), alerts);
  for (const auto& a : Notifier.Of("alert"))
    EXPECT_EQ(a.Body.find("late"), std::string::npos) << a.Summary << ": " << a.Body;
  // Nor does the round trip count decades of alarms as missed: hardly any time passed.
  for (const auto& m : Notifier.Of("missed"))
    EXPECT_EQ(m.Summary.find("before"), std::string::npos) << m.Summary;
}

TEST_F(EngineState, TheAlertNotificationLeftOpenByAKilledRunIsClosedAtTheNextStart) {
  WriteConfig(kWake);
  StartRun();
  Run(12);
  ASSERT_TRUE(Ringer().Alerting());
  Notifier.SetHandle("bus :1.7 42 0");  // the server has shown it
  const std::string kept = [this] {
    std::ifstream in(Path("state"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_NE(kept.find("notice bus :1.7 42 0"), std::string::npos);
  Drop();  // killed
  std::ofstream(Path("state"), std::ios::binary) << kept;
  Notifier.Log.clear();
  Notifier.Handle.clear();
  StartRun();
  ASSERT_FALSE(Notifier.Log.empty());
  EXPECT_EQ(Notifier.Log[0].Kind, "leftover");  // before its own
  EXPECT_EQ(Notifier.Log[0].Summary, "bus :1.7 42 0");
  EXPECT_EQ(Notifier.Of("alert").size(), 1u);
  // Answered, the next start has nothing to close.
  Ringer().Silence();
  Run(2);
  Drop();
  Notifier.Log.clear();
  StartRun();
  EXPECT_TRUE(Notifier.Of("leftover").empty());
}

}  // namespace

// A countdown that runs when the program ends, quit or killed: the next start says that it ran
// out meanwhile, or that it was stopped; kept running, it goes on with what the wall clock
// leaves of it and rings at its end.
TEST_F(EngineState, ACountdownRunningAtTheEndIsSaidToHaveRunOutOrGoesOn) {
  struct TCase {
    bool Keep, Killed;
    int OffSeconds;
    const char* Said;  // "" when nothing is said and it goes on
  };
  const TCase cases[] = {
      {false, false, 900, "Timer 1 ran out at 07:40"},
      {false, true, 900, "Timer 1 ran out at 07:40"},
      {false, false, 60, "Timer 1 was stopped when Dawnrook ended"},
      {true, false, 900, "Timer 1 ran out at 07:40"},
      {true, false, 60, ""},
      {true, true, 60, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Keep << c.Killed << " " << c.OffSeconds);
    Drop();
    std::filesystem::remove(Path("state"));
    Notifier.Log.clear();
    Clock.Set(2026, 12, 14, 7, 29, 50);
    WriteConfig(std::string(c.Keep ? "[Options]\r\nKeepCountdowns=1\r\n" : "") + kWake);
    StartRun();
    Run(10);
    const int64_t started = Clock.WallSeconds();
    ASSERT_TRUE(Engine->StartCountdown(1, 600));  // 07:30:00, shows 0 at 07:40:00
    Run(5);
    const std::string kept = [this] {
      std::ifstream in(Path("state"));
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Drop();
    if (c.Killed) std::ofstream(Path("state"), std::ios::binary) << kept;
    Clock.Pass(c.OffSeconds);
    StartRun();
    const auto missed = Notifier.Of("missed");
    if (*c.Said) {
      ASSERT_EQ(missed.size(), 1u);
      EXPECT_EQ(missed[0].Summary, c.Said);
      EXPECT_NE(Ringer().ToolTip().find(c.Said), std::string::npos);
      EXPECT_FALSE(Timers().Countdown(1).Running);
      // Said once: the next start has nothing left to say.
      Drop();
      StartRun();
      EXPECT_EQ(Notifier.Of("missed").size(), 1u);
      continue;
    }
    EXPECT_TRUE(missed.empty());
    ASSERT_TRUE(Timers().Countdown(1).Running);
    EXPECT_EQ(Timers().Countdown(1).Display, "000:08:55");
    for (int k = 0; k < 600 && Notifier.Of("timer").empty(); ++k) {
      Run(1);
      Timers().ActiveTimerTimer();
    }
    ASSERT_EQ(Notifier.Of("timer").size(), 1u);
    EXPECT_EQ(Clock.WallSeconds(), started + 601);  // when it would have rung without the restart
  }
}
