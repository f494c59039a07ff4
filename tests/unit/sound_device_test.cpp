// The audio device's life: opened by the first sound, closed once nothing has sounded for
// the idle period, opened again as often as needed; and without SDL or a device the
// program runs silent after one warning. Observed through the process's threads and what
// SDL's disk driver captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound_capture.h"
#include "sound_output.h"

namespace {

using namespace sound_capture;

constexpr auto Idle = 500ms;
constexpr auto Limit = 5s;  // for what must happen, however loaded the machine is
constexpr auto OnceLength = 250ms;

bool SdlAudioRuns() {
  return ThreadsNamed("SDLAudio") > 0;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The capture holds one run of the tone, then silence for at least half the idle period
// until the device closed. Returns the run.
TRun OneSoundThenIdle(const std::vector<float>& x, double frequency) {
  const std::vector<TRun> runs = ToneRuns(x, frequency);
  EXPECT_EQ(runs.size(), 1u);
  if (runs.empty()) return {0, 0};
  const size_t windows = x.size() / Window;
  EXPECT_GE(windows, runs[0].End + Idle / 20ms);
  EXPECT_LT(PeakOfWindows(x, runs[0].End + 1, windows), Silent);
  return runs[0];
}

class SdlDeviceTest : public SdlCaptureTest {
 protected:
  std::unique_ptr<TSoundOutput> Create(TSdlSoundOptions options = {}) {
    options.IdleClose = Idle;
    return CreateSdlSoundOutput(options);
  }
};

TEST_F(SdlDeviceTest, OpensOnTheFirstSoundOnly) {
  auto out = Create();
  // Nothing here would be heard.
  out->PlaySound("", 0);
  out->PlaySound(Dir / "missing.wav", SND_ASYNC | SND_LOOP);
  out->PlaySound(Dir, SND_ASYNC);
  out->Beep(0, 50);
  out->Beep(30000, 50);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(DeviceThreadsRun());
  EXPECT_FALSE(fs::exists(Capture));

  out->PlaySound(Once, SND_ASYNC);
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(OnceLength + 100ms);
  const std::vector<float> x = Finish(out);
  EXPECT_FALSE(DeviceThreadsRun());

  const std::vector<TRun> once = ToneRuns(x, 660);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
}

TEST_F(SdlDeviceTest, ClosesAfterTheIdlePeriodAndOpensAgainAnyNumberOfTimes) {
  struct TCycle {
    const char* What;
    std::function<void(TSoundOutput&)> Start;
    double Frequency;
    bool ReturnsAtItsEnd;
  };
  const TCycle cycles[] = {
      {"WAV", [this](TSoundOutput& out) { out.PlaySound(Once, SND_ASYNC); }, 660, false},
      // A beep while the device is closed opens it too; the call waits for its tone.
      {"beep", [](TSoundOutput& out) { out.Beep(1500, 250); }, 1500, true},
      {"WAV again", [this](TSoundOutput& out) { out.PlaySound(Once, SND_ASYNC); }, 660, false},
      {"beep from another thread",
       [](TSoundOutput& out) { std::thread([&] { out.Beep(1000, 250); }).join(); }, 1000, true},
  };
  auto out = Create();
  for (const TCycle& cycle : cycles) {
    SCOPED_TRACE(cycle.What);
    const auto asked = Clock::now();
    cycle.Start(*out);
    ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
    // Open while the sound plays and for a while after it.
    std::this_thread::sleep_for(cycle.ReturnsAtItsEnd ? 100ms : OnceLength + 100ms);
    EXPECT_TRUE(SdlAudioRuns());
    ASSERT_TRUE(WaitUntil([] { return !DeviceThreadsRun(); }, Limit));
    EXPECT_GE(Clock::now() - asked, OnceLength + Idle / 2);

    // The capture begins anew at every open, so it holds this sound only.
    EXPECT_NEAR(double(OneSoundThenIdle(ReadCapture(), cycle.Frequency).Length()), 25, 2);
  }
}

TEST_F(SdlDeviceTest, PrepareOpensTheDeviceAheadAndItStillClosesWhenIdle) {
  auto out = Create();
  out->Prepare();
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(Idle / 4);
  // The sound finds the device open: the capture of that one open has silence before it.
  out->PlaySound(Once, SND_ASYNC);
  ASSERT_TRUE(WaitUntil([] { return !DeviceThreadsRun(); }, Limit));
  EXPECT_GE(OneSoundThenIdle(ReadCapture(), 660).Begin, size_t{5});

  // Readied with nothing to follow: closed again after the idle period.
  out->Prepare();
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  ASSERT_TRUE(WaitUntil([] { return !DeviceThreadsRun(); }, Limit));
}

TEST_F(SdlDeviceTest, TheLibrariesGoWithTheClosedDeviceAndComeBackForTheNextSound) {
  // This test links SDL itself; the mixer and what it maps are the output's alone.
  auto out = Create();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    out->PlaySound(Once, SND_ASYNC);
    ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
    EXPECT_TRUE(LibraryMapped("libSDL2_mixer"));
    ASSERT_TRUE(WaitUntil([] { return !DeviceThreadsRun(); }, Limit));
    EXPECT_TRUE(WaitUntil([] { return !LibraryMapped("libSDL2_mixer"); }, Limit));
    EXPECT_NEAR(double(OneSoundThenIdle(ReadCapture(), 660).Length()), 25, 2);
  }
}

TEST_F(SdlDeviceTest, LoopingWavKeepsTheDeviceOpenUntilStopped) {
  auto out = Create();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(3 * Idle);
  EXPECT_TRUE(SdlAudioRuns());
  out->PlaySound("", 0);
  std::this_thread::sleep_for(Idle / 4);
  EXPECT_TRUE(SdlAudioRuns());
  ASSERT_TRUE(WaitUntil([] { return !DeviceThreadsRun(); }, Limit));

  EXPECT_GE(OneSoundThenIdle(ReadCapture(), 440).Length(), 2 * Idle / 10ms);
}

TEST_F(SdlDeviceTest, PlaysThatArriveWhileTheDeviceOpensAreNotLost) {
  // Straight after creation the device is still being opened: the last request counts.
  auto out = Create();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  out->PlaySound(Once, SND_ASYNC);
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(OnceLength + 200ms);
  std::vector<float> x = Finish(out);
  const std::vector<TRun> once = ToneRuns(x, 660);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
  // Should the device have been quicker than the second call, the loop was replaced
  // within a buffer.
  for (const TRun& run : ToneRuns(x, 440)) EXPECT_LE(run.Length(), 3u);

  out = Create();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  out->PlaySound("", 0);
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(300ms);
  x = Finish(out);
  ASSERT_GT(x.size(), size_t{OutputRate / 10});
  for (const TRun& run : ToneRuns(x, 440)) EXPECT_LE(run.Length(), 3u);
  EXPECT_LT(PeakOfWindows(x, 5, x.size() / Window), Silent);
}

TEST_F(SdlDeviceTest, WorkerBeepsWhileTheGuiThreadPlaysAWav) {
  auto out = Create();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  // Asked for while the device opens; it waits for the device, then sounds in full.
  std::thread worker([&] { out->Beep(1500, 300); });
  worker.join();
  std::this_thread::sleep_for(400ms);
  const std::vector<float> x = Finish(out);

  const std::vector<TRun> loop = ToneRuns(x, 440);
  const std::vector<TRun> beep = ToneRuns(x, 1500);
  ASSERT_EQ(loop.size(), 1u);
  ASSERT_EQ(beep.size(), 1u);
  EXPECT_NEAR(double(beep[0].Length()), 30, 2);
  EXPECT_GE(beep[0].Begin + 3, loop[0].Begin);
  EXPECT_LT(beep[0].End, loop[0].End);
}

TEST_F(SdlDeviceTest, WithoutTheLibrariesOrADeviceRunsSilentWithOneWarning) {
  struct TCase {
    const char* Sdl;
    const char* Mixer;
    const char* Driver;
    const char* Named;  // in the warning
  };
  const TCase cases[] = {
      {"libdawnrook-no-sdl.so.0", "", "disk", "libdawnrook-no-sdl.so.0"},
      {"", "libdawnrook-no-mixer.so.0", "disk", "libdawnrook-no-mixer.so.0"},
      {"libc.so.6", "", "disk", "SDL_"},  // a library, but not SDL
      {"", "", "nonexistent", "nonexistent"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Named);
    setenv("SDL_AUDIODRIVER", c.Driver, 1);
    testing::internal::CaptureStderr();
    TSdlSoundOptions options;
    options.SdlLibrary = c.Sdl;
    options.MixerLibrary = c.Mixer;
    auto out = Create(options);
    out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
    const auto took = TimeOf([&] { out->Beep(800, 200); });
    out->PlaySound(Once, SND_SYNC);
    out->PlaySound("", 0);
    std::thread([&] { out->Beep(1200, 50); }).join();
    EXPECT_FALSE(DeviceThreadsRun());
    out.reset();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_GE(took, 200ms);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(CountOf(err, "dawnrook: no audio output ("), 1) << err;
    EXPECT_NE(err.find(c.Named), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(Capture));
  }
}

TEST_F(SdlDeviceTest, FailedOpenIsTriedAgainAfterTheIdlePeriodWithoutAnotherWarning) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  testing::internal::CaptureStderr();
  auto out = Create();
  out->PlaySound(Once, SND_ASYNC);
  out->Beep(1000, 100);  // returns once the open has failed
  EXPECT_FALSE(DeviceThreadsRun());

  // The device turns up; a sound soon after the failure does not try yet, a later one does.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  out->PlaySound(Once, SND_ASYNC);
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(DeviceThreadsRun());
  std::this_thread::sleep_for(Idle);
  out->PlaySound(Once, SND_ASYNC);
  ASSERT_TRUE(WaitUntil(SdlAudioRuns, Limit));
  std::this_thread::sleep_for(OnceLength + 100ms);
  const std::vector<float> x = Finish(out);
  const std::string err = testing::internal::GetCapturedStderr();

  // SDL's disk driver has its say too: count the program's own lines.
  EXPECT_EQ(CountOf(err, "dawnrook: no audio output"), 1) << err;
  const std::vector<TRun> once = ToneRuns(x, 660);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
}

TEST_F(SdlDeviceTest, DestroyedWhileOpeningOrPlayingLeavesNoThread) {
  for (auto wait : {0ms, 100ms}) {
    SCOPED_TRACE(wait.count());
    auto out = Create();
    out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
    std::this_thread::sleep_for(wait);
    out.reset();
    EXPECT_FALSE(DeviceThreadsRun());
  }
}

}  // namespace
