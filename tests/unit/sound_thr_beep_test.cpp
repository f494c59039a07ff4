// The beep worker: it beeps on its own thread named "thBeep", and its end reaches the
// thread that owns it through that thread's event loop.
#include <gtest/gtest.h>
#include <pthread.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound_output.h"
#include "thr_beep.h"

using namespace std::chrono_literals;

namespace {

// Records every beep with the name and id of the thread it sounds on.
class TRecordingSound final : public TSoundOutput {
 public:
  struct TCall {
    int Frequency, Duration;
    std::string ThreadName;
    std::thread::id Thread;
  };

  void PlaySound(const std::string&, unsigned) override {}
  void Beep(int frequency, int durationMs) override {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard lock(Mutex);
      Calls.push_back({frequency, durationMs, name, std::this_thread::get_id()});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
    Ended = true;
  }
  std::vector<TCall> TakeCalls() {
    std::lock_guard lock(Mutex);
    return Calls;
  }

  std::atomic<bool> Ended = false;

 private:
  std::mutex Mutex;
  std::vector<TCall> Calls;
};

class TTBeepTest : public ::testing::Test {
 protected:
  int Argc = 1;
  char Name[16] = "unit_sound";
  char* Argv[2] = {Name, nullptr};
  QCoreApplication App{Argc, Argv};
  TRecordingSound Sound;
};

TEST_F(TTBeepTest, BeepsOnANamedThreadAndEndsOnTheOwnersThread) {
  auto* beep = new TTBeep(true, &Sound);
  beep->Frequency = 1300;
  beep->Duration = 150;
  bool ended = false;
  QEventLoop loop;
  beep->OnTerminate = [&](TTBeep* sender) {
    EXPECT_EQ(sender, beep);
    EXPECT_EQ(QThread::currentThread(), App.thread());
    EXPECT_TRUE(Sound.Ended);
    // The owner destroys the worker once its thread has fully ended.
    sender->wait();
    EXPECT_TRUE(sender->isFinished());
    delete sender;
    ended = true;
    loop.quit();
  };

  // Created suspended: nothing runs until Resume.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(Sound.TakeCalls().empty());
  beep->Resume();

  // The tone is over, but the end waits for the owner's event loop.
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(Sound.Ended);
  EXPECT_FALSE(ended);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_TRUE(ended);

  const std::vector<TRecordingSound::TCall> calls = Sound.TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Frequency, 1300);
  EXPECT_EQ(calls[0].Duration, 150);
  EXPECT_EQ(calls[0].ThreadName, "thBeep");
  EXPECT_NE(calls[0].Thread, std::this_thread::get_id());
}

TEST_F(TTBeepTest, NotSuspendedStartsAtOnce) {
  TTBeep beep(false, &Sound);  // fields stay 0: a silent beep of no length
  EXPECT_TRUE(beep.wait(5000));
  ASSERT_EQ(Sound.TakeCalls().size(), 1u);
}

TEST_F(TTBeepTest, DestroyingARunningWorkerWaitsForItsTone) {
  auto* beep = new TTBeep(true, &Sound);
  beep->Duration = 200;
  bool notified = false;
  beep->OnTerminate = [&](TTBeep*) { notified = true; };
  beep->Resume();
  while (Sound.TakeCalls().empty()) std::this_thread::sleep_for(1ms);
  delete beep;
  EXPECT_TRUE(Sound.Ended);
  // A destroyed worker delivers nothing afterwards.
  QCoreApplication::processEvents();
  EXPECT_FALSE(notified);
}

}  // namespace
