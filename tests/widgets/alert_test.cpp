// Ringing an alert and silencing it: blinking, tray animation, the looped WAV, the melody
// and the alarm-off hot key.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "clock_fixture.h"

namespace {

constexpr char kAtomName[] = "DawnrookAlertAbort";

class Alert : public ClockTest {
 protected:
  void SetUp() override {
    MakeSoundFiles();
    Create();
    // The tests drive the tick themselves.
    Form->ClkTimer->stop();
    Config().CheckBox7->setChecked(true);
    TF_Config::SetItemIndex(Config().ComboBox1, 2);
    Config().CheckBox8->setChecked(false);
  }

  void SetHotKey(uint16_t key, bool ctrl, bool alt, bool shift, bool win) {
    Form->AlertHotKey = THotKeyRec{key, ctrl, alt, shift, win};
  }

  // Whether the atom's last reference is gone: a new name then gets the lowest free atom,
  // which is the one the alert held.
  bool AtomReleased(uint16_t atom) {
    const uint16_t probe = HotKeys.GlobalAddAtom("AlertTestProbe");
    HotKeys.GlobalDeleteAtom(probe);
    return probe == atom;
  }

  std::vector<TRecordingSound::TPlay> LoopPlays() const {
    std::vector<TRecordingSound::TPlay> loops;
    for (const auto& p : Sound.Plays())
      if (p.Flags == (SND_ASYNC | SND_LOOP)) loops.push_back(p);
    return loops;
  }

  struct TFrame {
    bool LabelShown;
    int Tray;
  };
  std::vector<TFrame> Blink(int times) {
    std::vector<TFrame> frames;
    for (int k = 0; k < times; ++k) {
      Form->Timer1Timer();
      frames.push_back({!Form->Label1->isHidden(), Form->TrayIconIndex});
    }
    return frames;
  }
};

TEST_F(Alert, BlinksTheLabelAndStepsTheTrayIcon) {
  ASSERT_TRUE(Form->Label1->isHidden());
  Form->StartAlert();
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Form->Timer1->isActive());
  EXPECT_EQ(Form->Timer1->interval(), 100);
  EXPECT_EQ(Form->Timer1Tag, -1);
  EXPECT_EQ(Form->TrayIconIndex, 4);  // nothing shows before the first blink
  EXPECT_EQ(Form->Label1->text(), "ALARM");

  const std::vector<TFrame> frames = Blink(12);
  for (size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k].LabelShown, k % 2 == 0) << k;
    EXPECT_EQ(frames[k].Tray, static_cast<int>(k % 5)) << k;
  }
}

TEST_F(Alert, Timer1RunsTheBlinkingAndTheAlertNeverEndsByItself) {
  Form->StartAlert();
  std::vector<int> trays;
  bool labelSeen = false;
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < 1200) {
    QTest::qWait(20);
    labelSeen |= !Form->Label1->isHidden();
    if (trays.empty() || trays.back() != Form->TrayIconIndex) trays.push_back(Form->TrayIconIndex);
  }
  EXPECT_TRUE(labelSeen);
  // At least one full turn of the animation, frame by frame.
  ASSERT_GE(trays.size(), 7u);
  for (size_t k = 1; k < trays.size(); ++k) EXPECT_EQ(trays[k], (trays[k - 1] + 1) % 5) << k;
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Form->Timer1->isActive());
  ASSERT_EQ(LoopPlays().size(), 1u);
  EXPECT_EQ(Sound.Current(), ExeDir() + "ring_2.wav");  // not stopped
}

TEST_F(Alert, TheRingFileComesFromTheLevelList) {
  const std::string external = Dir.filePath(QStringLiteral("my ring.wav")).toStdString();
  QFile(QString::fromStdString(external)).open(QIODevice::WriteOnly);
  struct TCase {
    int Level;
    std::string Edit3;
    std::string Played;  // "" = nothing plays
  };
  const TCase cases[] = {
      {0, "", ExeDir() + "ring_0.wav"},
      {1, external, ExeDir() + "ring_1.wav"},  // the external file only for level 4
      {2, "", ExeDir() + "ring_2.wav"},
      {3, "", ExeDir() + "ring_3.wav"},
      {4, external, external},
      {4, external + ".gone", ""},
      {4, "", ""},
      {-1, "", ""},  // ring_-1.wav does not exist
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level << " edit '" << c.Edit3 << "'");
    TF_Config::SetItemIndex(Config().ComboBox1, c.Level);
    ASSERT_EQ(TF_Config::ItemIndex(Config().ComboBox1), c.Level);
    Config().Edit3->setText(QString::fromStdString(c.Edit3));
    Sound.Clear();
    Form->StartAlert();
    const auto plays = Sound.Plays();
    if (c.Played.empty()) {
      EXPECT_TRUE(plays.empty());
    } else {
      ASSERT_EQ(plays.size(), 1u);
      EXPECT_EQ(plays[0].Name, c.Played);
      EXPECT_EQ(plays[0].Flags, 9u);
    }
    EXPECT_TRUE(Form->Alerting);
    Form->StopAlert();
  }
}

TEST_F(Alert, AMissingRingFileLeavesTheCardSilentButTheAlertRings) {
  QFile::remove(QString::fromStdString(ExeDir() + "ring_2.wav"));
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Form->Timer1->isActive());
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
}

TEST_F(Alert, ThePcSpeakerMelodyStartsAndRepeats) {
  Config().CheckBox8->setChecked(true);
  TF_Config::SetItemIndex(Config().ComboBox2, 7);
  Form->MelodyOnce = true;  // left over from a preview
  Form->StartAlert();
  EXPECT_EQ(Form->Melody, MelodyNotes(7));
  EXPECT_FALSE(Form->MelodyOnce);
  EXPECT_EQ(Form->Timer2Tag, -1);
  EXPECT_TRUE(Form->Timer2->isActive());
  EXPECT_EQ(Form->Timer2->interval(), 1);
  // The card plays as well: both were chosen.
  EXPECT_EQ(LoopPlays().size(), 1u);
  Form->StopAlert();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->BeepThread == nullptr; }, 2000));
}

TEST_F(Alert, HotKeyIsRegisteredUnderTheAtomWithItsModifiers) {
  struct TCase {
    THotKeyRec Key;
    uint32_t Modifiers;
  };
  const TCase cases[] = {
      {{'X', 1, 1, 0, 0}, 3},   // Ctrl + Alt + X
      {{0x70, 0, 0, 1, 0}, 4},  // Shift + F1
      {{0x74, 0, 0, 0, 0}, 0},  // F5 alone
      {{'Q', 1, 1, 1, 1}, 15},  // all four
      {{'A', 0, 1, 0, 1}, 9},   // Alt + Win
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.Key.Key);
    Form->AlertHotKey = c.Key;
    Form->StartAlert();
    const uint16_t atom = HotKeys.GlobalAddAtom(kAtomName);
    HotKeys.GlobalDeleteAtom(atom);
    EXPECT_NE(atom, 0);
    EXPECT_EQ(Form->AlertAtom, atom);
    ASSERT_EQ(HotKeys.Registered.count(atom), 1u);
    EXPECT_EQ(HotKeys.Registered[atom].Modifiers, c.Modifiers);
    EXPECT_EQ(HotKeys.Registered[atom].Vk, c.Key.Key);
    Form->StopAlert();
    EXPECT_TRUE(HotKeys.Registered.empty());
    EXPECT_TRUE(AtomReleased(atom));
  }
}

TEST_F(Alert, WithoutAHotKeyNoAtomIsTaken) {
  Form->StartAlert();
  EXPECT_EQ(Form->AlertAtom, 0);
  EXPECT_EQ(HotKeys.RegisterCalls, 0);
  EXPECT_TRUE(AtomReleased(0xC000));
  Form->StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
}

TEST_F(Alert, ARefusedHotKeyIsNotReportedAndStillReleased) {
  SetHotKey('X', true, false, false, false);
  HotKeys.Refuse = true;
  Form->StartAlert();
  EXPECT_TRUE(Form->Alerting);
  EXPECT_NE(Form->AlertAtom, 0);
  const uint16_t atom = Form->AlertAtom;
  Form->StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
  EXPECT_EQ(Form->AlertAtom, 0);
  EXPECT_TRUE(AtomReleased(atom));
}

TEST_F(Alert, ASilentAlertStillBlinksAndHoldsTheHotKey) {
  Config().CheckBox7->setChecked(false);
  Config().CheckBox8->setChecked(false);
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  QTest::qWait(450);
  EXPECT_TRUE(Sound.Plays().empty());
  EXPECT_TRUE(Sound.Beeps().empty());
  EXPECT_FALSE(Form->Timer2->isActive());
  EXPECT_TRUE(Form->Alerting);
  EXPECT_GE(Form->Timer1Tag, 0);  // the animation has stepped
  EXPECT_EQ(HotKeys.Registered.size(), 1u);
  // Only a stop ends it.
  Form->WMHotKey(Form->AlertAtom);
  EXPECT_FALSE(Form->Alerting);
  EXPECT_TRUE(HotKeys.Registered.empty());
}

TEST_F(Alert, StopEndsEverythingButLeavesTheLabelToTheTick) {
  Config().CheckBox8->setChecked(true);
  TF_Config::SetItemIndex(Config().ComboBox2, 0);
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  const uint16_t atom = Form->AlertAtom;
  Blink(3);  // label shown, tray at image 2
  ASSERT_FALSE(Form->Label1->isHidden());
  Sound.Clear();

  Form->StopAlert();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_FALSE(Form->Timer1->isActive());
  EXPECT_FALSE(Form->Timer2->isActive());
  ASSERT_EQ(Sound.Plays().size(), 1u);
  EXPECT_EQ(Sound.Plays()[0].Name, "");
  EXPECT_EQ(Sound.Plays()[0].Flags, 0u);
  EXPECT_EQ(Form->TrayIconIndex, 4);
  EXPECT_EQ(Form->AlertAtom, 0);
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
  EXPECT_TRUE(AtomReleased(atom));
  // The label keeps its last state until the tick hides it.
  EXPECT_FALSE(Form->Label1->isHidden());
  TickAt(7, 29, 56);
  EXPECT_TRUE(Form->Label1->isHidden());
  // The melody's settings stay as the alert left them.
  EXPECT_EQ(Form->Melody, MelodyNotes(0));
  EXPECT_FALSE(Form->MelodyOnce);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->BeepThread == nullptr; }, 2000));
}

TEST_F(Alert, TheTickKeepsTheLabelWhileTheAlertRings) {
  Form->StartAlert();
  Blink(1);
  TickAt(7, 29, 56);
  EXPECT_FALSE(Form->Label1->isHidden());
}

TEST_F(Alert, StopWhenIdleIsHarmlessAndStillSilencesTheCard) {
  SetHotKey('X', true, true, false, false);
  Sound.PlaySound(ExeDir() + "signal_1.wav", SND_ASYNC);  // a preview that plays
  Form->StartMelody(4, true);                             // and a melody preview
  Form->StopAlert();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Form->TrayIconIndex, 4);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_FALSE(Form->Timer2->isActive());
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
  Form->StopAlert();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(HotKeys.UnregisterCalls, 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->BeepThread == nullptr; }, 2000));
}

TEST_F(Alert, AStartWhileRingingRestartsItAndOneStopEndsIt) {
  Config().CheckBox8->setChecked(true);
  TF_Config::SetItemIndex(Config().ComboBox2, 8);
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  const uint16_t atom = Form->AlertAtom;
  ASSERT_TRUE(QTest::qWaitFor([this] { return Form->Timer2Tag >= 1; }, 2000));
  // Timer1 ran meanwhile; step it by hand to a frame in the middle of the animation.
  while (Form->TrayIconIndex != 2) Blink(1);
  const bool labelBefore = !Form->Label1->isHidden();

  Form->StartAlert();
  // The WAV starts again from its beginning, the melody at its first note.
  ASSERT_EQ(LoopPlays().size(), 2u);
  EXPECT_EQ(LoopPlays()[1].Name, ExeDir() + "ring_2.wav");
  EXPECT_EQ(Form->Timer2Tag, -1);
  EXPECT_EQ(Form->Timer2->interval(), 1);
  EXPECT_EQ(Form->Melody, MelodyNotes(8));
  // The label goes on from its state; the tray animation starts again at image 0.
  const std::vector<TFrame> after = Blink(2);
  EXPECT_EQ(after[0].LabelShown, !labelBefore);
  EXPECT_EQ(after[0].Tray, 0);
  EXPECT_EQ(after[1].Tray, 1);
  // Registered again under the same atom: refused, and the first registration stays.
  EXPECT_EQ(HotKeys.RegisterCalls, 2);
  EXPECT_EQ(Form->AlertAtom, atom);
  ASSERT_EQ(HotKeys.Registered.size(), 1u);
  EXPECT_EQ(HotKeys.Registered.count(atom), 1u);

  Form->StopAlert();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_FALSE(Form->Timer1->isActive());
  EXPECT_FALSE(Form->Timer2->isActive());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_EQ(Form->TrayIconIndex, 4);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->BeepThread == nullptr; }, 2000));
}

TEST_F(Alert, TheHotKeyMessageStopsTheAlert) {
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  Form->WMHotKey(12345);  // the identifier is not looked at
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(HotKeys.Registered.empty());
}

TEST_F(Alert, ReleasingTheHotKeyAloneKeepsTheAlertRinging) {
  SetHotKey('X', true, true, false, false);
  Form->StartAlert();
  const uint16_t atom = Form->AlertAtom;
  Form->ReleaseAlertHotKey();
  EXPECT_EQ(Form->AlertAtom, 0);
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_TRUE(AtomReleased(atom));
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Form->Timer1->isActive());
  EXPECT_EQ(Sound.Current(), ExeDir() + "ring_2.wav");
  // The stop that follows does no hot-key work.
  Form->StopAlert();
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
}

}  // namespace
