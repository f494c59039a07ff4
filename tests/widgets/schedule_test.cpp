// The once-a-minute scheduling of the tick: the timed signal and the alarms of the list.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <set>

#include "clock_fixture.h"

namespace {

struct TAlarm {
  std::string Time;
  std::string Mask = "1111111";
  bool Enabled = true;
};

class Schedule : public ClockTest {
 protected:
  // The widget with these alarms loaded from config.cfg, the signal off and the alarm
  // ringing through the sound card only (ring_2.wav), so an alert shows as one loop play.
  void Start(const std::vector<TAlarm>& alarms) {
    std::string text =
        "[Signal]\r\nInterval=0\r\nUsePCSpeaker=0\r\n"
        "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n"
        "[Additional]\r\nHotKey=3088\r\n"  // Ctrl + Alt + X
        "[Alarms]\r\nCount=" +
        std::to_string(alarms.size()) + "\r\n";
    for (size_t n = 0; n < alarms.size(); ++n) {
      const std::string k = std::to_string(n);
      text += k + "Caption=Alarm " + k + "\r\n" + k + "Time=" + alarms[n].Time + "\r\n" + k +
              "DOF=" + alarms[n].Mask + "\r\n" + k + "Enabled=" + (alarms[n].Enabled ? "1" : "0") +
              "\r\n";
    }
    MakeSoundFiles();
    WriteConfig(text);
    Create();
    Form->ClkTimer->stop();  // the tests run the tick themselves
    Sound.BeepsTakeTime = false;
  }

  // Alerts started so far: each one starts the ring in a loop.
  int Alerts() const {
    int n = 0;
    for (const auto& p : Sound.Plays()) n += p.Flags == (SND_ASYNC | SND_LOOP);
    return n;
  }
  std::vector<std::string> SignalPlays() const {
    std::vector<std::string> names;
    for (const auto& p : Sound.Plays())
      if (p.Flags == SND_ASYNC) names.push_back(p.Name);
    return names;
  }
  void UseSignal(int interval, int level) {
    TF_Config::SetItemIndex(Config().ComboBox5, interval);
    Config().CheckBox9->setChecked(true);
    TF_Config::SetItemIndex(Config().ComboBox4, level);
  }
  void TickOn(int day, int hour, int minute, int second) {
    Clock.Set(2026, 12, day, hour, minute, second);
    Tick();
  }
};

TEST_F(Schedule, TwoAlarmsInTheSameMinuteStartTwoAlertsInOneTick) {
  Start({{"07:30"}, {"07:31"}, {"07:30"}});
  ASSERT_EQ(Form->AlertHotKey.Key, 'X');
  TickAt(7, 29, 59);
  EXPECT_EQ(Alerts(), 0);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 2);
  // Both registered the hot key; the second was refused while the first stays.
  EXPECT_EQ(HotKeys.RegisterCalls, 2);
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_TRUE(Form->Alerting);
  // A ringing alert makes no difference to the next alarm.
  TickAt(7, 31, 0);
  EXPECT_EQ(Alerts(), 3);
}

TEST_F(Schedule, AnAlarmFiresOnceInItsMinuteEvenFromTheFirstTick) {
  Start({{"07:30"}});
  Clock.Set(2026, 12, 14, 7, 30, 40);  // the program starts inside the alarm's minute
  Tick();
  EXPECT_EQ(Alerts(), 1);
  for (int s = 41; s < 60; ++s) TickAt(7, 30, s);
  EXPECT_EQ(Alerts(), 1);
  Form->StopAlert();
  TickAt(7, 30, 59);  // still the same minute after a stop
  TickAt(7, 31, 0);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_FALSE(Form->Alerting);
}

TEST_F(Schedule, AlarmsFireOnTheirWeekdaysOnlyAndOnlyWhenChecked) {
  Start({{"07:30", "0111110"}, {"07:30", "1111111", false}, {"07:30", "01"}});
  // 13 December 2026 is a Sunday.
  struct TCase {
    int Day;
    int Expected;
  };
  const TCase cases[] = {{13, 0}, {14, 2}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.Day);
    const int before = Alerts();
    TickOn(c.Day, 7, 29, 30);
    TickOn(c.Day, 7, 30, 0);
    TickOn(c.Day, 7, 30, 1);
    TickOn(c.Day, 7, 31, 0);
    // Monday also has the alarm whose mask ends after Monday.
    EXPECT_EQ(Alerts() - before, c.Expected);
    Form->StopAlert();
  }
}

TEST_F(Schedule, AMalformedTimeIsSkippedAndTheRestGoesOn) {
  Start({{"7:5"}, {"ab:cd"}, {""}, {"07:3x"}, {"x7:30"}, {"07:30"}});
  TickAt(7, 5, 0);
  EXPECT_EQ(Alerts(), 0);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 1);  // only the well-formed one
  EXPECT_EQ(Form->TimeLabel->text(), "07:30");
  EXPECT_EQ(Form->LastMinute, 30u);
  TickAt(7, 31, 0);
  EXPECT_EQ(Form->TimeLabel->text(), "07:31");
  EXPECT_EQ(Alerts(), 1);
}

TEST_F(Schedule, TheClockSetBackDoesNotRingAnAlarmAgainAndFarForwardMissesIt) {
  Start({{"02:30"}, {"02:45"}});
  TickAt(2, 29, 59);
  TickAt(2, 30, 0);
  EXPECT_EQ(Alerts(), 1);
  Form->StopAlert();
  TickAt(2, 40, 0);
  TickAt(3, 50, 0);  // set forward over 02:45, beyond the 30 minutes an alarm may be late
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  EXPECT_EQ(Notifier.Of("missed")[0].Summary, "Missed: Alarm 1 at 02:45");
  TickAt(2, 30, 0);  // and back an hour and twenty minutes: both have had their turn
  TickAt(2, 45, 0);
  TickAt(2, 46, 0);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Notifier.Of("missed").size(), 1u);
}

TEST_F(Schedule, TheSignalFollowsTheClockOncePerMinute) {
  Start({});
  struct TCase {
    int Interval;
    std::set<int> Minutes;
  };
  std::set<int> every, even;
  for (int m = 0; m < 60; ++m) {
    every.insert(m);
    if (m % 2 == 0) even.insert(m);
  }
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
          heard.insert(m);
        }
      }
    }
    EXPECT_EQ(heard, c.Minutes);
    Sound.Clear();
  }
}

TEST_F(Schedule, EveryMinuteSignalSoundsAtTheFirstTickAfterStart) {
  MakeSoundFiles();
  WriteConfig("[Signal]\r\nInterval=1\r\nUseSoundCard=1\r\nSCmode=3\r\nUsePCSpeaker=0\r\n");
  Create();
  Form->ClkTimer->stop();
  TickAt(7, 29, 55);
  EXPECT_EQ(SignalPlays(), std::vector<std::string>{ExeDir() + "signal_3.wav"});
  TickAt(7, 29, 56);
  EXPECT_EQ(SignalPlays().size(), 1u);
  TickAt(7, 30, 0);
  EXPECT_EQ(SignalPlays().size(), 2u);
}

TEST_F(Schedule, TheSignalFileComesFromItsLevelList) {
  Start({});
  const std::string external = Dir.filePath(QStringLiteral("chime.wav")).toStdString();
  QFile(QString::fromStdString(external)).open(QIODevice::WriteOnly);
  struct TCase {
    bool UseCard;
    int Level;
    std::string Edit4;
    std::string Played;  // "" = nothing
  };
  const TCase cases[] = {
      {true, 0, "", ExeDir() + "signal_0.wav"},
      {true, 1, "", ExeDir() + "signal_1.wav"},
      {true, 2, external, ExeDir() + "signal_2.wav"},
      {true, 3, "", ExeDir() + "signal_3.wav"},
      {true, 4, external, external},
      {true, 4, "", ""},
      {true, 4, external + ".moved", ""},
      {true, -1, "", ""},  // signal_-1.wav
      {false, 2, "", ""},
  };
  int minute = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level << " edit '" << c.Edit4 << "'");
    UseSignal(1, c.Level);
    Config().CheckBox9->setChecked(c.UseCard);
    Config().Edit4->setText(QString::fromStdString(c.Edit4));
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
  Config().CheckBox10->setChecked(true);
  const std::pair<int, int> cases[] = {{0, 800},  {1, 1200}, {2, 1500}, {3, 3000},
                                       {4, 4500}, {5, 6000}, {-1, 0}};
  int minute = 0;
  for (const auto& [tone, frequency] : cases) {
    SCOPED_TRACE(testing::Message() << "tone " << tone);
    TF_Config::SetItemIndex(Config().ComboBox3, tone);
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
  Config().CheckBox9->setChecked(false);
  TF_Config::SetItemIndex(Config().ComboBox3, 0);
  Sound.Clear();
  TickAt(10, 30, 0);
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_EQ(Sound.Beeps().size(), 1u);
}

TEST_F(Schedule, ASignalDuringAnAlertReplacesItsSoundOnly) {
  Start({{"07:30"}});
  UseSignal(6, 2);
  // In the same tick the alert starts after the signal and cuts it short.
  TickAt(7, 30, 0);
  const auto plays = Sound.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].Name, ExeDir() + "signal_2.wav");
  EXPECT_EQ(plays[1].Name, ExeDir() + "ring_2.wav");
  EXPECT_EQ(Sound.Current(), ExeDir() + "ring_2.wav");
  // A quarter of an hour later the signal takes the channel; the alert rings on otherwise.
  for (int m = 31; m <= 45; ++m) TickAt(7, m, 0);
  EXPECT_EQ(Sound.Current(), ExeDir() + "signal_2.wav");
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Form->Timer1->isActive());
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(Alerts(), 1);
  Form->Timer1Timer();
  TickAt(7, 45, 1);
  EXPECT_FALSE(Form->Label1->isHidden());  // still blinking
}

}  // namespace
