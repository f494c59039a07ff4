// The sound device is readied in the last seconds before a minute that sounds, and only then.
#include <QCheckBox>
#include <QComboBox>

#include "clock_fixture.h"

namespace {

class Warm : public ClockTest {
 protected:
  // One alarm at 07:30 on every day, ringing as config.cfg says; the signal as given.
  void Start(const std::string& alarm, const std::string& signal, bool enabled = true) {
    MakeSoundFiles();
    WriteConfig("[Signal]\r\n" + signal + "[Alarm]\r\n" + alarm +
                "[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=1111111\r\n"
                "0Enabled=" +
                (enabled ? "1" : "0") + "\r\n");
    Create();
    Form->ClkTimer->stop();  // the tests run the tick themselves
    Sound.BeepsTakeTime = false;
  }
  // The seconds of the minute before hour:minute at which the tick readied the device.
  std::vector<int> WarmSecondsBefore(int hour, int minute) {
    std::vector<int> seconds;
    const int h = minute == 0 ? (hour + 23) % 24 : hour;
    const int m = (minute + 59) % 60;
    for (int s = 0; s < 60; ++s) {
      const int before = Sound.Prepares;
      Clock.Set(2026, 12, 14, h, m, s);
      Tick();
      if (Sound.Prepares != before) seconds.push_back(s);
    }
    return seconds;
  }
};

const std::vector<int> kLastFive = {55, 56, 57, 58, 59};
const std::string kSignalOff = "Interval=0\r\n";
const std::string kRingBoth = "UseSoundCard=1\r\nUsePCSpeaker=1\r\n";

TEST_F(Warm, AnAlarmMinuteIsPreparedInItsLastSecondsOnly) {
  Start(kRingBoth, kSignalOff);
  EXPECT_EQ(WarmSecondsBefore(7, 30), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(7, 31), std::vector<int>{});
  EXPECT_EQ(WarmSecondsBefore(8, 30), std::vector<int>{});
}

TEST_F(Warm, EitherSoundOfTheAlarmIsReason) {
  const std::pair<std::string, bool> cases[] = {
      {"UseSoundCard=1\r\nUsePCSpeaker=0\r\n", true},
      {"UseSoundCard=0\r\nUsePCSpeaker=1\r\n", true},
      {"UseSoundCard=0\r\nUsePCSpeaker=0\r\n", false},
  };
  for (const auto& [alarm, warms] : cases) {
    SCOPED_TRACE(alarm);
    Start(alarm, kSignalOff);
    EXPECT_EQ(WarmSecondsBefore(7, 30), warms ? kLastFive : std::vector<int>{});
  }
}

TEST_F(Warm, AnAlarmSwitchedOffIsNoReason) {
  Start(kRingBoth, kSignalOff, false);
  EXPECT_EQ(WarmSecondsBefore(7, 30), std::vector<int>{});
}

TEST_F(Warm, TheSignalsMinutesArePrepared) {
  // Every 15 minutes, through the sound card or the speaker.
  Start(kRingBoth, "Interval=6\r\nUseSoundCard=1\r\nUsePCSpeaker=0\r\n");
  EXPECT_EQ(WarmSecondsBefore(9, 15), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(10, 0), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(9, 16), std::vector<int>{});
  Config().CheckBox9->setChecked(false);
  Config().CheckBox10->setChecked(true);
  EXPECT_EQ(WarmSecondsBefore(9, 45), kLastFive);
  Config().CheckBox10->setChecked(false);
  EXPECT_EQ(WarmSecondsBefore(9, 45), std::vector<int>{});
}

}  // namespace
