// The alarm clock: the tick and the parts it drives. The tick steps the face,
// sounds the timed signal, asks the schedule keeper what is due and hands it to the alert,
// has the sound of a minute that sounds asked for a few seconds ahead, and keeps the wake
// request on what comes next. Everything that changes while the clock runs lives in the parts; the
// clock widget and the dialog show them and forward what the user does. The engine reaches the
// world only through TClockDeps.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alarm_plan.h"
#include "alarm_schedule.h"
#include "alert.h"
#include "clock_face.h"
#include "commands.h"
#include "countdowns.h"
#include "local_time.h"
#include "melody_player.h"
#include "minute_sound.h"
#include "previews.h"
#include "schedule_keeper.h"
#include "sound_output.h"
#include "wake_keeper.h"

class QTimer;
class TClockWatch;
class THotKeyPlatform;
class TIdleInhibitor;
class TNotifier;
class TSettingsStore;
class TWakePort;
struct TSettings;

// What the engine needs from the world; tests hand in fakes.
struct TClockDeps {
  TSoundOutput* Sound = nullptr;
  THotKeyPlatform* HotKeys = nullptr;
  TNotifier* Notifier = nullptr;
  TWakePort* Wake = nullptr;            // none: the machine is never woken
  TIdleInhibitor* Inhibitor = nullptr;  // none: nothing keeps the session awake
  // Tells at once of a step of the wall clock or a resume; none: the tick finds them when it
  // next runs.
  TClockWatch* ClockWatch = nullptr;
  TLocalTimeSource LocalTime;  // empty: the system clock
  TWallClock Wall;             // empty: the system clock
  TMonotonicClock Monotonic;   // empty: CLOCK_BOOTTIME
  // The clock the sound output places armed sounds on; empty: std::chrono::steady_clock.
  std::function<TSoundOutput::TimePoint()> Steady;
  std::string SoundDir;  // the built-in sound files, with a trailing slash
  // What outlives the process (what has rung, snoozes, the last minute alive); empty: kept in
  // memory only.
  std::string StateFile;
};

class TAlarmEngine : public QObject {
  Q_OBJECT

 public:
  TAlarmEngine(TSettingsStore& store, TClockDeps deps, QObject* parent = nullptr);
  // What is pending is kept for the next run; the wake request is taken back.
  ~TAlarmEngine() override;

  // Reads the kept state, takes the display settings and starts the tick (its first run
  // comes at once).
  void Start();

  // The parts.
  TClockFace& Face() { return ClockFace; }
  TAlert& Alert() { return Alerts; }
  TScheduleKeeper& Schedule() { return Keeper; }
  TCountdowns& Countdowns() { return Timers; }
  TStopwatch& Stopwatch() { return Watch; }
  TPreviews& Previews() { return Preview; }
  TWakeKeeper& Wake() { return WakeUp; }

  // --- What is planned, for the dialog, the tray and the requests. An alarm is named by its
  // place in the settings' list.
  int64_t WallNow() const { return ReadWallSeconds(); }
  int64_t MonotonicNow() const { return ReadMonotonicMs(); }
  // Skips the alarm's next occurrence; nullopt when it cannot (off, once, or skips already).
  std::optional<TSkippedOccurrence> SkipNext(size_t alarm);
  // Takes the alarm's skip back; false when it had none.
  bool UndoSkip(size_t alarm);
  std::optional<int64_t> SkippedMinute(size_t alarm) const;
  // When the alarm rings next, its skip passed over; nullopt when it does not.
  std::optional<int64_t> NextRingOf(size_t alarm) const;
  // The alarm occurrences (skips passed over), snoozes and running countdowns ahead.
  std::vector<TUpcoming> Upcoming() const;
  // Drops what has that name from the pending snoozes; false when no snooze had it.
  bool DismissSnooze(const std::string& name);
  // Starts a countdown for that many seconds; false when it runs already.
  bool StartCountdown(int timer, int64_t seconds);
  // The names of the countdowns that run ("Timer 1"), for the Exit confirmation.
  std::vector<std::string> RunningCountdowns() const;

  // From a later start, over D-Bus, or the views; returns what Silence and Snooze answer.
  bool RunCommand(TCommand command);
  // Silences what rings and rings it again after the snooze minutes; false when nothing rang.
  bool Snooze();
  // The clock tick, run by ClkTimer; tests run it at the fake clock's time. ClkTimer fires
  // when something shown or done next changes, not every second.
  void ClkTimerTimer();
  // How long after the last tick ClkTimer fires again, in milliseconds.
  int NextTickMs() const;

 signals:
  // A tick has run.
  void Ticked();
  // Commands for the views.
  void ShowRequested();
  void ConfigureRequested();
  void QuitRequested();
  // A skip or a snooze came or went: the views show the plans anew.
  void PlanChanged();
  // config.cfg could not be written (an alarm without a day switched itself off).
  void WriteFailed(const QString& path, const QString& reason);

 private:
  const TSettings& Settings() const;
  TSystemTime ReadLocalTime() const;
  int64_t ReadWallSeconds() const;
  int64_t ReadMonotonicMs() const;
  void SwitchOffOnceAlarms(const std::vector<TDueOccurrence>& came);
  void SaveState();
  // The countdowns that run, as the state file keeps them (an end a second off from the one
  // kept is the same end: the count steps are not whole wall seconds).
  void KeepCountdowns();
  // The countdowns the last run left: gone on with, or said to have run out meanwhile.
  void TakeLastCountdowns(int64_t wall);
  void ShowSnoozes();
  // The alarm list was replaced: the snoozes follow it.
  void AlarmsEdited();
  void StartTimerAlert(int timer);
  // What rings starts the alert or joins it: the minutes it may ring unanswered count anew.
  bool Ring(std::vector<TRinging> items,
            std::optional<TSoundOutput::TimePoint> minute = std::nullopt);
  // The alert rang unanswered for the minutes set: it stops, or is snoozed, and says so.
  void GiveUp();
  void UpdateWake();
  // The tooltip's "Next: ..." and the notices of what is planned, told when they change.
  void ShowPlans(int64_t wall);
  void NotifierAction(const std::string& action);
  // From the tick at local time now: when the next one is wanted. soundsNext: a sound is due
  // at the next minute.
  int NextTickDelay(const TSystemTime& now, int64_t mono, bool soundsNext) const;
  void TickSoon();

  TSettingsStore& SettingsStore;
  TClockDeps Deps;
  // The alarm list as the schedule takes it, made anew when the list changes.
  std::vector<TScheduledAlarm> Alarms;
  QTimer* ClkTimer = nullptr;

  TClockFace ClockFace;
  TMelodyPlayer Melody;
  TMinuteSound MinuteSound;
  TPreviews Preview;
  TAlert Alerts;
  TScheduleKeeper Keeper;
  TCountdowns Timers;
  TStopwatch Watch;
  TWakeKeeper WakeUp;
  // The occurrence the last notice ahead was shown for, and the snoozes the last notice named.
  std::optional<TSkippedOccurrence> NoticedAhead;
  std::string NoticedSnoozes;
  // When the alert began ringing, or something last joined it (monotonic).
  std::optional<int64_t> RingingSinceMs;
  // What became of the last run's countdowns, said with the first tick's missed report.
  std::string LeftOverCountdowns;
};
