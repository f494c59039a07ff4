// Plays armed for a moment, the stream's name, and the audibility answer, on SDL's disk
// driver (what the mixer played is in the capture). What reaches a real sound server is
// checked by the e2e tests sound_stream_*_test.sh.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sound_capture.h"
#include "sound_output.h"

namespace {

using namespace sound_capture;

constexpr auto Limit = 5s;  // for what must happen, however loaded the machine is

class SdlStreamTest : public SdlCaptureTest {
 protected:
  std::unique_ptr<TSoundOutput> Create() {
    TSdlSoundOptions options;
    options.IdleClose = 500ms;
    return CreateSdlSoundOutput(options);
  }
  uintmax_t CaptureSize() const {
    std::error_code error;
    const uintmax_t size = fs::file_size(Capture, error);
    return error ? 0 : size;
  }
  // The device was opened anew: its capture starts again from nothing.
  bool CaptureRestarted(uintmax_t before) const { return CaptureSize() < before; }
  // Waits until the device has played for a while, and returns the capture's size.
  uintmax_t PlayedAWhile() const {
    EXPECT_TRUE(WaitUntil([this] { return CaptureSize() > OutputRate * 4 / 5; }, Limit));
    return CaptureSize();
  }
};

TEST_F(SdlStreamTest, AnArmedSoundStartsByItselfAndThePlayAtItsMomentLetsItGoOn) {
  auto out = Create();
  const auto at = Clock::now() + 700ms;
  // Asked for again every second ahead, as the engine does: nothing changes.
  out->PlayAt(Once, SND_ASYNC, at);
  std::this_thread::sleep_for(300ms);
  out->PlayAt(Once, SND_ASYNC, at);
  std::this_thread::sleep_until(at + 60ms);
  out->PlayAt(Once, SND_ASYNC, at);  // the alarm's tick, a little after its moment
  std::this_thread::sleep_for(500ms);
  const std::vector<float> x = Finish(out);

  // One play of the 250 ms sound, after silence: not restarted by the tick's play.
  const std::vector<TRun> once = ToneRuns(x, 660);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
  EXPECT_GE(once[0].Begin, size_t{5});
  EXPECT_LT(PeakOfWindows(x, 0, once[0].Begin - 1), Silent);
}

TEST_F(SdlStreamTest, WhatBecomesOfAnArmedSound) {
  struct TCase {
    const char* What;
    bool LoopPlaysFirst;  // a looping sound plays when the armed one is asked for
    std::function<void(TSoundOutput&, Clock::time_point)> Then;  // before its moment
    size_t OnceRuns;
    bool LoopAfterwards;  // the loop still sounds at the end
  };
  const TCase cases[] = {
      {"stopped before its moment", false,
       [](TSoundOutput& out, Clock::time_point) { out.PlaySound("", 0); }, 0, false},
      {"replaced before its moment", false,
       [this](TSoundOutput& out, Clock::time_point) { out.PlaySound(Loop, SND_ASYNC | SND_LOOP); },
       0, true},
      {"what plays goes on up to the moment", true, [](TSoundOutput&, Clock::time_point) {}, 1,
       false},
      {"disarmed before its moment: what plays goes on", true,
       [](TSoundOutput& out, Clock::time_point at) { out.Disarm(at); }, 0, true},
      {"another moment disarmed: it stays armed", false,
       [](TSoundOutput& out, Clock::time_point at) { out.Disarm(at + 1s); }, 1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto out = Create();
    if (c.LoopPlaysFirst) {
      out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
      ASSERT_TRUE(WaitUntil([this] { return CaptureSize() > 0; }, Limit));
    } else {
      out->Prepare();
    }
    const auto at = Clock::now() + 800ms;
    out->PlayAt(Once, SND_ASYNC, at);
    std::this_thread::sleep_for(300ms);
    c.Then(*out, at);
    std::this_thread::sleep_until(at + 600ms);
    const std::vector<float> x = Finish(out);

    const std::vector<TRun> once = ToneRuns(x, 660);
    const std::vector<TRun> loop = ToneRuns(x, 440);
    ASSERT_EQ(once.size(), c.OnceRuns);
    if (c.LoopPlaysFirst && c.OnceRuns > 0) {
      // The loop sounded for the time up to the moment, and the armed sound took over there.
      ASSERT_EQ(loop.size(), 1u);
      EXPECT_GE(loop[0].Length(), 20u);
      EXPECT_LE(std::max(loop[0].End, once[0].Begin) - std::min(loop[0].End, once[0].Begin), 1u);
    }
    if (c.LoopAfterwards) {
      ASSERT_FALSE(loop.empty());
      EXPECT_GE(loop.back().End + 3, x.size() / Window);
    }
  }
}

TEST_F(SdlStreamTest, ALoopThatBeganArmedPlaysOnUntilItsMomentIsDisarmedOrItIsStopped) {
  auto out = Create();
  const auto first = Clock::now() + 300ms;
  out->PlayAt(Loop, SND_ASYNC | SND_LOOP, first);
  std::this_thread::sleep_until(first + 500ms);
  // The next minute's sound armed and dropped again leaves the ring that plays alone.
  out->PlayAt(Once, SND_ASYNC, first + 5s);
  out->Disarm(first + 5s);
  std::this_thread::sleep_until(first + 2500ms);
  out->PlaySound("", 0);
  const auto stopped = Clock::now();
  std::this_thread::sleep_for(500ms);
  const std::vector<float> x = Finish(out);

  // One run of the loop from its moment up to the stop, well past two seconds.
  const std::vector<TRun> loop = ToneRuns(x, 440);
  ASSERT_EQ(loop.size(), 1u);
  const auto sounded = std::chrono::duration_cast<std::chrono::milliseconds>(stopped - first);
  EXPECT_GE(loop[0].Length(), size_t(sounded.count() / 10 - 15));
  EXPECT_TRUE(ToneRuns(x, 660).empty());
}

TEST_F(SdlStreamTest, AnArmedSoundDisarmedAfterItBeganStopsThere) {
  auto out = Create();
  const auto at = Clock::now() + 300ms;
  out->PlayAt(Loop, SND_ASYNC | SND_LOOP, at);
  std::this_thread::sleep_until(at + 500ms);
  out->Disarm(at);
  const auto disarmed = Clock::now();
  std::this_thread::sleep_for(1500ms);
  const std::vector<float> x = Finish(out);

  // It sounded from its moment up to the disarm (a few 10 ms windows of buffering more).
  const std::vector<TRun> loop = ToneRuns(x, 440);
  ASSERT_EQ(loop.size(), 1u);
  const auto sounded = std::chrono::duration_cast<std::chrono::milliseconds>(disarmed - at);
  EXPECT_GE(loop[0].Length(), 30u);
  EXPECT_LE(loop[0].Length(), size_t(sounded.count() / 10 + 15));
}

TEST_F(SdlStreamTest, ANewNameOpensTheStreamAnewUnlessAnEventWouldCutAnAlarm) {
  const TStreamInfo alarm{"Alarm: Wake", TStreamRole::Alarm, true, {}};
  const TStreamInfo signal{"Signal", TStreamRole::Event, false, {}};
  auto out = Create();

  // Open and silent: the next sound comes on a stream under the new name.
  out->SetStream(signal);
  out->Prepare();
  uintmax_t size = PlayedAWhile();
  out->SetStream(alarm);
  EXPECT_TRUE(WaitUntil([&] { return CaptureRestarted(size); }, Limit));

  // An event while the alarm rings joins its stream: the ring goes on unbroken.
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  size = PlayedAWhile();
  out->SetStream(signal);
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(CaptureRestarted(size));
  EXPECT_EQ(ToneRuns(ReadCapture(), 440).size(), 1u);

  // Silent again, the event's own stream; then an alarm takes over from the event while it
  // sounds: the stream is opened anew for it, and the ring asked for at once plays there.
  out->PlaySound("", 0);
  out->SetStream(signal);
  EXPECT_TRUE(WaitUntil([&] { return CaptureRestarted(size); }, Limit));
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  size = PlayedAWhile();
  out->SetStream(alarm);
  out->PlaySound(Once, SND_ASYNC);
  EXPECT_TRUE(WaitUntil([&] { return CaptureRestarted(size); }, Limit));
  std::this_thread::sleep_for(600ms);
  const std::vector<float> x = Finish(out);
  EXPECT_TRUE(ToneRuns(x, 440).empty());
  const std::vector<TRun> once = ToneRuns(x, 660);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(double(once[0].Length()), 25, 2);
}

TEST_F(SdlStreamTest, AudibilityIsAnsweredOnceWithoutWaiting) {
  struct TCase {
    const char* Driver;
    const char* Sdl;
    TAudibility Expected;
  };
  const TCase cases[] = {
      {"disk", "", TAudibility::Unknown},  // a device, but no sound server to ask
      {"nonexistent", "", TAudibility::NoOutput},
      {"disk", "libdawnrook-no-sdl.so.0", TAudibility::NoOutput},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Driver + std::string(" ") + c.Sdl);
    setenv("SDL_AUDIODRIVER", c.Driver, 1);
    testing::internal::CaptureStderr();
    TSdlSoundOptions options;
    options.SdlLibrary = c.Sdl;
    auto out = CreateSdlSoundOutput(options);
    out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
    std::promise<TAudibility> told;
    int calls = 0;
    const auto took = TimeOf([&] {
      out->CheckAudible(nullptr, [&](TAudibility a) {
        if (++calls == 1) told.set_value(a);
      });
    });
    EXPECT_LT(took, 100ms);  // it never waits for the device
    auto answer = told.get_future();
    ASSERT_EQ(answer.wait_for(Limit), std::future_status::ready);
    EXPECT_EQ(answer.get(), c.Expected);
    out.reset();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(SdlStreamTest, TheAnswerGoesToTheApplicationsThreadAndNotToAGoneContext) {
  int argc = 1;
  char name[] = "sound_stream_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  auto out = Create();
  out->PlaySound(Loop, SND_ASYNC | SND_LOOP);
  std::vector<std::thread::id> kept;
  int gone = 0;
  QObject keeper;
  auto dropped = std::make_unique<QObject>();
  out->CheckAudible(&keeper, [&](TAudibility) { kept.push_back(std::this_thread::get_id()); });
  out->CheckAudible(dropped.get(), [&](TAudibility) { ++gone; });
  dropped.reset();
  ASSERT_TRUE(WaitUntil(
      [&] {
        QCoreApplication::processEvents();
        return !kept.empty();
      },
      Limit));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(kept, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(gone, 0);
}

TEST(SilentAlertTextTest, SaysWhyTheAlertIsNotHeard) {
  const struct {
    TAudibility Audibility;
    const char* Text;
  } cases[] = {
      {TAudibility::Muted, "Sound is muted: Wake rings silently"},
      {TAudibility::ZeroVolume, "Sound volume is at 0%: Wake rings silently"},
      {TAudibility::NoOutput, "No sound output: Wake rings silently"},
      {TAudibility::Audible, ""},
      {TAudibility::Unknown, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SilentAlertText(c.Audibility, "Wake"), c.Text);
}

}  // namespace
