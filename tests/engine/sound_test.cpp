// The sound around the alert: the device readied ahead of a minute that sounds, the melody
// played tone by tone (never two at once, rests in silence, a one-pass preview, stops that
// let the sounding tone end), and the previews of the sound choices.
#include <QTest>

#include "engine_fixture.h"
#include "utc_seconds.h"

namespace {

using TBeeps = std::vector<TRecordingSound::TBeep>;

class Warm : public EngineTest {
 protected:
  // One alarm at 07:30 on every day, ringing as [Alarm] says; the signal as [Signal] says.
  void Start(const std::string& alarm, const std::string& signal, bool enabled = true) {
    Create("[Signal]\r\n" + signal + "[Alarm]\r\n" + alarm +
           AlarmsText({{"Wake", "07:30", "1111111", enabled}}));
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
const std::vector<int> kNone = {};
const char kSignalOff[] = "Interval=0\r\n";
const char kRingBoth[] = "UseSoundCard=1\r\nUsePCSpeaker=1\r\n";

TEST_F(Warm, AnAlarmMinuteIsPreparedInItsLastSecondsOnly) {
  Start(kRingBoth, kSignalOff);
  EXPECT_EQ(WarmSecondsBefore(7, 30), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(7, 31), kNone);
  EXPECT_EQ(WarmSecondsBefore(8, 30), kNone);
}

TEST_F(Warm, EitherSoundOfAnEnabledAlarmIsReason) {
  struct TCase {
    const char* Alarm;
    bool Enabled;
    bool Warms;
  };
  const TCase cases[] = {
      {"UseSoundCard=1\r\nUsePCSpeaker=0\r\n", true, true},
      {"UseSoundCard=0\r\nUsePCSpeaker=1\r\n", true, true},
      {"UseSoundCard=0\r\nUsePCSpeaker=0\r\n", true, false},
      {kRingBoth, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Alarm << c.Enabled);
    Start(c.Alarm, kSignalOff, c.Enabled);
    EXPECT_EQ(WarmSecondsBefore(7, 30), c.Warms ? kLastFive : kNone);
  }
}

TEST_F(Warm, TheSignalsMinutesArePrepared) {
  // Every 15 minutes, through the sound card or the speaker.
  Start(kRingBoth, "Interval=6\r\nUseSoundCard=1\r\nUsePCSpeaker=0\r\n");
  EXPECT_EQ(WarmSecondsBefore(9, 15), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(10, 0), kLastFive);
  EXPECT_EQ(WarmSecondsBefore(9, 16), kNone);
  Store->Set(&TSettings::SignalUseSoundCard, false);
  Store->Set(&TSettings::SignalUsePCSpeaker, true);
  EXPECT_EQ(WarmSecondsBefore(9, 45), kLastFive);
  Store->Set(&TSettings::SignalUsePCSpeaker, false);
  EXPECT_EQ(WarmSecondsBefore(9, 45), kNone);
}

// The nights the clocks change (Europe/Berlin): an alarm in the skipped hour rings with the
// first minute after it and is prepared for; one in the repeated hour rings once and is
// prepared for once.
class WarmAcrossClockChanges : public ZoneTest {
 protected:
  WarmAcrossClockChanges() : ZoneTest("Europe/Berlin") {}
  void SetUp() override {
    if (!ZoneKnown()) GTEST_SKIP() << "no time-zone data for Europe/Berlin";
    Create(kRingCardOnly + AlarmsText({{"Night", "02:30"}}));
  }
  // The seconds of the minute before the wall second minuteWall at which the tick readied
  // the device; the tick at minuteWall itself runs too.
  std::vector<int> WarmSecondsBefore(int64_t minuteWall) {
    std::vector<int> seconds;
    for (int s = 0; s < 60; ++s) {
      const int before = Sound.Prepares;
      TickWall(minuteWall - 60 + s);
      if (Sound.Prepares != before) seconds.push_back(s);
    }
    TickWall(minuteWall);
    return seconds;
  }
};

TEST_F(WarmAcrossClockChanges, AnAlarmOfTheSkippedHourIsPreparedForAtThreeOClock) {
  // 2026-03-29 01:00 UTC: 02:00 CET becomes 03:00 CEST.
  EXPECT_EQ(WarmSecondsBefore(UtcSeconds(2026, 3, 29, 1, 0)), kLastFive);
  EXPECT_EQ(Shown().TimeText, "03:00");
  EXPECT_EQ(Alerts(), 1);
}

TEST_F(WarmAcrossClockChanges, AnAlarmOfTheRepeatedHourIsPreparedForOnce) {
  // 2026-10-25 01:00 UTC: 03:00 CEST becomes 02:00 CET; 02:30 comes at 00:30 and 01:30 UTC.
  EXPECT_EQ(WarmSecondsBefore(UtcSeconds(2026, 10, 25, 0, 30)), kLastFive);
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(WarmSecondsBefore(UtcSeconds(2026, 10, 25, 1, 30)), kNone);
  EXPECT_EQ(Shown().TimeText, "02:30");
  EXPECT_EQ(Alerts(), 1);
}

class Melody : public EngineTest {
 protected:
  void SetUp() override {
    Create("[Alarm]\r\nUseSoundCard=0\r\nUsePCSpeaker=1\r\n[Signal]\r\nInterval=0\r\n");
    Sound.BeepsTakeTime = true;
  }
  void TearDown() override {
    Ringer().StopAlert();
    Engine.reset();  // waits for a sounding tone
  }
  // Runs the loop until this many tones have ended.
  bool WaitForBeeps(size_t count) {
    return QTest::qWaitFor([&] { return Sound.Beeps().size() >= count; }, 20000);
  }
  static std::vector<int> Frequencies(const TBeeps& beeps) {
    std::vector<int> f;
    for (const auto& b : beeps) f.push_back(b.Frequency);
    return f;
  }
  static void ExpectOneAfterAnother(const TBeeps& beeps) {
    for (size_t k = 1; k < beeps.size(); ++k)
      EXPECT_GE(beeps[k].Start, beeps[k - 1].End) << "tone " << k << " overlaps the one before";
  }
};

TEST_F(Melody, TheAlertsMelodyRepeatsToneByTone) {
  Store->Set(&TSettings::AlarmPCmode, 8);  // 2000, 1200, 2000, 1200
  Ring();
  ASSERT_TRUE(WaitForBeeps(10));
  Ringer().StopAlert();
  const TBeeps beeps = Sound.Beeps();
  for (size_t k = 0; k < beeps.size(); ++k) {
    EXPECT_EQ(beeps[k].Frequency, MelodyNotes(8)[k % 4].Frequency) << k;
    EXPECT_EQ(beeps[k].Duration, 150) << k;
  }
  ExpectOneAfterAnother(beeps);
}

TEST_F(Melody, ASlowToneKeepsTheNextWaitingInsteadOfOverlapping) {
  Sound.BeepExtraMs = 60;                  // each tone outlasts its slot in the melody
  Store->Set(&TSettings::AlarmPCmode, 9);  // 1500, 1200, 1000, 850
  Ring();
  ASSERT_TRUE(WaitForBeeps(6));
  Ringer().StopAlert();
  const TBeeps beeps = Sound.Beeps();
  const std::vector<int> expected = {1500, 1200, 1000, 850, 1500, 1200};
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(beeps[k].Frequency, expected[k]) << k;  // no tone skipped
  ExpectOneAfterAnother(beeps);
}

TEST_F(Melody, RestsAreSilent) {
  Store->Set(&TSettings::AlarmPCmode, 5);  // five tones, one long, with rests between
  Ring();
  ASSERT_TRUE(WaitForBeeps(6));
  Ringer().StopAlert();
  const TBeeps beeps = Sound.Beeps();
  for (const auto& b : beeps) EXPECT_EQ(b.Frequency, 1300);  // no beep for a rest
  const std::vector<int> durations = {150, 150, 350, 150, 150, 150};
  for (size_t k = 0; k < durations.size(); ++k) EXPECT_EQ(beeps[k].Duration, durations[k]) << k;
  ExpectOneAfterAnother(beeps);
}

TEST_F(Melody, AStopWhileAToneSoundsLetsItEndAndStartsNoOther) {
  Sound.BeepExtraMs = 1000;  // a tone that lasts, so the stop surely comes while it sounds
  Store->Set(&TSettings::AlarmPCmode, 0);  // 800 Hz for 300 ms, a rest, again
  Ring();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Sounding == 300; }, 20000));
  const auto stoppedAt = std::chrono::steady_clock::now();
  Ringer().StopAlert();
  EXPECT_EQ(Sound.Sounding, 300);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Sounding == 0; }, 20000));
  QTest::qWait(1000);  // long enough for the rest and the next tone, had the melody gone on
  const TBeeps beeps = Sound.Beeps();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].Frequency, 800);
  EXPECT_GT(beeps[0].End, stoppedAt);
  EXPECT_FALSE(Ringer().Alerting());
}

TEST_F(Melody, APreviewPlaysOnePassAndStops) {
  Engine->Previews().PreviewMelody(4);  // three tones
  ASSERT_TRUE(WaitForBeeps(3));
  QTest::qWait(1500);  // long enough for the melody's next pass, had it gone on
  EXPECT_EQ(Frequencies(Sound.Beeps()), (std::vector<int>{1300, 1300, 1300}));
  EXPECT_FALSE(Ringer().Alerting());
}

TEST_F(Melody, ARestartWaitsForTheSoundingToneThenBeginsAtTheFirstNote) {
  Store->Set(&TSettings::AlarmPCmode, 0);  // 800 Hz for 300 ms, then a rest
  Ring();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Sounding == 300; }, 20000));
  Store->Set(&TSettings::AlarmPCmode, 10);  // 850, 1000, 1200, 1500
  Ring();
  ASSERT_TRUE(WaitForBeeps(6));
  Ringer().StopAlert();
  const TBeeps beeps = Sound.Beeps();
  EXPECT_EQ(Frequencies({beeps.begin(), beeps.begin() + 6}),
            (std::vector<int>{800, 850, 1000, 1200, 1500, 850}));
  ExpectOneAfterAnother(beeps);
}

TEST_F(Melody, NoMelodyLeavesTheAlertRingingInSilence) {
  for (int index : {-1, 12}) {
    SCOPED_TRACE(index);
    Store->Set(&TSettings::AlarmPCmode, index);
    Ring();
    QTest::qWait(500);
    EXPECT_TRUE(Ringer().Alerting());  // the alert itself goes on
    Ringer().StopAlert();
  }
  EXPECT_TRUE(Sound.Beeps().empty());
}

TEST_F(Melody, PreviewsOfTheSoundChoices) {
  Sound.BeepsTakeTime = false;
  // A file plays once or looped; a file that is not there plays nothing; StopSound ends it.
  Engine->Previews().PlayPreview(SoundFile("signal_1.wav"), false);
  Engine->Previews().PlayPreview(SoundFile("ring_3.wav"), true);
  Engine->Previews().PlayPreview(SoundFile("gone.wav"), true);
  const auto plays = Sound.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].Name, SoundFile("signal_1.wav"));
  EXPECT_EQ(plays[0].Flags, SND_ASYNC);
  EXPECT_EQ(plays[1].Name, SoundFile("ring_3.wav"));
  EXPECT_EQ(plays[1].Flags, SND_ASYNC | SND_LOOP);
  Engine->Previews().StopSound();
  EXPECT_EQ(Sound.Current(), "");
  // A signal tone beeps its 300 ms; no tone, no beep.
  Engine->Previews().PreviewBeep(1500);
  Engine->Previews().PreviewBeep(0);
  ASSERT_EQ(Sound.Beeps().size(), 1u);
  EXPECT_EQ(Sound.Beeps()[0].Frequency, 1500);
  EXPECT_EQ(Sound.Beeps()[0].Duration, 300);
  EXPECT_FALSE(Ringer().Alerting());
}

// The sound armed for the minute it is due, on the stream it will sound on, and taken up by
// the tick's play; dropped when it is no longer due.
class Armed : public EngineTest {
 protected:
  using TTime = TSoundOutput::TimePoint;
  void SetUp() override { Create(std::string(kRingCardOnly) + AlarmsText({{"Wake", "07:30"}})); }
  // Ticks 07:29:55 to 07:29:59, each 250 ms past its second; the moment of 07:30 on the
  // steady clock.
  TTime WarmUp() {
    for (int s = 55; s <= 59; ++s) {
      Clock.Set(2026, 12, 14, 7, 29, s);
      Clock.Now.wMilliseconds = 250;
      Tick();
    }
    Clock.Set(2026, 12, 14, 7, 30, 0);
    const TTime minute = Clock.SteadySource()();
    Clock.Set(2026, 12, 14, 7, 29, 59);
    return minute;
  }
  const TStreamInfo WakeStream{"Alarm: Wake", TStreamRole::Alarm, true, {}};
};

TEST_F(Armed, TheRingIsArmedForTheMinuteOnItsStreamAndTakenUpByTheAlert) {
  const TTime minute = WarmUp();
  ASSERT_EQ(Sound.Arms.size(), 5u);  // asked every warm second, for the same moment
  for (const auto& arm : Sound.Arms) {
    EXPECT_EQ(arm.Name, SoundFile("ring_2.wav"));
    EXPECT_EQ(arm.Flags, SND_ASYNC | SND_LOOP);
    EXPECT_EQ(arm.At, minute);
  }
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_EQ(Sound.Streams, std::vector<TStreamInfo>{WakeStream});  // named once, before
  TickAt(7, 30, 0);
  // The alert asks for the same sound at the same moment: it goes on as armed.
  EXPECT_EQ(Alerts(), 1);
  ASSERT_EQ(Sound.Arms.size(), 6u);
  EXPECT_EQ(Sound.Arms.back().At, minute);
  EXPECT_EQ(Sound.Streams.back(), WakeStream);
  EXPECT_TRUE(Sound.Disarms.empty());
}

TEST_F(Armed, AnAlarmSwitchedOffAfterItWasArmedIsDropped) {
  // Before the last warm second, and after it: the next tick drops what was armed.
  for (bool beforeLast : {true, false}) {
    SCOPED_TRACE(beforeLast);
    SetUp();
    Sound.Disarms.clear();
    const TTime minute = WarmUp();
    Store->SetAlarms({});
    if (beforeLast) {
      Clock.Set(2026, 12, 14, 7, 29, 59);
      Tick();
    } else {
      TickAt(7, 30, 0);
    }
    EXPECT_EQ(Sound.Disarms, std::vector<TTime>{minute});
    EXPECT_EQ(Alerts(), 0);
  }
}

TEST_F(Armed, ThePreviewsOwnPlayDropsTheArmedSoundWhichTheNextSecondArmsAgain) {
  WarmUp();
  Sound.Arms.clear();
  Engine->Previews().PlayPreview(SoundFile("signal_1.wav"), false);
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Preview", TStreamRole::Event, false, {}}));
  Clock.Set(2026, 12, 14, 7, 29, 59);
  Tick();
  ASSERT_EQ(Sound.Arms.size(), 1u);
  EXPECT_EQ(Sound.Arms[0].Name, SoundFile("ring_2.wav"));
  EXPECT_EQ(Sound.Streams.back(), WakeStream);
}

TEST_F(Armed, TheSignalIsArmedUnlessAnAlarmRingsInTheSameMinute) {
  Store->Set(&TSettings::SignalInterval, 6);  // every 15 minutes
  Store->Set(&TSettings::SignalUseSoundCard, true);
  Store->Set(&TSettings::SignalSCmode, 1);
  WarmUp();
  EXPECT_EQ(Sound.Arms.back().Name, SoundFile("ring_2.wav"));  // 07:30: the alarm's minute
  TickAt(7, 30, 0);
  EXPECT_EQ(Sound.Plays().size(), 1u);  // the ring alone
  Ringer().StopAlert();
  Sound.Arms.clear();
  Sound.Clear();
  for (int s = 55; s <= 59; ++s) TickAt(7, 44, s);
  ASSERT_FALSE(Sound.Arms.empty());
  EXPECT_EQ(Sound.Arms.back().Name, SoundFile("signal_1.wav"));
  EXPECT_EQ(Sound.Arms.back().Flags, SND_ASYNC);
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Signal", TStreamRole::Event, false, {}}));
  TickAt(7, 45, 0);
  ASSERT_EQ(Sound.Plays().size(), 1u);
  EXPECT_EQ(Sound.Plays()[0].Name, SoundFile("signal_1.wav"));
  EXPECT_EQ(Sound.Disarms.size(), 0u);
}

// An alarm that starts quietly: the ring's stream rises from its minute, the same when it is
// armed ahead and when the alert takes it up; what joins the ring goes on from where the rise
// is; a snooze's ring rises from its own start; a countdown rings at full, and so does an
// alarm that joins a countdown that rings.
TEST_F(Armed, AnAlarmsRingRisesFromItsMinuteASnoozesFromItsStartACountdownsNot) {
  Store->Set(&TSettings::RiseSeconds, 30);
  Store->Set(&TSettings::RiseStartLevel, 20);
  const TTime minute = WarmUp();
  const TRise rise{minute, std::chrono::seconds(30), 0.2};
  ASSERT_FALSE(Sound.Streams.empty());
  EXPECT_EQ(Sound.Streams.back().Rise, rise);
  EXPECT_EQ(Sound.Arms.back().At, minute);
  TickAt(7, 30, 0);
  ASSERT_EQ(Alerts(), 1);
  EXPECT_EQ(Sound.Streams.back().Rise, rise);
  EXPECT_EQ(Sound.Arms.back().At, minute);  // taken up as armed: no second start
  TickAt(7, 30, 5);
  Ringer().StartAlert({Occurrence("Tea", "07:30")});
  EXPECT_EQ(Sound.Streams.back().Name, "Alarm: Wake, Tea");
  EXPECT_EQ(Sound.Streams.back().Rise, rise);

  ASSERT_TRUE(Engine->Snooze());
  const int rang = Alerts();
  while (Alerts() == rang && Clock.WallSeconds() < UtcSeconds(2026, 12, 14, 7, 45, 0)) Awake(1);
  ASSERT_EQ(Alerts(), rang + 1);
  EXPECT_EQ(Clock.WallSeconds(), UtcSeconds(2026, 12, 14, 7, 40, 5));
  EXPECT_EQ(Sound.Streams.back().Rise,
            (TRise{Clock.SteadySource()(), std::chrono::seconds(30), 0.2}));
  Ringer().StopAlert();

  Timers().StepCountdownField(3);
  Timers().StartCountdown(1);
  Clock.Pass(2);
  Timers().ActiveTimerTimer();
  ASSERT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Timer 1", TStreamRole::Alarm, true, {}}));
  Ring("Wake");
  EXPECT_EQ(Sound.Streams.back(), WakeStream);
}

}  // namespace
