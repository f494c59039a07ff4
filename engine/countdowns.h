// The two countdown timers and the stopwatch. Each steps by the monotonic time since its last
// step, so time asleep counts: after a suspend a count takes the whole span at once.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local_time.h"

class QTimer;

struct TCountdown {
  std::string Display = "000:00:00";
  bool Running = false;
};

class TCountdowns : public QObject {
  Q_OBJECT

 public:
  explicit TCountdowns(TMonotonicClock monotonic);
  ~TCountdowns() override;

  const TCountdown& Countdown(int timer) const;  // 1 or 2
  // "Timer 1", in the language shown.
  static std::string Name(int timer);
  // A field stepped by a held arrow (code: |1..3| timer 1 hours, minutes, seconds; |4..6|
  // timer 2; the sign is the direction); a running timer's arrows do nothing.
  void StepCountdownField(int code);
  void StartCountdown(int timer);
  // A running timer stops where it is; a stopped one goes back to zero.
  void StopOrResetCountdown(int timer);
  // Sets the timer to that many seconds and starts it (from the command line, or going on
  // after a restart); a running timer is set anew.
  void StartCountdownFor(int timer, int64_t seconds);
  // The wall seconds at which the running timers run out, seen from wall and monotonic now.
  std::vector<int64_t> EndsWall(int64_t wall, int64_t monotonicMs) const;
  // The same for one timer; nullopt when it does not run.
  std::optional<int64_t> EndWall(int timer, int64_t wall, int64_t monotonicMs) const;

  // Counts the running timers down; run by ActiveTimer once a second while one runs.
  void ActiveTimerTimer();

 signals:
  void CountdownsChanged();
  // A timer ran out: it rings as an alert.
  void RanOut(int timer);
  // A timer runs out within the seconds the sound device takes to open.
  void EndingSoon(int timer);

 private:
  void SetRunning(int timer, bool running);

  TMonotonicClock Monotonic;
  std::unique_ptr<QTimer> ActiveTimer;
  TCountdown Countdowns[2];
  int64_t StepMs[2] = {0, 0};
};

struct TStopwatchShown {
  std::string Display = "0000:00.0";
  std::string Lap = "0000:00.0";
  bool Running = false;
};

class TStopwatch : public QObject {
  Q_OBJECT

 public:
  explicit TStopwatch(TMonotonicClock monotonic);
  ~TStopwatch() override;

  const TStopwatchShown& Shown() const { return Watch; }
  void StartStopwatch();
  void LapStopwatch();
  // A running stopwatch stops where it is; a stopped one goes back to zero.
  void StopOrResetStopwatch();
  // Steps a running stopwatch; run by SWTimer.
  void SWTimerTimer();

 signals:
  void StopwatchChanged();

 private:
  TMonotonicClock Monotonic;
  std::unique_ptr<QTimer> SWTimer;
  TStopwatchShown Watch;
  int64_t StepMs = 0;
};
