// One alert holds everything that rings: what comes due while it rings joins it, Stop answers
// all of it and Snooze brings all of it back as one snooze; the snoozes follow the alarms'
// edits; what is said about the sound follows the ring.
#include <QSignalSpy>

#include "engine_fixture.h"
#include "utc_seconds.h"

namespace {

class Ringing : public EngineTest {
 protected:
  // Alpha and Bravo at 07:30, Charlie at 07:25; a snooze is five minutes.
  void SetUp() override {
    Create(kRingCardOnly + std::string("[Options]\r\nSnoozeMinutes=5\r\n") +
           AlarmsText({{"Alpha", "07:30"}, {"Bravo", "07:30"}, {"Charlie", "07:25"}}));
  }
  static int64_t Mon(int hour, int minute, int second = 0) {
    return UtcSeconds(2026, 12, 14, hour, minute, second);
  }
  std::vector<std::string> AlertSummaries() const {
    std::vector<std::string> names;
    for (const auto& n : Notifier.Of("alert")) names.push_back(n.Summary);
    return names;
  }
  // Awake until the next alert notification, at most the given seconds.
  void UntilAlert(int seconds) {
    const size_t before = Notifier.Of("alert").size();
    for (int s = 0; s < seconds && Notifier.Of("alert").size() == before; ++s) Awake(1);
  }
};

TEST_F(Ringing, ASnoozeDueWithTwoAlarmsJoinsThemAndSnoozeBringsAllBack) {
  TickWall(Mon(7, 24, 59));
  Awake(1);
  ASSERT_EQ(AlertSummaries(), std::vector<std::string>{"Charlie"});
  ASSERT_TRUE(Engine->Snooze());  // Charlie comes back at 07:30:00
  UntilAlert(5 * 60 + 5);
  // Alpha, Bravo and the snooze of Charlie in one tick: one alert naming all.
  ASSERT_EQ(AlertSummaries().back(), "Alpha, Bravo, Charlie");
  EXPECT_EQ(Ringer().Ringing().size(), 3u);
  ASSERT_TRUE(Engine->Snooze());
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 1u);
  UntilAlert(5 * 60 + 5);
  EXPECT_EQ(AlertSummaries().back(), "Alpha, Bravo, Charlie");
  EXPECT_EQ(Notifier.Of("alert").back().Body, "07:30, 07:25");
  // Stop answers all of it: nothing comes back.
  Ringer().StopAlert();
  const size_t alerts = Notifier.Of("alert").size();
  Awake(20 * 60);
  EXPECT_EQ(Notifier.Of("alert").size(), alerts);
}

TEST_F(Ringing, WhatComesDueWhileAnAlertRingsJoinsIt) {
  TickWall(Mon(7, 24, 59));
  Awake(1);  // Charlie rings and nobody answers
  ASSERT_TRUE(Ringer().Alerting());
  const int before = Alerts();
  Awake(5 * 60);                    // 07:30: Alpha and Bravo
  EXPECT_EQ(Alerts(), before + 1);  // the ring starts anew
  EXPECT_EQ(Ringer().Summary(), "Charlie, Alpha, Bravo");
  // The same notification, told of all three in place.
  ASSERT_EQ(Notifier.Of("alert").size(), 2u);
  EXPECT_EQ(Notifier.Of("alert")[1].Summary, "Charlie, Alpha, Bravo");
  EXPECT_EQ(Notifier.Of("alert")[1].Body, "07:25, 07:30");
  EXPECT_EQ(Sound.Streams.back().Name, "Alarm: Charlie, Alpha, Bravo");
  // The command's Snooze brings back all three, and only once.
  ASSERT_TRUE(Engine->RunCommand(TCommand::Snooze));
  Awake(5 * 60);
  ASSERT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Ringer().Summary(), "Charlie, Alpha, Bravo");
  EXPECT_TRUE(Engine->RunCommand(TCommand::Silence));
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
}

TEST_F(Ringing, ACountdownRunningOutDuringAnAlarmHasItsOwnNotificationAndJoinsTheSnooze) {
  TickWall(Mon(7, 29, 59));
  Awake(1);
  ASSERT_EQ(Ringer().Summary(), "Alpha, Bravo");
  Timers().StepCountdownField(3);
  Timers().StartCountdown(1);
  Clock.Pass(2);
  Timers().ActiveTimerTimer();
  ASSERT_EQ(Notifier.Of("timer").size(), 1u);
  EXPECT_EQ(Notifier.Of("timer")[0].Summary, "Timer 1");
  EXPECT_EQ(Notifier.Of("alert").size(), 1u);  // the alarms' stays as it was
  EXPECT_EQ(Ringer().Summary(), "Alpha, Bravo, Timer 1");
  ASSERT_TRUE(Engine->Snooze());
  UntilAlert(5 * 60 + 5);
  EXPECT_EQ(AlertSummaries().back(), "Alpha, Bravo, Timer 1");
}

TEST_F(Ringing, ManyAtOnceAreNamedBounded) {
  std::vector<TTestAlarm> alarms;
  for (int i = 1; i <= 12; ++i) alarms.push_back({"A" + std::to_string(i), "07:30"});
  Create(kRingCardOnly + AlarmsText(alarms));
  TickWall(Mon(7, 30, 0));
  ASSERT_EQ(Ringer().Ringing().size(), 12u);
  EXPECT_EQ(Notifier.Of("alert").back().Summary, "A1, A2, A3, A4, A5 and 7 more");
  EXPECT_EQ(Ringer().Summary(), "A1, A2, A3, A4, A5 and 7 more");
}

class SnoozeEdits : public Ringing {
 protected:
  // Alpha and Bravo rang at 07:30 and were snoozed until 07:35.
  void SetUp() override {
    Ringing::SetUp();
    TickWall(Mon(7, 30, 0));
    ASSERT_TRUE(Engine->Snooze());
  }
  void EditAlarm(size_t index, const std::string& time, const std::string& mask) {
    std::vector<TAlarmEntry> alarms = Store->Settings().Alarms;
    alarms[index].Time = time;
    alarms[index].DayMask = mask;
    Store->SetAlarms(alarms);
  }
};

TEST_F(SnoozeEdits, DeletingAnAlarmDropsItFromItsSnooze) {
  std::vector<TAlarmEntry> alarms = Store->Settings().Alarms;
  alarms.erase(alarms.begin());  // Alpha
  Store->SetAlarms(alarms);
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 1u);
  UntilAlert(6 * 60);
  EXPECT_EQ(AlertSummaries().back(), "Bravo");
  // Snoozed again, and the whole list cleared: nothing of it is pending any more.
  ASSERT_TRUE(Engine->Snooze());
  Store->SetAlarms({});
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
}

TEST_F(SnoozeEdits, ASnoozeOfAnAlarmClearedAwayNeverRings) {
  Store->SetAlarms({});
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
  EXPECT_EQ(Ringer().ToolTip(), "Quorvane  Dawnrook");
  const size_t alerts = Notifier.Of("alert").size();
  Awake(10 * 60);
  EXPECT_EQ(Notifier.Of("alert").size(), alerts);
}

TEST_F(SnoozeEdits, EditingAnAlarmKeepsItsSnoozeUnderWhatItIsNow) {
  EditAlarm(0, "08:15", "0111110");
  std::vector<TAlarmEntry> alarms = Store->Settings().Alarms;
  alarms[1].Name = "Bravo two";
  Store->SetAlarms(alarms);
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 1u);
  UntilAlert(6 * 60);
  EXPECT_EQ(AlertSummaries().back(), "Alpha, Bravo two");
  // The snooze now belongs to the edited alarms: deleting one drops it from the next snooze.
  ASSERT_TRUE(Engine->Snooze());
  alarms = Store->Settings().Alarms;
  alarms.erase(alarms.begin() + 1);
  Store->SetAlarms(alarms);
  UntilAlert(6 * 60);
  EXPECT_EQ(AlertSummaries().back(), "Alpha");
}

// The sound server is asked again while the alert sounds: a mute, a volume turned to 0 or
// back, is said in the notification (in place) and the tooltip within a tick or two.
TEST_F(Ringing, WhatIsSaidAboutTheSoundFollowsTheRing) {
  TickWall(Mon(7, 30, 0));
  ASSERT_EQ(Sound.PendingChecks(), 1);
  Sound.Answer(TAudibility::Audible);
  struct TStep {
    TAudibility Answer;
    const char* Said;  // in the notification's body and the tooltip; "" for nothing
  };
  const TStep steps[] = {
      {TAudibility::Muted, "Sound is muted: Alpha, Bravo rings silently"},
      {TAudibility::Unknown, "Sound is muted: Alpha, Bravo rings silently"},  // nothing new
      {TAudibility::Audible, ""},
      {TAudibility::ZeroVolume, "Sound volume is at 0%: Alpha, Bravo rings silently"},
      {TAudibility::NoOutput, "No sound output: Alpha, Bravo rings silently"},
      {TAudibility::Audible, ""},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Said);
    Awake(1);
    ASSERT_EQ(Sound.PendingChecks(), 1);
    Sound.Answer(step.Answer);
    const std::string said = step.Said;
    const std::string body = Notifier.Of("alert").back().Body;
    EXPECT_EQ(body, "07:30" + (said.empty() ? std::string() : "\n" + said));
    EXPECT_EQ(ToolTipBesideNext(),
              "Quorvane  Dawnrook" + (said.empty() ? std::string() : "\n" + said));
  }
  // Told only when something changes: one notification per change, never closed meanwhile.
  EXPECT_EQ(Notifier.Of("alert").size(), 6u);
  EXPECT_TRUE(Notifier.Of("close").empty());
  // Silenced, nothing is asked.
  Ringer().StopAlert();
  Awake(3);
  EXPECT_EQ(Sound.PendingChecks(), 0);
}

TEST_F(Ringing, AnAnswerThatNeverComesIsGivenUpAndAskedAgain) {
  TickWall(Mon(7, 30, 0));
  ASSERT_EQ(Sound.PendingChecks(), 1);
  Awake(3);
  EXPECT_EQ(Sound.PendingChecks(), 1);  // not asked again while the answer is awaited
  Awake(3);
  EXPECT_EQ(Sound.PendingChecks(), 2);
}

}  // namespace
