// The two countdown timers and the stopwatch. Each steps by the monotonic time since its last
// step, so time asleep counts: after a suspend a count takes the whole span at once.
#include <QTimer>

#include <cstdlib>

#include "alarm_engine.h"
#include "clock_logic.h"
#include "config_logic.h"
#include "sound_output.h"

const TCountdown& TAlarmEngine::Countdown(int timer) const {
  return Countdowns[timer == 2 ? 1 : 0];
}

void TAlarmEngine::StepCountdownField(int code) {
  if (code == 0 || std::abs(code) > 6) return;
  TCountdown& countdown = Countdowns[std::abs(code) <= 3 ? 0 : 1];
  // The arrows of a running timer are disabled.
  if (countdown.Running) return;
  countdown.Display = StepTimerField(countdown.Display, code);
  emit CountdownsChanged();
}

void TAlarmEngine::SetCountdownRunning(int timer, bool running) {
  Countdowns[timer - 1].Running = running;
  if (running) CountdownStepMs[timer - 1] = ReadMonotonicMs();
  // The count-down tick runs while a timer does; started with the first, it comes a second
  // after the start.
  if (Countdowns[0].Running || Countdowns[1].Running) {
    if (!ActiveTimer->isActive()) ActiveTimer->start();
  } else {
    ActiveTimer->stop();
  }
}

void TAlarmEngine::StartCountdown(int timer) {
  if (timer != 1 && timer != 2) return;
  if (Countdowns[timer - 1].Running) return;
  SetCountdownRunning(timer, true);
  emit CountdownsChanged();
}

void TAlarmEngine::ActiveTimerTimer() {
  bool changed = false;
  for (int timer = 1; timer <= 2; ++timer) {
    TCountdown& countdown = Countdowns[timer - 1];
    if (!countdown.Running) continue;
    const int64_t now = ReadMonotonicMs();
    const int64_t steps = StepsOwed(now - CountdownStepMs[timer - 1], 1000);
    CountdownStepMs[timer - 1] = now;
    const TCountdownTick tick = CountdownAdvance(countdown.Display, steps);
    countdown.Display = tick.Display;
    changed = true;
    const char* name = timer == 1 ? "Timer 1" : "Timer 2";
    if (tick.RanOut) {
      SetCountdownRunning(timer, false);
      StartTimerAlert(name);
    } else if (CountdownAdvance(countdown.Display, kSoundWarmLeadSeconds).RanOut) {
      WarmForAlert(TimerStream(name));
    }
  }
  if (changed) emit CountdownsChanged();
}

void TAlarmEngine::StopOrResetCountdown(int timer) {
  if (timer != 1 && timer != 2) return;
  StopAlert();
  if (Countdowns[timer - 1].Running)
    SetCountdownRunning(timer, false);
  else
    Countdowns[timer - 1].Display = "000:00:00";
  emit CountdownsChanged();
}

void TAlarmEngine::StartStopwatch() {
  if (Watch.Running) return;
  Watch.Running = true;
  SWStepMs = ReadMonotonicMs();
  SWTimer->start();
  emit StopwatchChanged();
}

void TAlarmEngine::SWTimerTimer() {
  if (!Watch.Running) return;
  const int64_t now = ReadMonotonicMs();
  const int64_t tenths = StepsOwed(now - SWStepMs, 100);
  SWStepMs = now;
  Watch.Display = StopwatchAdvance(Watch.Display, tenths);
  emit StopwatchChanged();
}

void TAlarmEngine::LapStopwatch() {
  if (!Watch.Running) return;
  Watch.Lap = Watch.Display;
  emit StopwatchChanged();
}

void TAlarmEngine::StopOrResetStopwatch() {
  if (Watch.Running) {
    SWTimer->stop();
    Watch.Running = false;
  } else {
    Watch.Display = "0000:00.0";
  }
  emit StopwatchChanged();
}
