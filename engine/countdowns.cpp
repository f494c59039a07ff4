#include "countdowns.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <optional>

#include "clock_logic.h"
#include "config_logic.h"
#include "countdown_duration.h"

namespace {

std::unique_ptr<QTimer> MakeTimer(const char* name, int interval) {
  auto timer = std::make_unique<QTimer>();
  timer->setObjectName(QLatin1String(name));
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(interval);
  return timer;
}

// Seconds left on a countdown display "HHH:MM:SS"; nullopt for one that is not.
std::optional<int64_t> DisplaySeconds(const std::string& display) {
  const size_t first = display.find(':');
  const size_t second = display.find(':', first == std::string::npos ? first : first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  const auto h = StrToInt(display.substr(0, first));
  const auto m = StrToInt(display.substr(first + 1, second - first - 1));
  const auto s = StrToInt(display.substr(second + 1));
  if (!h || !m || !s) return std::nullopt;
  return *h * 3600LL + *m * 60LL + *s;
}

}  // namespace

std::string TCountdowns::Name(int timer) {
  return (timer == 2 ? QCoreApplication::translate("Countdowns", "Timer 2")
                     : QCoreApplication::translate("Countdowns", "Timer 1"))
      .toStdString();
}

TCountdowns::TCountdowns(TMonotonicClock monotonic)
    : Monotonic(std::move(monotonic)), ActiveTimer(MakeTimer("ActiveTimer", 1000)) {
  connect(ActiveTimer.get(), &QTimer::timeout, this, &TCountdowns::ActiveTimerTimer);
}

TCountdowns::~TCountdowns() = default;

const TCountdown& TCountdowns::Countdown(int timer) const {
  return Countdowns[timer == 2 ? 1 : 0];
}

void TCountdowns::StepCountdownField(int code) {
  if (code == 0 || std::abs(code) > 6) return;
  TCountdown& countdown = Countdowns[std::abs(code) <= 3 ? 0 : 1];
  if (countdown.Running) return;
  countdown.Display = StepTimerField(countdown.Display, code);
  emit CountdownsChanged();
}

void TCountdowns::SetRunning(int timer, bool running) {
  Countdowns[timer - 1].Running = running;
  if (running) StepMs[timer - 1] = Monotonic();
  // The count-down tick runs while a timer does; started with the first, it comes a second
  // after the start.
  if (Countdowns[0].Running || Countdowns[1].Running) {
    if (!ActiveTimer->isActive()) ActiveTimer->start();
  } else {
    ActiveTimer->stop();
  }
}

void TCountdowns::StartCountdown(int timer) {
  if (timer != 1 && timer != 2) return;
  if (Countdowns[timer - 1].Running) return;
  SetRunning(timer, true);
  emit CountdownsChanged();
}

void TCountdowns::ActiveTimerTimer() {
  bool changed = false;
  std::vector<int> ranOut;
  for (int timer = 1; timer <= 2; ++timer) {
    TCountdown& countdown = Countdowns[timer - 1];
    if (!countdown.Running) continue;
    const int64_t now = Monotonic();
    const int64_t steps = StepsOwed(now - StepMs[timer - 1], 1000);
    StepMs[timer - 1] = now;
    const TCountdownTick tick = CountdownAdvance(countdown.Display, steps);
    countdown.Display = tick.Display;
    changed = true;
    if (tick.RanOut) {
      SetRunning(timer, false);
      emit RanOut(timer);
    } else if (CountdownAdvance(countdown.Display, kSoundWarmLeadSeconds).RanOut) {
      emit EndingSoon(timer);
    }
  }
  if (changed) emit CountdownsChanged();
}

void TCountdowns::StopOrResetCountdown(int timer) {
  if (timer != 1 && timer != 2) return;
  if (Countdowns[timer - 1].Running)
    SetRunning(timer, false);
  else
    Countdowns[timer - 1].Display = "000:00:00";
  emit CountdownsChanged();
}

void TCountdowns::StartCountdownFor(int timer, int64_t seconds) {
  if (timer != 1 && timer != 2) return;
  Countdowns[timer - 1].Display = CountdownDisplayOf(seconds);
  SetRunning(timer, true);
  emit CountdownsChanged();
}

std::optional<int64_t> TCountdowns::EndWall(int timer, int64_t wall, int64_t monotonicMs) const {
  if (timer != 1 && timer != 2) return std::nullopt;
  const int i = timer - 1;
  if (!Countdowns[i].Running) return std::nullopt;
  // A count shown as N seconds runs out on the step after the one that shows zero.
  const auto left = DisplaySeconds(Countdowns[i].Display);
  if (!left) return std::nullopt;
  return wall + (StepMs[i] + (*left + 1) * 1000 - monotonicMs + 999) / 1000;
}

std::vector<int64_t> TCountdowns::EndsWall(int64_t wall, int64_t monotonicMs) const {
  std::vector<int64_t> ends;
  for (int timer = 1; timer <= 2; ++timer)
    if (const auto end = EndWall(timer, wall, monotonicMs)) ends.push_back(*end);
  return ends;
}

TStopwatch::TStopwatch(TMonotonicClock monotonic)
    : Monotonic(std::move(monotonic)), SWTimer(MakeTimer("SWTimer", 100)) {
  connect(SWTimer.get(), &QTimer::timeout, this, &TStopwatch::SWTimerTimer);
}

TStopwatch::~TStopwatch() = default;

void TStopwatch::StartStopwatch() {
  if (Watch.Running) return;
  Watch.Running = true;
  StepMs = Monotonic();
  SWTimer->start();
  emit StopwatchChanged();
}

void TStopwatch::SWTimerTimer() {
  if (!Watch.Running) return;
  const int64_t now = Monotonic();
  const int64_t tenths = StepsOwed(now - StepMs, 100);
  StepMs = now;
  Watch.Display = StopwatchAdvance(Watch.Display, tenths);
  emit StopwatchChanged();
}

void TStopwatch::LapStopwatch() {
  if (!Watch.Running) return;
  Watch.Lap = Watch.Display;
  emit StopwatchChanged();
}

void TStopwatch::StopOrResetStopwatch() {
  if (Watch.Running) {
    SWTimer->stop();
    Watch.Running = false;
  } else {
    Watch.Display = "0000:00.0";
  }
  emit StopwatchChanged();
}
