// What outlives the process: restarts in and after an alarm's minute, snoozes kept across a
// quit, several snoozes, one alert for a crowded minute, a countdown's own notification, and
// an alarm without a day. Each run is an engine of its own on the same state file.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <ctime>
#include <fstream>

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
  EXPECT_EQ(first, "dawnrook-state 1");
}

TEST_F(EngineState, NothingIsWrittenWhileNothingCanRing) {
  WriteConfig(
      "[Alarms]\r\nCount=1\r\n0Caption=Off\r\n0Time=07:30\r\n0DOF=1111111\r\n0Enabled=0\r\n");
  StartRun();
  Run(90);
  Drop();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("state"))));
}

}  // namespace
