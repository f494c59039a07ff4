// The melody scheduler: one beep worker per tone, never two at once, rests in silence, a
// repeating alert melody, a one-pass preview, and stops that let the sounding tone finish.
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include "clock_fixture.h"
#include "thr_beep.h"

namespace {

using std::chrono::milliseconds;
using TBeeps = std::vector<TRecordingSound::TBeep>;

class MelodyScheduler : public ClockTest {
 protected:
  void SetUp() override {
    Create();
    Form->ClkTimer->stop();
    Config().CheckBox7->setChecked(false);
    Config().CheckBox8->setChecked(true);
  }
  void TearDown() override {
    Form->StopAlert();
    EXPECT_TRUE(Idle());
  }

  // Waits for the sounding tone, if any, to end and its worker to go.
  bool Idle(int timeoutMs = 2000) {
    return QTest::qWaitFor([this] { return Form->BeepThread == nullptr; }, timeoutMs);
  }
  // Runs the loop until the worker of a tone with this duration sounds.
  bool WaitForTone(int durationMs, int timeoutMs = 3000) {
    return QTest::qWaitFor(
        [&] { return Form->BeepThread && Form->BeepThread->Duration == durationMs; }, timeoutMs);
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

TEST_F(MelodyScheduler, TonesWithoutRestsGetOneWorkerEachInTurnAndRepeat) {
  TF_Config::SetItemIndex(Config().ComboBox2, 8);  // "Tones 5": 2000, 1200, 2000, 1200
  Form->StartAlert();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Beeps().size() >= 10; }, 5000));
  Form->StopAlert();
  ASSERT_TRUE(Idle());
  const TBeeps beeps = Sound.Beeps();
  ASSERT_GE(beeps.size(), 10u);
  for (size_t k = 0; k < beeps.size(); ++k) {
    EXPECT_EQ(beeps[k].Frequency, MelodyNotes(8)[k % 4].Frequency) << k;
    EXPECT_EQ(beeps[k].Duration, 150) << k;
  }
  ExpectOneAfterAnother(beeps);
}

TEST_F(MelodyScheduler, ASlowToneKeepsTheNextWaitingInsteadOfOverlapping) {
  Sound.BeepExtraMs = 60;                          // each tone outlasts its slot in the melody
  TF_Config::SetItemIndex(Config().ComboBox2, 9);  // "Tones 6": 1500, 1200, 1000, 850
  Form->StartAlert();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Beeps().size() >= 6; }, 5000));
  Form->StopAlert();
  ASSERT_TRUE(Idle());
  const TBeeps beeps = Sound.Beeps();
  const std::vector<int> expected = {1500, 1200, 1000, 850, 1500, 1200};
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(beeps[k].Frequency, expected[k]) << k;  // no tone skipped
  ExpectOneAfterAnother(beeps);
}

TEST_F(MelodyScheduler, RestsPassInSilenceWithoutAWorker) {
  TF_Config::SetItemIndex(Config().ComboBox2, 5);  // "Tones 2": five tones and their rests
  Form->StartAlert();
  bool restSeenWithoutWorker = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const int pos = Form->Timer2Tag;
        if (pos >= 0 && Form->Melody[pos].Frequency == 0) {
          EXPECT_EQ(Form->BeepThread, nullptr) << "during the rest at " << pos;
          restSeenWithoutWorker = true;
        }
        return Sound.Beeps().size() >= 6;
      },
      5000));
  Form->StopAlert();
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(restSeenWithoutWorker);
  const TBeeps beeps = Sound.Beeps();
  for (const auto& b : beeps) EXPECT_EQ(b.Frequency, 1300);  // no beep for a rest
  const std::vector<int> durations = {150, 150, 350, 150, 150};
  for (size_t k = 0; k < durations.size(); ++k) EXPECT_EQ(beeps[k].Duration, durations[k]) << k;
  // A rest keeps the next tone waiting for at least its own length.
  EXPECT_GE(beeps[1].Start - beeps[0].Start, milliseconds(300 - 2));
  EXPECT_GE(beeps[5].Start - beeps[4].Start, milliseconds(750 - 2));  // across the long rest
  ExpectOneAfterAnother(beeps);
}

TEST_F(MelodyScheduler, StopInTheMiddleOfAToneLetsItSoundToItsEnd) {
  TF_Config::SetItemIndex(Config().ComboBox2, 5);
  Form->StartAlert();
  ASSERT_TRUE(WaitForTone(350));  // the long tone of "Tones 2"
  QTest::qWait(100);
  const auto stoppedAt = std::chrono::steady_clock::now();
  Form->StopAlert();
  EXPECT_FALSE(Form->Timer2->isActive());
  EXPECT_NE(Form->BeepThread, nullptr);  // still sounding
  ASSERT_TRUE(Idle());
  QTest::qWait(500);  // long enough for the next tone, had one been started
  const TBeeps beeps = Sound.Beeps();
  ASSERT_EQ(beeps.size(), 3u);
  EXPECT_EQ(beeps[2].Duration, 350);
  EXPECT_GT(beeps[2].End, stoppedAt);
  EXPECT_GE(beeps[2].End - beeps[2].Start, milliseconds(350));
  EXPECT_EQ(Form->BeepThread, nullptr);
  EXPECT_FALSE(Form->Timer2->isActive());
}

TEST_F(MelodyScheduler, APreviewPlaysOnePassAndStops) {
  Form->StartMelody(4, true);  // "Tones 1": three tones
  EXPECT_TRUE(Form->MelodyOnce);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->Timer2->isActive(); }, 4000));
  ASSERT_TRUE(Idle());
  QTest::qWait(300);
  EXPECT_EQ(Frequencies(Sound.Beeps()), (std::vector<int>{1300, 1300, 1300}));
  EXPECT_EQ(Form->BeepThread, nullptr);
  EXPECT_EQ(Form->Timer2Tag, 0);
  EXPECT_FALSE(Form->Alerting);
}

TEST_F(MelodyScheduler, ARestartWaitsForTheSoundingToneThenBeginsAtTheFirstNote) {
  Form->StartMelody(0, false);  // "Tone 1": 800 for 300 ms
  ASSERT_TRUE(WaitForTone(300));
  QTest::qWait(50);
  TF_Config::SetItemIndex(Config().ComboBox2, 10);  // "Tones 7": 850, 1000, 1200, 1500
  Form->StartAlert();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Sound.Beeps().size() >= 6; }, 4000));
  Form->StopAlert();
  ASSERT_TRUE(Idle());
  const TBeeps beeps = Sound.Beeps();
  EXPECT_EQ(beeps[0].Frequency, 800);
  EXPECT_GE(beeps[0].End - beeps[0].Start, milliseconds(300));
  const std::vector<int> next = {850, 1000, 1200, 1500, 850};
  for (size_t k = 0; k < next.size(); ++k) EXPECT_EQ(beeps[k + 1].Frequency, next[k]) << k;
  ExpectOneAfterAnother(beeps);
}

TEST_F(MelodyScheduler, NoMelodyStopsTheSchedulerAtItsFirstEvent) {
  for (int index : {-1, 12}) {
    SCOPED_TRACE(index);
    TF_Config::SetItemIndex(Config().ComboBox2, index);
    Form->StartAlert();
    EXPECT_TRUE(Form->Melody.empty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Form->Timer2->isActive(); }, 1000));
    EXPECT_TRUE(Form->Alerting);  // the alert itself goes on
    Form->StopAlert();
  }
  EXPECT_TRUE(Sound.Beeps().empty());
}

TEST_F(MelodyScheduler, BuildMelodyFillsFromTheTableAndIgnoresOtherIndexes) {
  for (int index = 0; index < 12; ++index) {
    Form->Melody.clear();
    Form->BuildMelody(index);
    EXPECT_EQ(Form->Melody, MelodyNotes(index)) << index;
  }
  const std::vector<TNote> kept = Form->Melody;
  Form->BuildMelody(-1);
  Form->BuildMelody(12);
  EXPECT_EQ(Form->Melody, kept);
}

}  // namespace
