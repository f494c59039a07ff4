// Alarms across sleeps and clock steps, daylight saving, snooze, the desktop notification, and
// the countdowns and stopwatch in real time. Time is the fake clock's: wall and monotonic
// move together while awake; a suspend moves both, a clock step moves the wall only.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <ctime>

#include "../support/utc_seconds.h"
#include "alarm_options.h"
#include "clock_fixture.h"
#include "config_options.h"

namespace {

// Runs the clock form on a fake clock, so hours of sleep or ringing take no real time. Start
// writes a config, builds the form and stops its timer; after that the form ticks only when a test
// calls Tick, directly or through TickWall and Awake. Results are read from the recorded sound
// plays, the notification log and the form's own state. The helpers differ in which clocks they
// move and whether they tick, and that difference is what each test is about.
class LateAlarms : public ClockTest {
 protected:
  // The form goes first, while the zone it ran in is still set. TZ is process-wide, so UTC is put
  // back here for the tests that follow, including after a derived fixture has changed it.
  ~LateAlarms() override {
    Form.reset();
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // Alarms "name=HH:MM" every day, ringing through the sound card only.
  void Start(const std::vector<std::pair<std::string, std::string>>& alarms,
             const std::string& options = "") {
    // The options text lands between two sections, so it must bring its own section header and end
    // in a line break. Left empty, the form runs on its defaults, which the tests below rely on: a
    // late limit of 30 minutes and a snooze of 10.
    std::string text =
        "[Signal]\r\nInterval=0\r\nUsePCSpeaker=0\r\n"
        "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n"
        "[Additional]\r\nHotKey=3088\r\n" +
        options + "[Alarms]\r\nCount=" + std::to_string(alarms.size()) + "\r\n";
    // Keys carry the zero-based index as a prefix: the first alarm gives 0Caption=Wake,
    // 0Time=07:30 and so on, matching Count above.
    for (size_t n = 0; n < alarms.size(); ++n) {
      const std::string k = std::to_string(n);
      text += k + "Caption=" + alarms[n].first + "\r\n" + k + "Time=" + alarms[n].second + "\r\n" +
              k + "DOF=1111111\r\n" + k + "Enabled=1\r\n";
    }
    MakeSoundFiles();
    WriteConfig(text);
    Create();
    // With the form's own timer stopped, no real-time tick can slip in between the steps of a
    // test.
    Form->ClkTimer->stop();
    Sound.BeepsTakeTime = false;
  }
  // Counts the looped plays started so far, not what sounds now: stopping an alert leaves the
  // number alone, and a ring after a snooze adds one. The flags must match exactly, so a play that
  // isn't looped doesn't count.
  int Alerts() const {
    int n = 0;
    for (const auto& p : Sound.Plays()) n += p.Flags == (SND_ASYNC | SND_LOOP);
    return n;
  }
  static int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return UtcSeconds(year, month, day, hour, minute, second);
  }
  // Monday 14 December 2026, UTC (the zone of the widget tests).
  static int64_t Mon(int hour, int minute, int second = 0) {
    return Utc(2026, 12, 14, hour, minute, second);
  }
  // Sets the wall clock alone, so to the form this is a clock step and not time spent asleep.
  void TickWall(int64_t wall) {
    Clock.SetWall(wall);
    Tick();
  }
  // Asleep: wall and monotonic time both move on, no tick meanwhile.
  void Suspend(int64_t seconds) { Clock.Pass(seconds); }
  // Ticks every second for the given span while awake.
  void Awake(int seconds) {
    // One tick for each second, so no minute is jumped over and an alarm rings at its exact
    // second.
    for (int s = 0; s < seconds; ++s) {
      Clock.Pass(1);
      Tick();
    }
  }
};

TEST_F(LateAlarms, AJumpOverTheMinuteRingsOnceWithinTheLimitAndOtherwiseNotifiesMissed) {
  struct TCase {
    int SleepMinutes;
    int Alerts;
    const char* Alert;   // the notification's body, or "" for none
    const char* Missed;  // the missed notification's summary, or "" for none
  };
  // From 07:29:55, 10 minutes and 10 seconds of sleep end at 07:40:05, within the 30-minute limit,
  // so the alarm rings late. With 45 minutes the wake-up is at 08:15:05, past the limit, and only
  // the missed notification is left.
  const TCase cases[] = {
      {10, 1, "07:30 \u2014 10 minutes late", ""},
      {45, 0, "", "Missed: Wake at 07:30"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SleepMinutes);
    Start({{"Wake", "07:30"}});
    // The sound and notification records outlive the form, so each case has to drop those of the
    // one before.
    Sound.Clear();
    Notifier.Log.clear();
    TickWall(Mon(7, 29, 55));
    Suspend(c.SleepMinutes * 60 + 10);  // wakes at hh:mm:05
    Tick();
    // Ticks on into the following minutes to show that the late alarm isn't raised a second time.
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
    Form.reset();
  }
}

TEST_F(LateAlarms, AClockStepForwardCatchesUpAndOneBackDoesNotRingAgain) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 29, 55));
  TickWall(Mon(7, 40, 0));  // stepped forward: the wall moved, the monotonic clock did not
  EXPECT_EQ(Alerts(), 1);
  Form->StopAlert();
  TickWall(Mon(7, 20, 0));  // set back over its minute
  // 45 ticks, 20 seconds apart, from 07:20:00 to 07:34:40. They meet 07:30:00 again, but the alarm
  // has already rung for that day.
  for (int s = 0; s < 15 * 60; s += 20) TickWall(Mon(7, 20, 0) + s);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_FALSE(Form->Alerting);
}

TEST_F(LateAlarms, LateLimitZeroKeepsSkipping) {
  Start({{"Wake", "07:30"}}, "[Options]\r\nLateLimit=0\r\n");
  ASSERT_EQ(Form->CurrentSettings().LateLimit, 0);
  TickWall(Mon(7, 29, 55));
  // Just one minute late, yet with a limit of 0 that already counts as missed.
  TickWall(Mon(7, 31, 0));
  EXPECT_EQ(Alerts(), 0);
  EXPECT_EQ(Notifier.Of("missed").size(), 1u);
}

TEST_F(LateAlarms, SeveralAlarmsInOneJumpMakeOneAlert) {
  Start({{"Wake", "07:30"}, {"Tea", "07:35"}, {"Later", "07:50"}});
  TickWall(Mon(7, 29, 55));
  // Wakes at 07:41:05, past 07:30 and 07:35 but before 07:50. The one alert names both due alarms,
  // and its time and lateness are those of the earliest: 07:41 less 07:30 is 11 minutes.
  Suspend(11 * 60 + 10);
  Tick();
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "Wake, Tea");
  EXPECT_EQ(Notifier.Of("alert")[0].Body, "07:30 \u2014 11 minutes late");
  Form->StopAlert();
  TickWall(Mon(7, 50, 0));
  EXPECT_EQ(Alerts(), 2);
}

class DaylightSaving : public LateAlarms {
 protected:
  // Runs before the test body calls Start, so the form is created with the zone already in force.
  DaylightSaving() {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
};

TEST_F(DaylightSaving, TheSpringGapAlarmRingsAtTheFirstMinuteAfterIt) {
  // Sunday 29 March 2026: 02:00 CET (01:00 UTC) becomes 03:00 CEST.
  Start({{"Gap", "02:30"}});
  // 00:58 UTC is 01:58 local time. The gap comes 120 ticks later, and the 300 ticks end at 01:03
  // UTC, shown as 03:03.
  TickWall(Utc(2026, 3, 29, 0, 58));
  int64_t rangAt = 0;
  for (int s = 0; s < 5 * 60; ++s) {
    Clock.Pass(1);
    Tick();
    if (!rangAt && Alerts() == 1) rangAt = Clock.WallSeconds();
  }
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(rangAt, Utc(2026, 3, 29, 1, 0));
  EXPECT_EQ(Form->TimeLabel->text(), "03:03");
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  // No lateness is given, although the local clock already reads 03:00 at the ring.
  EXPECT_EQ(Notifier.Of("alert")[0].Body, "02:30");
}

TEST_F(DaylightSaving, TheRepeatedAutumnHourRingsOnce) {
  // Sunday 25 October 2026: 03:00 CEST (01:00 UTC) becomes 02:00 CET again.
  Start({{"Night", "02:30"}});
  // Starts at 02:00 CEST. Local 02:30 comes at 00:30 UTC and again at 01:30 UTC, and the loop runs
  // past both, to 02:01 UTC, which is 03:01 CET.
  TickWall(Utc(2026, 10, 25, 0, 0));
  for (int s = 0; s < 2 * 3600 + 60; s += 5) {
    Clock.Pass(5);
    Tick();
    // Each alert is ended at once, so a ring in the repeated hour would start a new looped play
    // and be counted.
    if (Form->Alerting) Form->StopAlert();
  }
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Form->TimeLabel->text(), "03:01");
}

TEST_F(LateAlarms, SnoozeSilencesRingsAgainAndCanBeSnoozedAgain) {
  Start({{"Wake", "07:30"}});
  EXPECT_FALSE(Form->Snooze());  // nothing rings
  TickWall(Mon(7, 29, 59));
  Awake(1);
  ASSERT_TRUE(Form->Alerting);
  ASSERT_TRUE(Form->Snooze());
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Sound.Current(), "");
  // The hot key is held only while an alert rings: released by the snooze, registered again by the
  // next ring.
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(Notifier.Log.back().Kind, "close");
  EXPECT_EQ(Form->TrayIcon->toolTip(), "Quorvane  Dawnrook\nSnoozed until 07:40");

  // Stops at 07:39:59, one second short of the snooze's end, to pin the second ring to 07:40:00
  // exactly.
  Awake(10 * 60 - 1);
  EXPECT_EQ(Alerts(), 1);
  Awake(1);
  EXPECT_EQ(Alerts(), 2);
  EXPECT_TRUE(Form->Alerting);
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(Form->TrayIcon->toolTip(), "Quorvane  Dawnrook");
  ASSERT_EQ(Notifier.Of("alert").size(), 2u);
  EXPECT_EQ(Notifier.Of("alert")[1].Summary, "Wake");
  // A snoozed ring that comes on time isn't late: the body keeps the alarm's own time and adds
  // nothing.
  EXPECT_EQ(Notifier.Of("alert")[1].Body, "07:30");

  // The notification's Snooze snoozes the second ring too; its Stop ends the third.
  Config().AlarmOptions->SnoozeEdit->setValue(1);
  Notifier.OnAction("snooze");
  EXPECT_FALSE(Form->Alerting);
  Awake(60);
  EXPECT_EQ(Alerts(), 3);
  Notifier.OnAction("stop");
  EXPECT_FALSE(Form->Alerting);
  EXPECT_FALSE(Form->SnoozeDueMs.has_value());
  // Longer than the one-minute snooze now set, so a snooze still pending after the stop would show
  // up as a fourth ring.
  Awake(3 * 60);
  EXPECT_EQ(Alerts(), 3);
}

TEST_F(LateAlarms, AClickOnTheFaceDuringTheSnoozedRingStopsItForGood) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 30, 0));
  ASSERT_TRUE(Form->Snooze());
  Awake(10 * 60);
  ASSERT_EQ(Alerts(), 2);
  Form->UpImageMouseDown(Form->UpImage, Qt::LeftButton, QPoint(5, 5));
  EXPECT_FALSE(Form->Alerting);
  Awake(30 * 60);
  EXPECT_EQ(Alerts(), 2);
}

TEST_F(LateAlarms, ASnoozeAcrossASuspendFollowsTheLateLimit) {
  struct TCase {
    int SleepMinutes;
    int Alerts;
    const char* Body;
  };
  // Lateness counts from the end of the snooze at 07:40, not from the alarm's time. Waking at
  // 07:55 is 15 minutes late and rings; waking at 08:15 is 35 minutes late, over the limit, and is
  // reported as missed.
  const TCase cases[] = {{25, 2, "07:30 \u2014 15 minutes late"}, {45, 1, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SleepMinutes);
    Start({{"Wake", "07:30"}});
    Sound.Clear();
    Notifier.Log.clear();
    TickWall(Mon(7, 30, 0));
    ASSERT_TRUE(Form->Snooze());
    Suspend(c.SleepMinutes * 60);
    Tick();
    EXPECT_EQ(Alerts(), c.Alerts);
    if (c.Alerts == 2) {
      EXPECT_EQ(Notifier.Of("alert").back().Body, c.Body);
    } else {
      ASSERT_EQ(Notifier.Of("missed").size(), 1u);
      EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Wake at 07:30 (snoozed)");
    }
    EXPECT_FALSE(Form->SnoozeDueMs.has_value());
    Form.reset();
  }
}

TEST_F(LateAlarms, TheHotKeyDuringARingStopsItAndTheNotificationCloses) {
  Start({{"Wake", "07:30"}});
  TickWall(Mon(7, 30, 0));
  ASSERT_EQ(Notifier.Log.size(), 1u);
  EXPECT_EQ(Notifier.Log[0].Kind, "alert");
  Form->WMHotKey(Form->AlertAtom);
  EXPECT_FALSE(Form->Alerting);
  ASSERT_EQ(Notifier.Log.size(), 2u);
  EXPECT_EQ(Notifier.Log[1].Kind, "close");
  // Stop from a notification of an alert that has ended does nothing.
  Notifier.OnAction("stop");
  EXPECT_FALSE(Form->Alerting);
}

TEST_F(LateAlarms, NotifyOffShowsNothing) {
  Start({{"Wake", "07:30"}}, "[Options]\r\nNotify=0\r\n");
  TickWall(Mon(7, 30, 0));
  // The setting silences the notification only; the alarm still sounds.
  EXPECT_EQ(Alerts(), 1);
  EXPECT_TRUE(Notifier.Of("alert").empty());
}

TEST_F(LateAlarms, ACountdownCountsTimeAsleepAndTheStopwatchShowsIt) {
  Start({});
  TF_Config& c = Config();
  c.Time1->setText(QStringLiteral("000:05:00"));
  c.Button12->click();
  c.Button23->click();
  for (int tenth = 1; tenth <= 30; ++tenth) {
    // Only the monotonic clock moves here, which shows that the countdown and stopwatch don't
    // depend on the wall time. The countdown is ticked at every tenth step, so after 3 seconds it
    // reads 5:00 less 3.
    Clock.MonoMs += 100;
    c.SWTimerTimer();
    if (tenth % 10 == 0) c.ActiveTimerTimer();
  }
  EXPECT_EQ(c.Time1->text(), "000:04:57");
  EXPECT_FALSE(Form->Alerting);
  Suspend(10 * 60);
  // A single call makes up for the whole sleep, since 3 seconds awake and 600 asleep give 10:03.0.
  // The elapsed time comes from the clock, not from the number of ticks.
  c.SWTimerTimer();
  EXPECT_EQ(c.Time0->text(), "0010:03.0");
  c.ActiveTimerTimer();
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(c.Button12->isEnabled());
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "Timer 1");
}

TEST_F(LateAlarms, TheOptionsPageHoldsTheSettingsAndTheSaveWritesThem) {
  Start({}, "[Options]\r\nLateLimit=5000\r\nSnoozeMinutes=7\r\nNotify=0\r\n");
  TF_Config& c = Config();
  EXPECT_EQ(c.PageControl1->tabText(c.PageControl1->count() - 1), "Options");
  // The 5000 in the file is brought down to 1440 minutes, one day.
  EXPECT_EQ(c.AlarmOptions->LateLimitEdit->value(), 1440);
  EXPECT_EQ(c.AlarmOptions->SnoozeEdit->value(), 7);
  EXPECT_FALSE(c.AlarmOptions->NotifyBox->isChecked());
  // Its controls get room for their captions when the page shows.
  OpenConfig();
  c.PageControl1->setCurrentWidget(c.OptionsPage);
  // Lets the pending layout work run first; before that the sizes read below wouldn't be final.
  QApplication::processEvents();
  for (QWidget* w : {static_cast<QWidget*>(c.AlarmOptions->NotifyBox),
                     static_cast<QWidget*>(c.AlarmOptions->LateLimitEdit)}) {
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    EXPECT_TRUE(c.OptionsPage->rect().contains(w->geometry())) << w->objectName().toStdString();
  }
  c.AlarmOptions->LateLimitEdit->setValue(12);
  c.AlarmOptions->NotifyBox->setChecked(true);
  c.SaveSettings();
  const std::string saved = ReadConfig();
  // The snooze length wasn't touched on the page, so the 7 read from the file has to survive the
  // save.
  EXPECT_NE(saved.find("[Options]\r\nLateLimit=12\r\nSnoozeMinutes=7\r\nNotify=1\r\n"),
            std::string::npos)
      << saved;
}

}  // namespace
