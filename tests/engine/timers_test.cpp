// The two countdown timers and the stopwatch: their fields, start, the count, run-out and
// stop/reset. Each counts by the monotonic time since its last step, so a suspend counts.
#include <QSignalSpy>
#include <QTest>

#include "engine_fixture.h"

namespace {

class Countdown : public EngineTest {
 protected:
  void SetUp() override { Create(); }
  // Sets a countdown's display with its seconds arrow, as the user would.
  void SetSeconds(int timer, int seconds) {
    for (int k = 0; k < seconds; ++k) Timers().StepCountdownField(timer == 1 ? 3 : 6);
  }
  std::string Shown(int timer) { return Timers().Countdown(timer).Display; }
  bool Running(int timer) { return Timers().Countdown(timer).Running; }
};

TEST_F(Countdown, EachArrowStepsItsFieldAndWrapsWithoutCarry) {
  struct TCase {
    int Code;
    std::vector<int> Before;  // codes that bring the display to where the case starts
    const char* To;
  };
  const TCase cases[] = {
      {1, {}, "001:00:00"},        {-1, {}, "999:00:00"},          {2, {}, "000:01:00"},
      {-2, {}, "000:59:00"},       {3, {}, "000:00:01"},           {-3, {}, "000:00:59"},
      {2, {-2}, "000:00:00"},      {3, {-3}, "000:00:00"},         {1, {-1}, "000:00:00"},
      {-3, {-2, -3}, "000:59:58"}, {4, {}, "001:00:00"},           {-4, {}, "999:00:00"},
      {5, {}, "000:01:00"},        {-5, {}, "000:59:00"},          {6, {}, "000:00:01"},
      {-6, {}, "000:00:59"},       {6, {-6, -5, -4}, "999:59:00"}, {-5, {5, 5}, "000:01:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    const int timer = std::abs(c.Code) <= 3 ? 1 : 2;
    const int other = 3 - timer;
    Timers().StopOrResetCountdown(1);
    Timers().StopOrResetCountdown(2);
    Timers().StepCountdownField(other == 1 ? 1 : 4);  // the other timer stays as it is
    for (int code : c.Before) Timers().StepCountdownField(code);
    QSignalSpy changed(&Timers(), &TCountdowns::CountdownsChanged);
    Timers().StepCountdownField(c.Code);
    EXPECT_EQ(Shown(timer), c.To);
    EXPECT_EQ(Shown(other), "001:00:00");
    EXPECT_EQ(changed.count(), 1);
  }
  // Codes that name no field do nothing.
  for (int code : {0, 7, -7, 100}) {
    QSignalSpy changed(&Timers(), &TCountdowns::CountdownsChanged);
    Timers().StepCountdownField(code);
    EXPECT_EQ(changed.count(), 0) << code;
  }
}

TEST_F(Countdown, StartRunsOnlyThatTimerAndLocksItsArrows) {
  SetSeconds(1, 7);
  Timers().StartCountdown(1);
  EXPECT_TRUE(Running(1));
  EXPECT_FALSE(Running(2));
  EXPECT_EQ(Shown(1), "000:00:07");  // nothing at the start itself
  Timers().StepCountdownField(3);
  EXPECT_EQ(Shown(1), "000:00:07");
  // The other timer's arrows still work.
  Timers().StepCountdownField(6);
  EXPECT_EQ(Shown(2), "000:00:01");
  // A second start changes nothing; no third timer.
  Timers().StartCountdown(1);
  Timers().StartCountdown(3);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:06");
  EXPECT_EQ(Shown(2), "000:00:01");
}

TEST_F(Countdown, RunsOutOnTheTickAfterZeroAndRingsAsTimer) {
  struct TCase {
    int Timer;
    int Seconds;  // the start, and the ticks until the display first shows zero
  };
  const TCase cases[] = {{2, 0}, {2, 3}, {1, 60}, {1, 3600}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.Timer << " from " << c.Seconds);
    Notifier.Log.clear();
    Timers().StopOrResetCountdown(c.Timer);
    SetSeconds(c.Timer, c.Seconds % 60);
    for (int k = 0; k < c.Seconds / 60 % 60; ++k) Timers().StepCountdownField(c.Timer == 1 ? 2 : 5);
    for (int k = 0; k < c.Seconds / 3600; ++k) Timers().StepCountdownField(c.Timer == 1 ? 1 : 4);
    Timers().StartCountdown(c.Timer);
    for (int k = 0; k < c.Seconds; ++k) Timers().ActiveTimerTimer();
    EXPECT_EQ(Shown(c.Timer), "000:00:00");
    EXPECT_TRUE(Running(c.Timer));
    EXPECT_FALSE(Ringer().Alerting());
    EXPECT_EQ(Alerts(), 0);
    Timers().ActiveTimerTimer();
    EXPECT_TRUE(Ringer().Alerting());
    EXPECT_EQ(Sound.Current(), SoundFile("ring_2.wav"));
    EXPECT_EQ(Alerts(), 1);
    EXPECT_EQ(Shown(c.Timer), "000:00:00");
    EXPECT_FALSE(Running(c.Timer));
    // A notification of its own, which never replaces an alarm's.
    ASSERT_EQ(Notifier.Of("timer").size(), 1u);
    EXPECT_EQ(Notifier.Of("timer")[0].Summary, c.Timer == 1 ? "Timer 1" : "Timer 2");
    EXPECT_EQ(Notifier.Of("timer")[0].Body, "07:29");
    // Stopped: further ticks leave it alone.
    Timers().ActiveTimerTimer();
    EXPECT_EQ(Alerts(), 1);
    Ringer().StopAlert();
    Sound.Clear();
  }
}

TEST_F(Countdown, TheDeviceIsReadiedOnTheTimersStreamInItsLastSeconds) {
  SetSeconds(2, 10);
  Timers().StartCountdown(2);
  std::vector<std::string> readied;  // the display at each step that readied the device
  for (int step = 0; step < 20 && !Ringer().Alerting(); ++step) {
    const int before = Sound.Prepares;
    Timers().ActiveTimerTimer();
    if (Sound.Prepares != before) readied.push_back(Shown(2));
  }
  EXPECT_EQ(readied, (std::vector<std::string>{"000:00:04", "000:00:03", "000:00:02", "000:00:01",
                                               "000:00:00"}));
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Timer 2", TStreamRole::Alarm, true, {}}));
}

TEST_F(Countdown, CountsDownAcrossMinutesAndHours) {
  Timers().StepCountdownField(1);
  Timers().StepCountdownField(1);
  Timers().StepCountdownField(3);
  Timers().StartCountdown(1);
  QSignalSpy changed(&Timers(), &TCountdowns::CountdownsChanged);
  for (const char* text : {"002:00:00", "001:59:59", "001:59:58"}) {
    Timers().ActiveTimerTimer();
    EXPECT_EQ(Shown(1), text);
  }
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(Shown(2), "000:00:00");  // stopped: untouched
}

TEST_F(Countdown, TwoTimersRunningOutTogetherStartTwoAlertsAndOneStopEndsThem) {
  SetSeconds(1, 1);
  SetSeconds(2, 1);
  Timers().StartCountdown(1);
  Timers().StartCountdown(2);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Alerts(), 0);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Alerts(), 2);
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_FALSE(Running(1));
  EXPECT_FALSE(Running(2));
  Ringer().StopAlert();
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
}

TEST_F(Countdown, StopPausesStartResumesASecondStopResets) {
  SetSeconds(1, 10);
  Timers().StartCountdown(1);
  for (int k = 0; k < 3; ++k) Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:07");
  Timers().StopOrResetCountdown(1);
  EXPECT_FALSE(Running(1));
  EXPECT_EQ(Shown(1), "000:00:07");
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:07");
  Timers().StartCountdown(1);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:06");
  Timers().StopOrResetCountdown(1);
  EXPECT_EQ(Shown(1), "000:00:06");
  Timers().StopOrResetCountdown(1);
  EXPECT_EQ(Shown(1), "000:00:00");
  EXPECT_FALSE(Running(1));
  EXPECT_FALSE(Ringer().Alerting());
  // Set and started again after the reset.
  SetSeconds(1, 2);
  Timers().StartCountdown(1);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:01");
}

TEST_F(Countdown, ATimeAsleepIsCountedAtOnce) {
  Timers().StepCountdownField(2);
  Timers().StepCountdownField(2);
  Timers().StartCountdown(1);
  for (int k = 0; k < 3; ++k) {
    Clock.MonoMs += 1000;
    Timers().ActiveTimerTimer();
  }
  EXPECT_EQ(Shown(1), "000:01:57");
  Suspend(60);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Shown(1), "000:00:57");
  EXPECT_FALSE(Ringer().Alerting());
  Suspend(10 * 60);
  Timers().ActiveTimerTimer();
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Shown(1), "000:00:00");
  EXPECT_EQ(Ringer().Summary(), "Timer 1");
}

TEST_F(Countdown, RingsByItsOwnTimer) {
  // Real time: the engine's own timer counts it down, with no display open.
  SetSeconds(1, 1);
  Timers().StartCountdown(1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Ringer().Alerting(); }, 20000));
  EXPECT_EQ(Shown(1), "000:00:00");
  EXPECT_FALSE(Running(1));
  EXPECT_EQ(Ringer().Summary(), "Timer 1");
}

class Stopwatch : public EngineTest {
 protected:
  void SetUp() override { Create(); }
  // Tenths of real time, each run by the stopwatch's tick.
  void Tenths(int n) {
    for (int k = 0; k < n; ++k) {
      Clock.MonoMs += 100;
      Engine->Stopwatch().SWTimerTimer();
    }
  }
  const TStopwatchShown& Watch() { return Engine->Stopwatch().Shown(); }
};

TEST_F(Stopwatch, StartsResetAndCountsTenths) {
  EXPECT_EQ(Watch().Display, "0000:00.0");
  EXPECT_EQ(Watch().Lap, "0000:00.0");
  EXPECT_FALSE(Watch().Running);
  Engine->Stopwatch().SWTimerTimer();  // not running: nothing counts
  EXPECT_EQ(Watch().Display, "0000:00.0");
  QSignalSpy changed(&Engine->Stopwatch(), &TStopwatch::StopwatchChanged);
  Engine->Stopwatch().StartStopwatch();
  EXPECT_TRUE(Watch().Running);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(Watch().Display, "0000:00.0");
  const struct {
    int Tenths;
    const char* Shown;
  } steps[] = {{1, "0000:00.1"},   {8, "0000:00.9"}, {1, "0000:01.0"},
               {589, "0000:59.9"}, {1, "0001:00.0"}, {10, "0001:01.0"}};
  for (const auto& s : steps) {
    Tenths(s.Tenths);
    EXPECT_EQ(Watch().Display, s.Shown);
  }
  EXPECT_EQ(changed.count(), 1 + 1 + 8 + 1 + 589 + 1 + 10);
}

TEST_F(Stopwatch, LapCopiesTheTimeWithoutStopping) {
  Engine->Stopwatch().LapStopwatch();  // not running: no lap
  EXPECT_EQ(Watch().Lap, "0000:00.0");
  Engine->Stopwatch().StartStopwatch();
  Tenths(37);
  Engine->Stopwatch().LapStopwatch();
  EXPECT_EQ(Watch().Lap, "0000:03.7");
  EXPECT_TRUE(Watch().Running);
  Tenths(5);
  EXPECT_EQ(Watch().Display, "0000:04.2");
  EXPECT_EQ(Watch().Lap, "0000:03.7");
  Engine->Stopwatch().LapStopwatch();
  EXPECT_EQ(Watch().Lap, "0000:04.2");
}

TEST_F(Stopwatch, StopFreezesStartResumesASecondStopResetsButNotTheLap) {
  Engine->Stopwatch().StartStopwatch();
  Tenths(12);
  Engine->Stopwatch().LapStopwatch();
  Tenths(3);
  Engine->Stopwatch().StopOrResetStopwatch();
  EXPECT_FALSE(Watch().Running);
  EXPECT_EQ(Watch().Display, "0000:01.5");
  Tenths(4);
  EXPECT_EQ(Watch().Display, "0000:01.5");
  // Resumed, it counts from the resume, not from the stop.
  Engine->Stopwatch().StartStopwatch();
  Tenths(1);
  EXPECT_EQ(Watch().Display, "0000:01.6");
  Engine->Stopwatch().StopOrResetStopwatch();
  EXPECT_EQ(Watch().Display, "0000:01.6");
  Engine->Stopwatch().StopOrResetStopwatch();
  EXPECT_FALSE(Watch().Running);
  EXPECT_EQ(Watch().Display, "0000:00.0");
  EXPECT_EQ(Watch().Lap, "0000:01.2");
  Engine->Stopwatch().StopOrResetStopwatch();
  EXPECT_EQ(Watch().Display, "0000:00.0");
}

TEST_F(Stopwatch, ASuspendCountsAndStopAndResetLeaveAnAlertAlone) {
  Ring();
  Engine->Stopwatch().StartStopwatch();
  Tenths(30);
  Suspend(10 * 60);
  Engine->Stopwatch().SWTimerTimer();
  EXPECT_EQ(Watch().Display, "0010:03.0");
  Engine->Stopwatch().StopOrResetStopwatch();
  Engine->Stopwatch().StopOrResetStopwatch();
  EXPECT_TRUE(Ringer().Alerting());
}

TEST_F(Stopwatch, WrapsAfterTheLastTenthAndRunsOn) {
  Engine->Stopwatch().StartStopwatch();
  Clock.MonoMs += ((9999 * 60 + 59) * 10 + 9) * 100LL;  // a long sleep
  Engine->Stopwatch().SWTimerTimer();
  EXPECT_EQ(Watch().Display, "9999:59.9");
  Tenths(1);
  EXPECT_EQ(Watch().Display, "0000:00.0");
  EXPECT_TRUE(Watch().Running);
  Tenths(1);
  EXPECT_EQ(Watch().Display, "0000:00.1");
}

TEST_F(Stopwatch, CountsByItsOwnTimer) {
  Engine->Stopwatch().StartStopwatch();
  // Real time: the monotonic clock moves on and the engine's own timer shows it.
  Clock.MonoMs += 2500;
  ASSERT_TRUE(QTest::qWaitFor([this] { return Watch().Display != "0000:00.0"; }, 20000));
  EXPECT_EQ(Watch().Display, "0000:02.5");
  Engine->Stopwatch().StopOrResetStopwatch();
  Clock.MonoMs += 2500;
  QTest::qWait(300);
  EXPECT_EQ(Watch().Display, "0000:02.5");
}

}  // namespace
