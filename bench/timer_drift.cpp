// How far the stopwatch and a countdown timer of the real dialog drift from the monotonic
// clock. The dialog's own timers run untouched; this program only listens to their ticks
// (after the dialog's handlers) and reads the displays. It asserts nothing.
//   timer_drift [stopwatch seconds, default 600] [countdown seconds, default 300]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "aclock.h"
#include "sound_output.h"
#include "tf_config.h"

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
long StopwatchTenths(const QString& text) {
  return text.left(4).toLong() * 600 + text.mid(5, 2).toLong() * 10 + text.right(1).toLong();
}

long CountdownSeconds(const QString& text) {
  return text.left(3).toLong() * 3600 + text.mid(4, 2).toLong() * 60 + text.mid(7, 2).toLong();
}

// A press and release of the left button, delivered as the platform would to the button.
void ClickArrow(QPushButton* button) {
  const QPointF at = button->rect().center();
  const QPointF global = button->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(button, &release);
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
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  // A folder of the program's own with the ring file the alert looks for.
  QTemporaryDir dir;
  for (const char* name : {"ring_2.wav", "config.cfg"}) {
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    if (std::string(name) == "config.cfg")
      file.write("[Alarm]\nUseSoundCard=1\nSCmode=2\nUsePCSpeaker=0\n[Signal]\nInterval=0\n");
  }
  TRingClock ring;
  TClockDeps deps;
  deps.Sound = &ring;
  deps.ExePath = QDir(dir.path()).filePath(QStringLiteral("dawnrook")).toStdString();
  deps.TrayAvailable = false;
  auto form = std::make_unique<TF_AClock>(deps);
  TF_Config& d = *form->Config();

  // Set the countdown with its arrows, as the user would, then close the dialog.
  d.ShowModalOrRaise();
  const long h = countdownSeconds / 3600, m = countdownSeconds / 60 % 60, s = countdownSeconds % 60;
  for (long k = 0; k < h; ++k) ClickArrow(d.Button6);
  for (long k = 0; k < m; ++k) ClickArrow(d.Button8);
  for (long k = 0; k < s; ++k) ClickArrow(d.Button10);
  if (CountdownSeconds(d.Time1->text()) != countdownSeconds) {
    std::fprintf(stderr, "the arrows set %s\n", qPrintable(d.Time1->text()));
    return 1;
  }

  TTickStats stopwatch, countdown;
  Clock::time_point start;
  double firstCountdownTick = -1, countdownRang = -1, stopwatchEnd = -1;
  long stopwatchShown = 0;
  std::printf("%10s %14s %12s\n", "wall s", "stopwatch s", "drift %");
  QObject::connect(d.SWTimer, &QTimer::timeout, [&] {
    const double at = Since(start);
    const long tenths = StopwatchTenths(d.Time0->text());
    stopwatch.Add(at, tenths / 10.0);
    if (tenths % 600 == 0)
      std::printf("%10.3f %14.1f %+12.4f\n", at, tenths / 10.0, 100.0 * (tenths / 10.0 - at) / at);
    if (at >= stopwatchSeconds && stopwatchEnd < 0) {
      stopwatchEnd = at;
      stopwatchShown = tenths;
    }
    std::fflush(stdout);
  });
  QObject::connect(d.ActiveTimer, &QTimer::timeout, [&] {
    if (countdownRang >= 0) return;
    const double at = Since(start);
    if (firstCountdownTick < 0) firstCountdownTick = at;
    countdown.Add(at, firstCountdownTick + countdown.Ticks);
    if (form->Alerting) countdownRang = Since(start);
  });
  QTimer finish;
  finish.setInterval(200);
  QObject::connect(&finish, &QTimer::timeout, [&] {
    if (stopwatchEnd >= 0 && countdownRang >= 0) QCoreApplication::quit();
  });

  start = Clock::now();
  d.Button23->click();  // stopwatch
  d.Button12->click();  // Timer 1
  d.close();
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
