// Ringing an alert and silencing it: the sound file of the level list in a loop, the
// alarm-off hot key, the notification, the blinking mark and the tray frames.
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "engine_fixture.h"

namespace {

constexpr char kAtomName[] = "DawnrookAlertAbort";

class Alert : public EngineTest {
 protected:
  void SetUp() override { Create(); }

  struct TFrame {
    bool MarkShown;
    int Tray;
  };
  // Runs the blink this many times and gives what each run showed.
  std::vector<TFrame> Blink(int times) {
    std::vector<TFrame> frames;
    for (int k = 0; k < times; ++k) {
      Ringer().Timer1Timer();
      frames.push_back({Shown().AlarmMarkShown, Ringer().TrayFrame()});
    }
    return frames;
  }
  // The atom of the alert's name, as any holder of the name would get it.
  uint16_t AlertAtom() {
    const uint16_t atom = HotKeys.GlobalAddAtom(kAtomName);
    HotKeys.GlobalDeleteAtom(atom);
    return atom;
  }
};

TEST_F(Alert, BlinksTheMarkAndStepsTheTrayFrames) {
  QSignalSpy alerting(&Ringer(), &TAlert::AlertingChanged);
  ASSERT_FALSE(Shown().AlarmMarkShown);
  Ring();
  EXPECT_TRUE(Ringer().Alerting());
  ASSERT_EQ(alerting.count(), 1);
  EXPECT_TRUE(alerting[0][0].toBool());
  EXPECT_EQ(Ringer().TrayFrame(), 4);  // nothing shows before the first blink
  EXPECT_FALSE(Shown().AlarmMarkShown);

  QSignalSpy tray(&Ringer(), &TAlert::TrayChanged);
  QSignalSpy face(&Engine->Face(), &TClockFace::Changed);
  const std::vector<TFrame> frames = Blink(12);
  for (size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k].MarkShown, k % 2 == 0) << k;
    EXPECT_EQ(frames[k].Tray, static_cast<int>(k % 5)) << k;
  }
  // The views hear of each step.
  EXPECT_EQ(tray.count(), 12);
  EXPECT_EQ(face.count(), 12);
}

TEST_F(Alert, TheBlinkRunsByItselfAndTheAlertNeverEndsByItself) {
  std::vector<TFrame> frames;
  QObject::connect(&Ringer(), &TAlert::TrayChanged, [&] {
    frames.push_back({Shown().AlarmMarkShown, Ringer().TrayFrame()});
  });
  Ring();
  // Two full turns of the animation, however slowly the timer comes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 10; }, 30000));
  for (size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k].MarkShown, k % 2 == 0) << k;
    EXPECT_EQ(frames[k].Tray, static_cast<int>(k % 5)) << k;
  }
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Alerts(), 1);
  EXPECT_EQ(Sound.Current(), SoundFile("ring_2.wav"));  // not stopped
}

TEST_F(Alert, TheRingFileComesFromTheLevelList) {
  const std::string external = SoundFile("my ring.wav");
  QFile(QString::fromStdString(external)).open(QIODevice::WriteOnly);
  struct TCase {
    int Level;
    std::string External;
    std::string Played;  // "" = nothing plays
  };
  const TCase cases[] = {
      {0, "", SoundFile("ring_0.wav")},
      {1, external, SoundFile("ring_1.wav")},  // the external file only for its own level
      {2, "", SoundFile("ring_2.wav")},
      {3, "", SoundFile("ring_3.wav")},
      {4, external, external},
      {4, external + ".gone", ""},
      {4, "", ""},
      {-1, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level << " file '" << c.External << "'");
    Store->Set(&TSettings::AlarmSCmode, c.Level);
    Store->Set(&TSettings::AlarmExternalFile, c.External);
    Sound.Clear();
    Ring();
    const auto plays = Sound.Plays();
    if (c.Played.empty()) {
      EXPECT_TRUE(plays.empty());
    } else {
      ASSERT_EQ(plays.size(), 1u);
      EXPECT_EQ(plays[0].Name, c.Played);
      EXPECT_EQ(plays[0].Flags, SND_ASYNC | SND_LOOP);
    }
    // Whatever plays, the alert rings.
    EXPECT_TRUE(Ringer().Alerting());
    EXPECT_EQ(HotKeys.Registered.size(), 1u);
    Ringer().StopAlert();
  }
}

TEST_F(Alert, TheHotKeyIsRegisteredUnderTheAtomWithItsModifiersAndReleased) {
  struct TCase {
    int32_t Code;  // as config.cfg stores it
    uint32_t Modifiers;
    uint32_t Vk;
  };
  const TCase cases[] = {
      {3088, 3, 'X'},    // Ctrl + Alt + X
      {4112, 4, 0x70},   // Shift + F1
      {116, 0, 0x74},    // F5 alone
      {15081, 15, 'Q'},  // all four
      {10065, 9, 'A'},   // Alt + Win
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    Store->Set(&TSettings::HotKey, c.Code);
    Ring();
    const uint16_t atom = AlertAtom();
    EXPECT_NE(atom, 0);
    ASSERT_EQ(HotKeys.Registered.size(), 1u);
    ASSERT_EQ(HotKeys.Registered.count(atom), 1u);
    EXPECT_EQ(HotKeys.Registered[atom].Modifiers, c.Modifiers);
    EXPECT_EQ(HotKeys.Registered[atom].Vk, c.Vk);
    EXPECT_FALSE(AtomReleased(atom));
    Ringer().StopAlert();
    EXPECT_TRUE(HotKeys.Registered.empty());
    EXPECT_TRUE(AtomReleased(atom));
  }
}

TEST_F(Alert, WithoutAHotKeyNoAtomIsTaken) {
  Store->Set(&TSettings::HotKey, 0);
  Ring();
  EXPECT_EQ(HotKeys.RegisterCalls, 0);
  EXPECT_TRUE(AtomReleased(0xC000));
  Ringer().StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
}

TEST_F(Alert, ARefusedHotKeyLeavesTheAlertRingingAndIsStillReleased) {
  HotKeys.Refuse = true;
  Ring();
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(HotKeys.RegisterCalls, 1);
  const uint16_t atom = AlertAtom();
  EXPECT_FALSE(AtomReleased(atom));  // the alert holds it
  Ringer().StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
  EXPECT_TRUE(AtomReleased(atom));
}

TEST_F(Alert, ASilentAlertStillBlinksAndHoldsTheHotKey) {
  Store->Set(&TSettings::AlarmUseSoundCard, false);
  Store->Set(&TSettings::AlarmUsePCSpeaker, false);
  Ring();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Ringer().TrayFrame() != 4; }, 10000));
  QTest::qWait(200);
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_TRUE(Sound.Beeps().empty());
  EXPECT_TRUE(Ringer().Alerting());
  ASSERT_EQ(HotKeys.Registered.size(), 1u);
  // Only a stop ends it: here the hot key, pressed as the platform reports it.
  ASSERT_TRUE(HotKeys.OnHotKey);
  HotKeys.OnHotKey(HotKeys.Registered.begin()->first);
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(Ringer().TrayFrame(), 4);
}

TEST_F(Alert, StopEndsEverythingButLeavesTheMarkToTheTick) {
  QSignalSpy alerting(&Ringer(), &TAlert::AlertingChanged);
  Ring();
  const uint16_t atom = AlertAtom();
  Blink(3);  // mark shown, tray at frame 2
  ASSERT_TRUE(Shown().AlarmMarkShown);
  ASSERT_EQ(Ringer().TrayFrame(), 2);
  Sound.Clear();

  Ringer().StopAlert();
  EXPECT_FALSE(Ringer().Alerting());
  ASSERT_EQ(Sound.Plays().size(), 1u);
  EXPECT_EQ(Sound.Plays()[0].Name, "");
  EXPECT_EQ(Sound.Plays()[0].Flags, 0u);
  EXPECT_EQ(Ringer().TrayFrame(), 4);
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
  EXPECT_TRUE(AtomReleased(atom));
  EXPECT_EQ(Notifier.Log.back().Kind, "close");
  ASSERT_EQ(alerting.count(), 2);
  EXPECT_FALSE(alerting[1][0].toBool());
  // The blink has stopped: however long one waits, nothing moves.
  QTest::qWait(400);
  EXPECT_EQ(Ringer().TrayFrame(), 4);
  // The mark keeps its last state until the tick hides it.
  EXPECT_TRUE(Shown().AlarmMarkShown);
  TickAt(7, 29, 56);
  EXPECT_FALSE(Shown().AlarmMarkShown);
}

TEST_F(Alert, TheTickKeepsTheMarkWhileTheAlertRings) {
  Ring();
  Blink(1);
  TickAt(7, 29, 56);
  EXPECT_TRUE(Shown().AlarmMarkShown);
}

TEST_F(Alert, StopWhenIdleIsHarmlessAndStillSilencesPreviews) {
  QSignalSpy alerting(&Ringer(), &TAlert::AlertingChanged);
  Engine->Previews().PlayPreview(SoundFile("signal_1.wav"), true);
  Engine->Previews().PreviewMelody(4);  // not yet at its first note
  ASSERT_EQ(Sound.Current(), SoundFile("signal_1.wav"));
  Ringer().StopAlert();
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Ringer().TrayFrame(), 4);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
  Ringer().StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
  EXPECT_EQ(alerting.count(), 0);
  // The melody preview was stopped before its first note.
  QTest::qWait(400);
  EXPECT_TRUE(Sound.Beeps().empty());
}

TEST_F(Alert, AStartWhileRingingRestartsItAndOneStopEndsIt) {
  Store->Set(&TSettings::AlarmUsePCSpeaker, true);
  Store->Set(&TSettings::AlarmPCmode, 8);  // 2000, 1200, 2000, 1200 Hz
  Ring();
  // Wait for a first note of the melody, so that a restart shows as the first note again.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return !Sound.Beeps().empty() && Sound.Beeps().back().Frequency == 2000; }, 10000));
  const uint16_t atom = AlertAtom();
  while (Ringer().TrayFrame() != 2) Blink(1);
  const bool markBefore = Shown().AlarmMarkShown;
  const size_t beepsBefore = Sound.Beeps().size();

  Ring();
  EXPECT_TRUE(Ringer().Alerting());
  // The sound file starts again from its beginning.
  EXPECT_EQ(Alerts(), 2);
  EXPECT_EQ(Sound.Current(), SoundFile("ring_2.wav"));
  // The mark goes on from its state; the tray animation starts again at frame 0.
  const std::vector<TFrame> after = Blink(2);
  EXPECT_EQ(after[0].MarkShown, !markBefore);
  EXPECT_EQ(after[0].Tray, 0);
  EXPECT_EQ(after[1].Tray, 1);
  // The melody starts at its first note.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Sound.Beeps().size() > beepsBefore; }, 10000));
  EXPECT_EQ(Sound.Beeps()[beepsBefore].Frequency, 2000);
  // Registered again under the same atom: refused, and the first registration stays.
  EXPECT_EQ(HotKeys.RegisterCalls, 2);
  ASSERT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(HotKeys.Registered.count(atom), 1u);

  Ringer().StopAlert();
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(Ringer().TrayFrame(), 4);
  // Nothing more sounds once the tone that was sounding is over.
  QTest::qWait(200);
  const size_t stoppedAt = Sound.Beeps().size();
  QTest::qWait(500);
  EXPECT_EQ(Sound.Beeps().size(), stoppedAt);
}

TEST_F(Alert, TheHotKeyMessageStopsTheAlertWhateverItsId) {
  Ring();
  Ringer().WMHotKey(12345);
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(HotKeys.Registered.empty());
}

TEST_F(Alert, ReleasingTheHotKeyAloneKeepsTheAlertRinging) {
  Ring();
  const uint16_t atom = AlertAtom();
  Ringer().ReleaseAlertHotKey();
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_TRUE(AtomReleased(atom));
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), SoundFile("ring_2.wav"));
  Blink(1);
  EXPECT_EQ(Ringer().TrayFrame(), 0);
  // The stop that follows does no hot-key work.
  Ringer().StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
}

TEST_F(Alert, TheNotificationSaysWhatRingsAndClosesWithTheAlert) {
  struct TCase {
    std::vector<TRinging> Items;
    const char* Summary;
    const char* Body;
  };
  const TCase cases[] = {
      {{Occurrence("Wake")}, "Wake", "07:30"},
      {{Occurrence("Wake", "07:30", 1)}, "Wake", "07:30 \u2014 1 minute late"},
      {{Occurrence("Wake", "07:30", 12), Occurrence("Tea", "07:30", 12)},
       "Wake, Tea",
       "07:30 \u2014 12 minutes late"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Body);
    Notifier.Log.clear();
    Ringer().StartAlert(c.Items);
    ASSERT_EQ(Notifier.Log.size(), 1u);
    EXPECT_EQ(Notifier.Log[0].Kind, "alert");
    EXPECT_EQ(Notifier.Log[0].Summary, c.Summary);
    EXPECT_EQ(Notifier.Log[0].Body, c.Body);
    EXPECT_EQ(Ringer().Summary(), c.Summary);
    Ringer().StopAlert();
    EXPECT_EQ(Notifier.Log.back().Kind, "close");
  }
  // Switched off, the alert still rings but shows nothing.
  Store->Set(&TSettings::Notify, false);
  Notifier.Log.clear();
  Ring("Wake", "07:30", 0);
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_TRUE(Notifier.Of("alert").empty());
}

TEST_F(Alert, TheNotificationsButtonsStopOrSnooze) {
  Ring("Wake", "07:30", 0);
  ASSERT_TRUE(Notifier.OnAction);
  Notifier.OnAction("stop");
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(SnoozedUntil(), "");
  // Stop from a notification of an alert that has ended does nothing, nor does snooze.
  Notifier.OnAction("stop");
  Notifier.OnAction("snooze");
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(SnoozedUntil(), "");
  Ring("Wake", "07:30", 0);
  Notifier.OnAction("snooze");
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(SnoozedUntil(), "07:39");
}

// Whether the alert is heard: asked at its start, never waited for; what the server answers
// is said in the notification and the tooltip while it rings.
TEST_F(Alert, WhatCannotBeHeardIsSaidInTheNotificationAndTheTooltip) {
  struct TCase {
    TAudibility Answer;
    const char* Said;  // "" for nothing
  };
  const TCase cases[] = {
      {TAudibility::Muted, "Sound is muted: Wake rings silently"},
      {TAudibility::ZeroVolume, "Sound volume is at 0%: Wake rings silently"},
      {TAudibility::NoOutput, "No sound output: Wake rings silently"},
      {TAudibility::Audible, ""},
      {TAudibility::Unknown, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Said);
    Notifier.Log.clear();
    Ring("Wake", "07:30", 0);
    EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Alarm: Wake", TStreamRole::Alarm, true, {}}));
    ASSERT_EQ(Sound.PendingChecks(), 1);
    ASSERT_EQ(Notifier.Of("alert").size(), 1u);  // shown at once, not after the answer
    Sound.Answer(c.Answer);
    const auto alerts = Notifier.Of("alert");
    const std::string said = c.Said;
    if (said.empty()) {
      EXPECT_EQ(alerts.size(), 1u);
      EXPECT_EQ(Ringer().ToolTip().find("rings silently"), std::string::npos);
    } else {
      ASSERT_EQ(alerts.size(), 2u);  // the same notification, its body told
      EXPECT_EQ(alerts[1].Summary, "Wake");
      EXPECT_EQ(alerts[1].Body, "07:30\n" + said);
      EXPECT_NE(Ringer().ToolTip().find(said), std::string::npos);
    }
    Ringer().StopAlert();
    EXPECT_EQ(Ringer().ToolTip().find("rings silently"), std::string::npos);
  }
}

TEST_F(Alert, AnAnswerForAnAlertThatEndedSaysNothing) {
  Ring("Wake", "07:30", 0);
  Ringer().StopAlert();
  Sound.Answer(TAudibility::Muted);
  // A countdown of one second runs out.
  Timers().StepCountdownField(3);
  Timers().StartCountdown(1);
  Clock.Pass(2);
  Timers().ActiveTimerTimer();
  EXPECT_EQ(Sound.Streams.back(), (TStreamInfo{"Timer 1", TStreamRole::Alarm, true, {}}));
  // The earlier check's answer never reaches the countdown's alert; its own does.
  EXPECT_EQ(Ringer().ToolTip().find("rings silently"), std::string::npos);
  Sound.Answer(TAudibility::ZeroVolume);
  const auto timers = Notifier.Of("timer");
  ASSERT_FALSE(timers.empty());
  EXPECT_NE(timers.back().Body.find("Sound volume is at 0%: Timer 1 rings silently"),
            std::string::npos);
  EXPECT_EQ(Notifier.Of("alert").size(), 1u);
}

TEST_F(Alert, NothingToHearIsNotAsked) {
  Store->Set(&TSettings::AlarmUseSoundCard, false);
  Store->Set(&TSettings::AlarmUsePCSpeaker, false);
  Ring("Wake", "07:30", 0);
  EXPECT_EQ(Sound.PendingChecks(), 0);
}

}  // namespace
