// The SDL sound output on a real audio device whose output goes to a file (SDL's disk
// driver): what the program asks for is checked in what the mixer actually played.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "sound_capture.h"
#include "sound_format.h"
#include "sound_output.h"

namespace {

using namespace sound_capture;

class SdlSoundOutputTest : public SdlCaptureTest {};

TEST_F(SdlSoundOutputTest, LoopedWavAndBeepSoundTogether) {
  auto out = CreateSdlSoundOutput();
  // Straight after creation: the play opens the device and sounds once it is open.
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(700ms);
  const auto took = TimeOf([&] { out->Beep(1500, 300); });
  std::this_thread::sleep_for(700ms);
  const std::vector<float> x = Finish(out);  // closed while the loop plays

  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 1300ms);
  const std::vector<double> wav = ToneLevels(x, 440);
  const std::vector<double> beep = ToneLevels(x, 1500);
  const std::vector<TRun> wavRuns = Runs(wav, Present);
  const std::vector<TRun> beepRuns = Runs(beep, Present);
  // One unbroken sound three times as long as its 0.5 s file, playing to the close.
  ASSERT_EQ(wavRuns.size(), 1u);
  EXPECT_GE(wavRuns[0].Length(), 130u);
  EXPECT_GE(wavRuns[0].End + 3, wav.size());
  ASSERT_EQ(beepRuns.size(), 1u);
  EXPECT_NEAR(double(beepRuns[0].Length()), 30, 2);
  EXPECT_GT(beepRuns[0].Begin, wavRuns[0].Begin);
  EXPECT_LT(beepRuns[0].End, wavRuns[0].End);
  // Both at their own level in the mix: the beep neither ducks nor replaces the WAV.
  for (size_t i = beepRuns[0].Begin + 1; i + 1 < beepRuns[0].End; ++i) {
    EXPECT_NEAR(wav[i], WavAmplitude, 0.03) << i;
    EXPECT_NEAR(beep[i], BeepAmplitude, 0.03) << i;
  }
}

TEST_F(SdlSoundOutputTest, MissingOrUndecodableFileLeavesTheLoopAlone) {
  auto out = CreateSdlSoundOutput();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(400ms);
  for (const fs::path& bad : {Dir / "missing.wav", Broken, Dir}) {
    out->PlaySound(bad, SND_ASYNC);
    out->PlaySound(bad, SND_ASYNC | SND_LOOP);
  }
  std::this_thread::sleep_for(600ms);
  const std::vector<float> x = Finish(out);

  const std::vector<double> wav = ToneLevels(x, 440);
  const std::vector<TRun> runs = Runs(wav, Present);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GE(runs[0].Length(), 80u);
  EXPECT_GE(runs[0].End + 3, wav.size());  // still playing when the device closed
}

TEST_F(SdlSoundOutputTest, NewPlayReplacesTheLoopAndPlaysOnce) {
  auto out = CreateSdlSoundOutput();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(400ms);
  out->PlaySound(Once, SND_ASYNC);
  std::this_thread::sleep_for(700ms);
  const std::vector<float> x = Finish(out);

  const std::vector<TRun> loop = Runs(ToneLevels(x, 440), Present);
  const std::vector<TRun> once = Runs(ToneLevels(x, 660), Present);
  ASSERT_EQ(loop.size(), 1u);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_LE(std::max(loop[0].End, once[0].Begin) - std::min(loop[0].End, once[0].Begin), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
  // Then silence to the end: the replaced loop does not come back.
  const size_t windows = x.size() / Window;
  EXPECT_GE(windows, once[0].End + 30);
  EXPECT_LT(PeakOfWindows(x, once[0].End + 1, windows), Silent);
}

TEST_F(SdlSoundOutputTest, SyncPlayReturnsWhenTheSoundHasEnded) {
  auto out = CreateSdlSoundOutput();
  const auto took = TimeOf([&] { out->PlaySound(Once, SND_SYNC); });
  std::this_thread::sleep_for(200ms);
  const std::vector<float> x = Finish(out);

  EXPECT_GE(took, 240ms);
  const std::vector<TRun> once = Runs(ToneLevels(x, 660), Present);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
}

TEST_F(SdlSoundOutputTest, StopSilencesAndABeepAloneHasItsPitchAndLength) {
  auto out = CreateSdlSoundOutput();
  out->PlaySound("", 0);  // nothing plays yet: harmless
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(400ms);
  out->PlaySound("", 0);
  out->PlaySound("", 0);
  std::this_thread::sleep_for(300ms);
  out->Beep(1500, 300);
  std::this_thread::sleep_for(100ms);
  const std::vector<float> x = Finish(out);

  const std::vector<TRun> loop = Runs(ToneLevels(x, 440), Present);
  const std::vector<TRun> beep = Runs(ToneLevels(x, 1500), Present);
  ASSERT_EQ(loop.size(), 1u);
  ASSERT_EQ(beep.size(), 1u);
  EXPECT_GE(beep[0].Begin, loop[0].End + 20);
  EXPECT_LT(PeakOfWindows(x, loop[0].End + 1, beep[0].Begin - 1), Silent);
  EXPECT_LT(PeakOfWindows(x, beep[0].End + 1, x.size() / Window), Silent);

  // Sample by sample: where the tone is above half its amplitude, and its zero crossings.
  size_t first = x.size(), last = 0;
  for (size_t i = (beep[0].Begin - 1) * Window; i < std::min((beep[0].End + 1) * Window, x.size());
       ++i) {
    if (std::abs(x[i]) > BeepAmplitude / 2) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last);
  const double seconds = double(last - first) / OutputRate;
  EXPECT_NEAR(seconds, 0.296, 0.003);  // 300 ms less half of each 4 ms fade
  int crossings = 0;
  for (size_t i = first + 1; i <= last; ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
  EXPECT_NEAR(crossings / 2.0 / seconds, 1500, 7.5);
}

// A stream that rises: its ring starts at the stream's level and rises in a straight line to
// full over the span, without a step from one 10 ms window to the next; a beep on a stream
// named anew with a rise of its own rises alike, and the ring that plays keeps its own.
TEST_F(SdlSoundOutputTest, SoundsOnARisingStreamRiseSmoothlyFromItsLevelToFull) {
  auto out = CreateSdlSoundOutput();
  const TStreamInfo wake{"Alarm: Wake", TStreamRole::Alarm, true,
                         TRise{Clock::now() + 300ms, 1000ms, 0.2}};
  out->SetStream(wake);
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::this_thread::sleep_for(1600ms);
  out->SetStream({"Alarm: Wake, Tea", TStreamRole::Alarm, true, TRise{Clock::now(), 600ms, 0.0}});
  out->Beep(1500, 800);
  std::this_thread::sleep_for(200ms);
  const std::vector<float> x = Finish(out);

  const std::vector<double> wav = ToneLevels(x, 440);
  const std::vector<double> beep = ToneLevels(x, 1500);
  const std::vector<TRun> heard = Runs(wav, 0.02);
  ASSERT_EQ(heard.size(), 1u);
  const size_t onset = heard[0].Begin;
  EXPECT_LT(wav[onset + 1], 0.3 * WavAmplitude);
  // From 30 % to 90 % of full: 0.6 / 0.8 of the second, linear on the way.
  size_t from = onset, to = onset;
  while (from < wav.size() && wav[from] < 0.3 * WavAmplitude) ++from;
  while (to < wav.size() && wav[to] < 0.9 * WavAmplitude) ++to;
  ASSERT_LT(to, wav.size());
  EXPECT_NEAR(double(to - from), 75, 4);
  EXPECT_NEAR(wav[(from + to) / 2], 0.6 * WavAmplitude, 0.02);
  for (size_t i = onset + 1; i + 2 < wav.size(); ++i)
    EXPECT_LT(std::abs(wav[i + 1] - wav[i]), 0.01) << i;
  for (size_t i = to + 15; i + 2 < wav.size(); ++i) EXPECT_NEAR(wav[i], WavAmplitude, 0.02) << i;

  // The beep from nothing to its full level over 0.6 s: halfway at 0.3 s.
  const std::vector<TRun> tone = Runs(beep, 0.01);
  ASSERT_EQ(tone.size(), 1u);
  const size_t b = tone[0].Begin;
  ASSERT_GT(tone[0].Length(), 75u);
  EXPECT_LT(beep[b + 1], 0.05);
  EXPECT_NEAR(beep[b + 30], BeepAmplitude / 2, 0.03);
  for (size_t i = b + 1; i + 2 < tone[0].End; ++i)
    EXPECT_LT(std::abs(beep[i + 1] - beep[i]), 0.015);
  EXPECT_NEAR(beep[b + 70], BeepAmplitude, 0.02);
}

TEST_F(SdlSoundOutputTest, TwoThreadsBeepAtOnceWithoutDisturbingEachOther) {
  auto out = CreateSdlSoundOutput();
  std::thread low([&] { out->Beep(1000, 400); });
  std::thread high([&] { out->Beep(1500, 400); });
  low.join();
  high.join();
  std::this_thread::sleep_for(100ms);
  const std::vector<float> x = Finish(out);

  const std::vector<double> lowLevels = ToneLevels(x, 1000);
  const std::vector<double> highLevels = ToneLevels(x, 1500);
  const std::vector<TRun> lowRuns = Runs(lowLevels, Present);
  const std::vector<TRun> highRuns = Runs(highLevels, Present);
  ASSERT_EQ(lowRuns.size(), 1u);
  ASSERT_EQ(highRuns.size(), 1u);
  EXPECT_NEAR(double(lowRuns[0].Length()), 40, 2);
  EXPECT_NEAR(double(highRuns[0].Length()), 40, 2);
  const size_t overlapBegin = std::max(lowRuns[0].Begin, highRuns[0].Begin);
  const size_t overlapEnd = std::min(lowRuns[0].End, highRuns[0].End);
  ASSERT_GE(overlapEnd, overlapBegin + 30);
  for (size_t i = overlapBegin + 1; i + 1 < overlapEnd; ++i) {
    EXPECT_NEAR(lowLevels[i], BeepAmplitude, 0.03) << i;
    EXPECT_NEAR(highLevels[i], BeepAmplitude, 0.03) << i;
  }
}

TEST_F(SdlSoundOutputTest, UnplayableBeepsAreSilentButKeepTheirTime) {
  struct TCase {
    int Frequency, Duration;
    std::chrono::milliseconds Takes;
  };
  const TCase cases[] = {
      {0, 100, 100ms},      // no tone
      {-200, 100, 100ms},   // nonsense
      {30000, 100, 100ms},  // above what the device can carry
      {1000, 0, 0ms},       // nothing to sound
      {1000, -50, 0ms},
  };
  auto out = CreateSdlSoundOutput();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Frequency) + " Hz for " + std::to_string(c.Duration) + " ms");
    const auto took = TimeOf([&] { out->Beep(c.Frequency, c.Duration); });
    EXPECT_GE(took, c.Takes);
    EXPECT_LT(took, c.Takes + 1000ms);
    // Nothing to hear, so the device is not even opened for it.
    EXPECT_FALSE(DeviceThreadsRun());
  }
  out.reset();
  EXPECT_FALSE(fs::exists(Capture));
}

TEST(SoundFileExistsTest, OnlyRegularFilesCount) {
  const TTempFolder folder("exists");
  ASSERT_FALSE(folder.Path().empty());
  const fs::path dir = folder.Path();
  std::ofstream(dir / "a.wav") << "x";
  fs::create_symlink(dir / "a.wav", dir / "link.wav");
  EXPECT_TRUE(SoundFileExists(dir / "a.wav"));
  EXPECT_TRUE(SoundFileExists(dir / "link.wav"));
  EXPECT_FALSE(SoundFileExists(dir / "missing.wav"));
  EXPECT_FALSE(SoundFileExists(dir));
  EXPECT_FALSE(SoundFileExists(""));
  // A pipe or a device would block or never end when read.
  ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  fs::create_symlink(dir / "pipe.wav", dir / "to-pipe.wav");
  fs::create_symlink("/dev/zero", dir / "to-zero.wav");
  for (const char* name : {"pipe.wav", "to-pipe.wav", "to-zero.wav"})
    EXPECT_FALSE(SoundFileExists(dir / name)) << name;
  fs::remove_all(dir);
}

}  // namespace
