// How far the stopwatch and a countdown timer of the real engine drift from the monotonic
// clock. The engine's own timers run untouched; this program only listens to what they
// report and reads the displays. It asserts nothing.
//   timer_drift [stopwatch seconds, default 600] [countdown seconds, default 300]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "alarm_engine.h"
#include "settings_store.h"
#include "sound_output.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Notes when the alert starts its ring; plays nothing.
class TRingClock : public TSoundOutput {
 public:
  void PlaySound(const std::string& name, unsigned flags) override {
    if (!name.empty() && (flags & SND_LOOP) && !Rang) Rang = Clock::now();
  }
  void Beep(int, int) override {}
  std::optional<Clock::time_point> Rang;
};

// "MMMM:SS.T" in tenths.
long StopwatchTenths(const std::string& text) {
  return std::stol(text.substr(0, 4)) * 600 + std::stol(text.substr(5, 2)) * 10 +
         std::stol(text.substr(8, 1));
}

long CountdownSeconds(const std::string& text) {
  return std::stol(text.substr(0, 3)) * 3600 + std::stol(text.substr(4, 2)) * 60 +
         std::stol(text.substr(7, 2));
}

struct TTickStats {
  long Ticks = 0;
  double WorstLate = 0;  // seconds a tick came after its place on an exact schedule
  double LongestGap = 0;
  double Last = 0;
  void Add(double at, double nominal) {
    if (Ticks > 0) LongestGap = std::max(LongestGap, at - Last);
    WorstLate = std::max(WorstLate, at - nominal);
    Last = at;
    ++Ticks;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int stopwatchSeconds = argc > 1 ? std::atoi(argv[1]) : 600;
  const int countdownSeconds = argc > 2 ? std::atoi(argv[2]) : 300;
  if (stopwatchSeconds <= 0 || countdownSeconds <= 0 || countdownSeconds > 999 * 3600) {
    std::fprintf(stderr, "usage: timer_drift [stopwatch seconds] [countdown seconds]\n");
    return 2;
  }
  QCoreApplication app(argc, argv);

  // A folder of the program's own with the ring file the alert looks for.
  QTemporaryDir dir;
  for (const char* name : {"ring_2.wav", "config.cfg"}) {
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    if (std::string(name) == "config.cfg")
      file.write("[Alarm]\nUseSoundCard=1\nSCmode=2\nUsePCSpeaker=0\n[Signal]\nInterval=0\n");
  }
  TRingClock ring;
  TSettingsStore store(QDir(dir.path()).filePath(QStringLiteral("config.cfg")).toStdString());
  store.Load();
  TClockDeps deps;
  deps.Sound = &ring;
  deps.SoundDir = QDir(dir.path()).path().toStdString() + "/";
  TAlarmEngine engine(store, deps);
  engine.Start();

  // Set the countdown with its arrows' steps, as the user would.
  const long h = countdownSeconds / 3600, m = countdownSeconds / 60 % 60, s = countdownSeconds % 60;
  for (long k = 0; k < h; ++k) engine.Countdowns().StepCountdownField(1);
  for (long k = 0; k < m; ++k) engine.Countdowns().StepCountdownField(2);
  for (long k = 0; k < s; ++k) engine.Countdowns().StepCountdownField(3);
  if (CountdownSeconds(engine.Countdowns().Countdown(1).Display) != countdownSeconds) {
    std::fprintf(stderr, "the arrows set %s\n", engine.Countdowns().Countdown(1).Display.c_str());
    return 1;
  }

  TTickStats stopwatch, countdown;
  Clock::time_point start;
  double firstCountdownTick = -1, countdownRang = -1, stopwatchEnd = -1;
  long stopwatchShown = 0;
  std::printf("%10s %14s %12s\n", "wall s", "stopwatch s", "drift %");
  QObject::connect(&engine.Stopwatch(), &TStopwatch::StopwatchChanged, [&] {
    const double at = Since(start);
    const long tenths = StopwatchTenths(engine.Stopwatch().Shown().Display);
    stopwatch.Add(at, tenths / 10.0);
    if (tenths % 600 == 0)
      std::printf("%10.3f %14.1f %+12.4f\n", at, tenths / 10.0, 100.0 * (tenths / 10.0 - at) / at);
    if (at >= stopwatchSeconds && stopwatchEnd < 0) {
      stopwatchEnd = at;
      stopwatchShown = tenths;
    }
    std::fflush(stdout);
  });
  QObject::connect(&engine.Countdowns(), &TCountdowns::CountdownsChanged, [&] {
    if (countdownRang >= 0 ||
        (!engine.Countdowns().Countdown(1).Running && !engine.Alert().Alerting()))
      return;
    const double at = Since(start);
    if (firstCountdownTick < 0) firstCountdownTick = at;
    countdown.Add(at, firstCountdownTick + countdown.Ticks);
    if (engine.Alert().Alerting()) countdownRang = Since(start);
  });
  QTimer finish;
  finish.setInterval(200);
  QObject::connect(&finish, &QTimer::timeout, [&] {
    if (stopwatchEnd >= 0 && countdownRang >= 0) QCoreApplication::quit();
  });

  start = Clock::now();
  engine.Stopwatch().StartStopwatch();
  engine.Countdowns().StartCountdown(1);
  // The start itself reports no tick.
  countdown = TTickStats{};
  firstCountdownTick = -1;
  finish.start();
  app.exec();

  if (!ring.Rang) {
    std::fprintf(stderr, "the countdown ran out without ringing\n");
    return 1;
  }
  // Both ends are taken after the tick's handler, so they compare like with like.
  const double ringAfterFirst = countdownRang - firstCountdownTick;
  std::printf("\nstopwatch: %.1f s shown after %.3f s of wall time: drift %+.4f %%\n",
              stopwatchShown / 10.0, stopwatchEnd,
              100.0 * (stopwatchShown / 10.0 - stopwatchEnd) / stopwatchEnd);
  std::printf("  %ld ticks of 100 ms, longest gap %.1f ms, latest tick %.1f ms behind\n",
              stopwatch.Ticks, 1000 * stopwatch.LongestGap, 1000 * stopwatch.WorstLate);
  std::printf(
      "countdown of %d s: first tick %.3f s after start, ring %.3f s after the "
      "first tick (%d expected): drift %+.4f %%\n",
      countdownSeconds, firstCountdownTick, ringAfterFirst, countdownSeconds,
      100.0 * (ringAfterFirst - countdownSeconds) / countdownSeconds);
  std::printf("  start to ring %.3f s (%d to %d by design), %ld ticks, longest gap %.1f ms\n",
              firstCountdownTick + ringAfterFirst, countdownSeconds, countdownSeconds + 1,
              countdown.Ticks, 1000 * countdown.LongestGap);
  return 0;
}
