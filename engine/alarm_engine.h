// The alarm clock itself: the once-a-second tick, the timed signal, the due alarms (late ones
// caught up, none twice), the alert that rings until silenced (sound, melody, hot key,
// notification, blinking), snooze, the two countdowns and the stopwatch. Everything that
// changes while the clock runs lives here; the clock widget and the dialog only show it and
// forward what the user does. It reaches the world only through TClockDeps.
#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"
#include "clock_logic.h"
#include "commands.h"
#include "gen_func.h"
#include "local_time.h"
#include "state_file.h"

class QTimer;
class THotKeyPlatform;
class TIdleInhibitor;
class TNotifier;
class TSettingsStore;
class TSoundOutput;
class TTBeep;
class TWakePort;
struct TSettings;
struct TStreamInfo;
enum class TAudibility;
struct TWakeStatus;

// What the engine needs from the world; tests hand in fakes.
struct TClockDeps {
  TSoundOutput* Sound = nullptr;
  THotKeyPlatform* HotKeys = nullptr;
  TNotifier* Notifier = nullptr;
  TWakePort* Wake = nullptr;            // none: the machine is never woken
  TIdleInhibitor* Inhibitor = nullptr;  // none: nothing keeps the session awake
  TLocalTimeSource LocalTime;           // empty: the system clock
  TWallClock Wall;                      // empty: the system clock
  TMonotonicClock Monotonic;            // empty: CLOCK_BOOTTIME
  std::string SoundDir;                 // the built-in sound files, with a trailing slash
  // What outlives the process (rung occurrences, snoozes, the last minute alive); empty: kept
  // in memory only.
  std::string StateFile;
};

// What an alert tells the desktop notification: the alarm's name (or the timer), its time and
// how late it rings.
struct TAlertInfo {
  std::string Summary = "Dawnrook";
  std::string Time;
  int LateMinutes = 0;
  bool Timer = false;  // a countdown ran out: a notification of its own
};

// What the clock face shows now.
struct TFace {
  int Hour = 0;  // the hands
  int Minute = 0;
  std::string TimeText = "00:00";
  bool TimeShown = false;
  int Quarter = 0;  // the quarter-minute picture
  bool QuarterShown = false;
  std::string DateText = "22";
  bool DateShown = false;
  std::string DayText = "FR";
  bool DayShown = false;
  bool AlarmMarkShown = false;  // "ALARM", blinking while an alert rings
  bool OsdEnabled = true;       // the menu's "Enable OSD" check
  int Translucency = 0;         // 0 opaque .. 255
  friend bool operator==(const TFace&, const TFace&) = default;
};

struct TCountdown {
  std::string Display = "000:00:00";
  bool Running = false;
};

struct TStopwatch {
  std::string Display = "0000:00.0";
  std::string Lap = "0000:00.0";
  bool Running = false;
};

class TAlarmEngine : public QObject {
  Q_OBJECT

 public:
  TAlarmEngine(TSettingsStore& store, TClockDeps deps, QObject* parent = nullptr);
  ~TAlarmEngine() override;

  // Takes the display settings and starts the tick (its first run comes at once).
  void Start();

  // --- What the views show.
  const TFace& Face() const { return FaceNow; }
  bool Alerting() const { return IsAlerting; }
  // The tray icon's picture: 0..3 while an alert rings, 4 at rest.
  int TrayFrame() const { return Frame; }
  std::string ToolTip() const;
  const TAlertInfo& CurrentAlert() const { return Alert; }
  // "HH:MM" of the earliest pending snooze, empty when none is pending.
  std::string SnoozedUntil() const;
  // How many snoozes are pending.
  size_t PendingSnoozes() const { return Snoozes.size(); }
  const TCountdown& Countdown(int timer) const;  // 1 or 2
  const TStopwatch& Stopwatch() const { return Watch; }
  const std::string& SoundDir() const { return Deps.SoundDir; }
  TSettingsStore& Store() const { return SettingsStore; }

  // --- Commands.
  // From a later start or over D-Bus; returns what Silence answers.
  bool RunCommand(TCommand command);
  // Rings until silenced; a second start while ringing starts it anew.
  void StartAlert();
  void StartAlert(const TAlertInfo& info);
  void StartTimerAlert(const std::string& name);
  void StopAlert();
  // Stops a ringing alert; false when nothing rang.
  bool Silence();
  // Silences a ringing alert and rings it again after the snooze minutes; false when nothing
  // rang.
  bool Snooze();
  // The alarm-off hot key is let go (the hot-key field is being edited).
  void ReleaseAlertHotKey();
  // A registered hot key was pressed.
  void WMHotKey(int id);
  // "stop" or "snooze" from the alert's notification.
  void NotifierAction(const std::string& action);
  // Plays a melody (a preview plays it once).
  void StartMelody(int index, bool once);
  // Previews of the sound choices: a file once or looped, a signal tone; StopSound ends the
  // file that plays.
  void PlayPreview(const std::string& file, bool loop);
  void StopSound();
  void PreviewBeep(int frequency);
  // The face takes the display flags and translucency of the settings (at start, when the
  // dialog closes, and from the menu's "Enable OSD").
  void ApplyDisplaySettings();
  // The menu's "Enable OSD": switches the display on or off.
  void SetOsdEnabled(bool on);
  // The next tick comes at once instead of at the next whole second.
  void TickNow();

  // Countdown timers: a field stepped by a held arrow (code: |1..3| timer 1 hours, minutes,
  // seconds; |4..6| timer 2; the sign is the direction), start, and stop-or-reset (which also
  // silences any alert).
  void StepCountdownField(int code);
  void StartCountdown(int timer);
  void StopOrResetCountdown(int timer);
  // Stopwatch: start, lap, and stop-or-reset.
  void StartStopwatch();
  void LapStopwatch();
  void StopOrResetStopwatch();

  // --- The timers' work, each run by its timer; tests run them at the fake clock's time.
  // The clock tick: face, signal, alarms, snooze.
  void ClkTimerTimer();
  // The blinking of an alert.
  void Timer1Timer();
  // The next note of the melody.
  void Timer2Timer();
  // Counts running countdowns down.
  void ActiveTimerTimer();
  // Steps a running stopwatch.
  void SWTimerTimer();

  // Milliseconds that go on counting while the machine sleeps.
  int64_t ReadMonotonicMs() const;

  // --- Waking the machine for what rings next (engine_wake.cpp).
  // What wakes it here, or why nothing can.
  TWakeStatus WakeStatus() const;
  // The program ends (Quit, Exit, a signal): the wake request is taken back for good.
  void Shutdown();
  // The monotonic due time of the pending snooze; nullopt when none is pending.
  std::optional<int64_t> PendingSnoozeDueMs() const;

 signals:
  void FaceChanged();
  // A tick has run (once a second).
  void Ticked();
  // The tray icon's frame or tooltip changed.
  void TrayChanged();
  void AlertingChanged(bool alerting);
  void CountdownsChanged();
  void StopwatchChanged();
  // Commands for the views.
  void ShowRequested();
  void ConfigureRequested();
  void QuitRequested();
  // config.cfg could not be written (an alarm without a day switched itself off).
  void WriteFailed(const QString& path, const QString& reason);
  // What wakes the machine changed (see WakeStatus).
  void WakeStatusChanged();

 private:
  const TSettings& Settings() const;
  TSystemTime ReadLocalTime() const;
  int64_t ReadWallSeconds() const;
  void CopyDisplayFlags(const TSettings& s);
  void ScheduleTick(const TSystemTime& now, bool newMinute, const TSettings& s);
  // What is due: alarms (late ones caught up) and snoozes go into one alert, what is missed
  // into one report.
  void ScheduleAlarms(int64_t wall, const TSettings& s, std::vector<TDueOccurrence>& ring,
                      std::vector<TDueOccurrence>& missed);
  void ScheduleSnoozes(const TSettings& s, std::vector<TDueOccurrence>& ring,
                       std::vector<TDueOccurrence>& missed);
  void SwitchOffOnceAlarms(const std::vector<TDueOccurrence>& occurrences);
  // The state that outlives the process.
  void LoadState();
  void SaveState();
  bool SomethingPending(const TSettings& s) const;
  void WarmSoundAhead(const TSystemTime& now, const TSettings& s);
  // What sounds in a minute; minuteWall: the wall second it begins at.
  struct TSoundDue {
    bool Alarm = false;
    bool Signal = false;
    std::string AlarmNames;  // "Wake, Tea"
  };
  TSoundDue SoundDueAt(const TWallMinute& minute, int64_t minuteWall, const TSettings& s) const;
  // What the mixer shows: an alarm's stream under the names that ring, a countdown's, the
  // timed signal's. The ones ahead of a sound are the ones it plays on.
  static TStreamInfo AlarmStream(const std::string& names);
  static TStreamInfo TimerStream(const std::string& name);
  static TStreamInfo SignalStream();
  // An alert (a snooze, a countdown) comes within seconds, at no whole minute: the device is
  // opened ahead on its stream.
  void WarmForAlert(const TStreamInfo& stream);
  // Every WAV the engine plays goes through here, so that it knows whether the sound armed
  // for the minute is taken up or was dropped.
  void PlayWav(const std::string& file, unsigned flags);
  // The sound of the alert that rings is heard, or the tray and the notification say why not.
  void CheckHeard();
  void HeardOrNot(uint64_t serial, TAudibility audibility);
  void NotifyAlert(const TAlertInfo& info);
  void ShowMissed(const std::string& report);
  void SetFrame(int frame);
  void ithBeepTerminate(TTBeep* sender);
  void SetCountdownRunning(int timer, bool running);
  void SetupWake();
  // Keeps the one wake request at the next moment, or none.
  void UpdateWake();
  std::vector<int64_t> PendingEndsWall(int64_t wall) const;

  TSettingsStore& SettingsStore;
  TClockDeps Deps;

  // The tick.
  QTimer* ClkTimer = nullptr;
  uint32_t LastHour = 99;
  uint32_t LastMinute = 99;
  TFace FaceNow;
  bool ShowTime = false;
  bool ShowDate = false;
  bool ShowDay = false;
  bool ShowSeconds = false;
  bool FlashSeconds = false;

  // The schedule's memory: the last tick's wall time and the occurrences that have rung.
  std::optional<int64_t> LastWall;
  TRungRecord Rung;

  // The alert.
  bool IsAlerting = false;
  TAlertInfo Alert;
  uint16_t AlertAtom = 0;
  QTimer* Timer1 = nullptr;
  int Timer1Tag = -1;  // tray animation frame
  int Frame = 4;

  // The sound armed ahead for the coming minute, and the stream it was armed on.
  struct TArmedSound {
    int64_t MinuteWall = 0;
    std::string File;  // none: the device only readied (a melody, a beep)
    unsigned Flags = 0;
    std::string Stream;
    std::chrono::steady_clock::time_point At;
    bool Adopted = false;
  };
  std::optional<TArmedSound> ArmedSound;
  // Why the alert that rings now cannot be heard ("Sound is muted: Wake rings silently"), and
  // which alert an answer of the sound server is for.
  std::string SilentNote;
  uint64_t AlertSerial = 0;

  // The melody.
  QTimer* Timer2 = nullptr;
  int Timer2Tag = -1;  // melody position
  std::vector<TNote> Melody;
  bool MelodyOnce = false;
  TTBeep* BeepThread = nullptr;

  // Pending snoozes, due on the monotonic clock (time asleep included) and, for the next run,
  // on the wall clock.
  struct TSnooze {
    int64_t DueMs = 0;
    int64_t DueWall = 0;
    TAlertInfo Alert;
    std::string Until;  // "07:40"
  };
  std::vector<TSnooze> Snoozes;
  // The last report of missed alarms, shown in the tooltip until the next alert.
  std::string MissedNote;
  // What the alert that rings now rang for: its occurrences (with the wall time of their
  // minute) and snoozes count as done only once it is silenced or snoozed, so that a program
  // killed while it rings rings them again at its next start.
  std::vector<std::pair<TRungRecord::TEntry, int64_t>> RingingOccurrences;
  std::vector<TPendingSnooze> RingingSnoozes;
  // The kept state: the last minute written as alive, and whether it changed since.
  std::optional<int64_t> AliveWritten;
  bool StateChanged = false;

  // Countdowns and stopwatch, stepped by the monotonic time since their last step.
  QTimer* ActiveTimer = nullptr;
  TCountdown Countdowns[2];
  int64_t CountdownStepMs[2] = {0, 0};
  QTimer* SWTimer = nullptr;
  TStopwatch Watch;
  int64_t SWStepMs = 0;

  // The wake request as the port holds it; after Shutdown none is armed again.
  std::optional<int64_t> WakeArmed;
  bool WakeEnded = false;
};
