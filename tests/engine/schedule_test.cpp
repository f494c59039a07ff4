// The once-a-minute work of the tick: the alarms of the list and the timed signal.
#include <QFile>

#include <set>

#include "engine_fixture.h"

namespace {

class Schedule : public EngineTest {
 protected:
  void Start(const std::vector<TTestAlarm>& alarms) { Create(kRingCardOnly + AlarmsText(alarms)); }
  // The signal's plays (not looped) so far.
  std::vector<std::string> SignalPlays() const {
    std::vector<std::string> names;
    for (const auto& p : Sound.Plays())
      if (p.Flags == SND_ASYNC) names.push_back(p.Name);
    return names;
  }
  void UseSignal(int interval, int level) {
    Store->Set(&TSettings::SignalInterval, interval);
    Store->Set(&TSettings::SignalUseSoundCard, true);
    Store->Set(&TSettings::SignalSCmode, level);
  }
  void TickOn(int day, int hour, int minute, int second) {
    Clock.Set(2026, 12, day, hour, minute, second);
    Tick();
  }
};

TEST_F(Schedule, TwoAlarmsInTheSameMinuteMakeOneAlertThatNamesBoth) {
  Start({{"A", "07:30"}, {"B", "07:31"}, {"C", "07:30"}});
  TickAt(7, 29, 59);
  EXPECT_EQ(Alerts(), 0);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "A, C");
  EXPECT_EQ(HotKeys.RegisterCalls, 1);
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_TRUE(Ringer().Alerting());
  // The next alarm joins the alert that rings: the ring starts anew, the notification names
  // all three.
  TickAt(7, 31, 0);
  EXPECT_EQ(Alerts(), 2);
  EXPECT_EQ(Ringer().Summary(), "A, C, B");
  EXPECT_EQ(Notifier.Of("alert").back().Body, "07:30, 07:31");
}

TEST_F(Schedule, AnAlarmRingsOnceInItsMinuteEvenFromTheFirstTick) {
  Start({{"Wake", "07:30"}});
  Clock.Set(2026, 12, 14, 7, 30, 40);  // the program starts inside the alarm's minute
  Tick();
  EXPECT_EQ(Alerts(), 1);
  for (int s = 41; s < 60; ++s) TickAt(7, 30, s);
  EXPECT_EQ(Alerts(), 1);
  Ringer().StopAlert();
  TickAt(7, 30, 59);  // still the same minute after a stop
  TickAt(7, 31, 0);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_FALSE(Ringer().Alerting());
}

TEST_F(Schedule, AlarmsRingOnTheirWeekdaysOnlyAndOnlyWhenEnabled) {
  Start({{"Work", "07:30", "0111110"}, {"Off", "07:30", "1111111", false}, {"Mon", "07:30", "01"}});
  // 13 December 2026 is a Sunday.
  struct TCase {
    int Day;
    int Expected;
  };
  const TCase cases[] = {{13, 0}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.Day);
    const int before = Alerts();
    TickOn(c.Day, 7, 29, 30);
    TickOn(c.Day, 7, 30, 0);
    TickOn(c.Day, 7, 30, 1);
    TickOn(c.Day, 7, 31, 0);
    // Monday also has the alarm whose mask ends after Monday: one alert names both.
    EXPECT_EQ(Alerts() - before, c.Expected);
    if (c.Day == 14) {
      EXPECT_EQ(Notifier.Of("alert").back().Summary, "Work, Mon");
    }
    Ringer().StopAlert();
  }
}

TEST_F(Schedule, AMalformedTimeIsSkippedAndTheRestGoesOn) {
  Start({{"a", "7:5"}, {"b", "ab:cd"}, {"c", ""}, {"d", "07:3x"}, {"e", "x7:30"}, {"f", "07:30"}});
  TickAt(7, 5, 0);
  EXPECT_EQ(Alerts(), 0);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 1);  // only the well-formed one
  EXPECT_EQ(Ringer().Summary(), "f");
  EXPECT_EQ(Shown().TimeText, "07:30");
  TickAt(7, 31, 0);
  EXPECT_EQ(Shown().TimeText, "07:31");
  EXPECT_EQ(Alerts(), 1);
}

TEST_F(Schedule, AnAlarmChangedInTheStoreCountsFromTheNextTick) {
  Start({{"Wake", "07:30"}});
  TickAt(7, 29, 59);
  std::vector<TAlarmEntry> alarms = Store->Settings().Alarms;
  alarms[0].Time = "07:31";
  Store->SetAlarms(alarms);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 0);
  TickAt(7, 31, 0);
  EXPECT_EQ(Alerts(), 1);
  // Switched off, it stays silent at its next minute.
  alarms[0].Enabled = false;
  Store->SetAlarms(alarms);
  TickOn(15, 7, 30, 59);
  TickOn(15, 7, 31, 0);
  EXPECT_EQ(Alerts(), 1);
}

TEST_F(Schedule, TheClockSetBackDoesNotRingAnAlarmAgainAndFarForwardMissesIt) {
  Start({{"Alarm 0", "02:30"}, {"Alarm 1", "02:45"}});
  TickAt(2, 29, 59);
  TickAt(2, 30, 0);
  EXPECT_EQ(Alerts(), 1);
  Ringer().StopAlert();
  TickAt(2, 40, 0);
  TickAt(3, 50, 0);  // set forward over 02:45, beyond the 30 minutes an alarm may be late
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Alarm 1 (02:45)");
  TickAt(2, 30, 0);  // and back an hour and twenty minutes: both have had their turn
  TickAt(2, 45, 0);
  TickAt(2, 46, 0);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Notifier.Of("missed").size(), 1u);
}

TEST_F(Schedule, TheSignalFollowsTheClockOncePerMinute) {
  Start({});
  std::set<int> every, even;
  for (int m = 0; m < 60; ++m) {
    every.insert(m);
    if (m % 2 == 0) even.insert(m);
  }
  struct TCase {
    int Interval;
    std::set<int> Minutes;
  };
  const TCase cases[] = {{0, {}},      {1, every}, {2, even}, {6, {0, 15, 30, 45}},
                         {8, {0, 30}}, {9, {0}},   {-1, {}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << c.Interval);
    UseSignal(c.Interval, 1);
    std::set<int> heard;
    for (int m = 0; m < 60; ++m) {
      for (int s : {0, 1, 30, 59}) {
        const size_t before = SignalPlays().size();
        TickAt(8, m, s);
        const size_t now = SignalPlays().size();
        if (now != before) {
          EXPECT_EQ(s, 0) << "minute " << m;
          EXPECT_EQ(now - before, 1u) << "minute " << m;
          EXPECT_EQ(SignalPlays().back(), SoundFile("signal_1.wav"));
          heard.insert(m);
        }
      }
    }
    EXPECT_EQ(heard, c.Minutes);
    Sound.Clear();
  }
}

TEST_F(Schedule, AnEveryMinuteSignalSoundsAtTheFirstTickAfterStart) {
  Create("[Signal]\r\nInterval=1\r\nUseSoundCard=1\r\nSCmode=3\r\nUsePCSpeaker=0\r\n");
  TickAt(7, 29, 55);
  EXPECT_EQ(SignalPlays(), std::vector<std::string>{SoundFile("signal_3.wav")});
  TickAt(7, 29, 56);
  EXPECT_EQ(SignalPlays().size(), 1u);
  TickAt(7, 30, 0);
  EXPECT_EQ(SignalPlays().size(), 2u);
}

TEST_F(Schedule, TheSignalFileComesFromItsLevelList) {
  Start({});
  const std::string external = SoundFile("chime.wav");
  QFile(QString::fromStdString(external)).open(QIODevice::WriteOnly);
  struct TCase {
    bool UseCard;
    int Level;
    std::string External;
    std::string Played;  // "" = nothing
  };
  const TCase cases[] = {
      {true, 0, "", SoundFile("signal_0.wav")},
      {true, 1, "", SoundFile("signal_1.wav")},
      {true, 2, external, SoundFile("signal_2.wav")},
      {true, 3, "", SoundFile("signal_3.wav")},
      {true, 4, external, external},
      {true, 4, "", ""},
      {true, 4, external + ".moved", ""},
      {true, -1, "", ""},
      {false, 2, "", ""},
  };
  int minute = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level << " file '" << c.External << "'");
    UseSignal(1, c.Level);
    Store->Set(&TSettings::SignalUseSoundCard, c.UseCard);
    Store->Set(&TSettings::SignalExternalFile, c.External);
    Sound.Clear();
    TickAt(9, minute++, 0);
    const auto plays = Sound.Plays();
    if (c.Played.empty()) {
      EXPECT_TRUE(plays.empty());
    } else {
      ASSERT_EQ(plays.size(), 1u);
      EXPECT_EQ(plays[0].Name, c.Played);
      EXPECT_EQ(plays[0].Flags, SND_ASYNC);
    }
  }
}

TEST_F(Schedule, TheSignalBeepSoundsTheTableFrequencyFor300ms) {
  Start({});
  UseSignal(1, 2);
  Store->Set(&TSettings::SignalUsePCSpeaker, true);
  const std::pair<int, int> cases[] = {{0, 800},  {1, 1200}, {2, 1500}, {3, 3000},
                                       {4, 4500}, {5, 6000}, {-1, 0}};
  int minute = 0;
  for (const auto& [tone, frequency] : cases) {
    SCOPED_TRACE(testing::Message() << "tone " << tone);
    Store->Set(&TSettings::SignalPCmode, tone);
    Sound.Clear();
    TickAt(10, minute++, 0);
    EXPECT_EQ(SignalPlays().size(), 1u);  // the card's part sounds as well
    const auto beeps = Sound.Beeps();
    if (frequency == 0) {
      EXPECT_TRUE(beeps.empty());
    } else {
      ASSERT_EQ(beeps.size(), 1u);
      EXPECT_EQ(beeps[0].Frequency, frequency);
      EXPECT_EQ(beeps[0].Duration, 300);
    }
  }
  // The speaker alone, without the card.
  Store->Set(&TSettings::SignalUseSoundCard, false);
  Store->Set(&TSettings::SignalPCmode, 0);
  Sound.Clear();
  TickAt(10, 30, 0);
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_EQ(Sound.Beeps().size(), 1u);
}

TEST_F(Schedule, ASignalDuringAnAlertReplacesItsSoundOnly) {
  Start({{"Wake", "07:30"}});
  UseSignal(6, 2);
  // In the same tick the alert would cut the signal short at once: only the ring starts (a
  // signal played first would also drop the ring armed for the minute).
  TickAt(7, 30, 0);
  const auto plays = Sound.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].Name, SoundFile("ring_2.wav"));
  // A quarter of an hour later the signal takes the channel; the alert rings on otherwise.
  for (int m = 31; m <= 45; ++m) TickAt(7, m, 0);
  EXPECT_EQ(Sound.Current(), SoundFile("signal_2.wav"));
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(Alerts(), 1);
  Ringer().Timer1Timer();
  TickAt(7, 45, 1);
  EXPECT_TRUE(Shown().AlarmMarkShown);  // still blinking
}

}  // namespace
