// The engine's life, the once-a-second tick and the schedule of signals and alarms.
#include "alarm_engine.h"

#include <QTimer>

#include <algorithm>

#include "hotkey.h"
#include "notifier.h"
#include "settings_store.h"
#include "sound_output.h"
#include "thr_beep.h"

namespace {

// Ticks land just after each whole second, so a new minute is seen as it begins.
// A precise timer never fires early by the monotonic clock; the margin covers the wall
// clock being slewed against it.
constexpr int kTickLagMs = 3;

// The alarm list as the schedule takes it. A time that is not HH:MM (a hand-edited file) can
// never be due: the alarm is skipped.
std::vector<TScheduledAlarm> ScheduledAlarms(const TSettings& s) {
  std::vector<TScheduledAlarm> alarms;
  alarms.reserve(s.Alarms.size());
  for (const TAlarmEntry& alarm : s.Alarms)
    alarms.push_back({alarm.Name, alarm.Time, alarm.DayMask, alarm.Enabled});
  return alarms;
}

QTimer* MakeTimer(QObject* owner, const char* name, int interval) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QLatin1String(name));
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(interval);
  return timer;
}

}  // namespace

TAlarmEngine::TAlarmEngine(TSettingsStore& store, TClockDeps deps, QObject* parent)
    : QObject(parent), SettingsStore(store), Deps(std::move(deps)) {
  setObjectName(QStringLiteral("AlarmEngine"));
  ClkTimer = MakeTimer(this, "ClkTimer", 1);
  connect(ClkTimer, &QTimer::timeout, this, &TAlarmEngine::ClkTimerTimer);
  Timer1 = MakeTimer(this, "Timer1", 100);
  connect(Timer1, &QTimer::timeout, this, &TAlarmEngine::Timer1Timer);
  Timer2 = MakeTimer(this, "Timer2", 1000);
  connect(Timer2, &QTimer::timeout, this, &TAlarmEngine::Timer2Timer);
  ActiveTimer = MakeTimer(this, "ActiveTimer", 1000);
  connect(ActiveTimer, &QTimer::timeout, this, &TAlarmEngine::ActiveTimerTimer);
  SWTimer = MakeTimer(this, "SWTimer", 100);
  connect(SWTimer, &QTimer::timeout, this, &TAlarmEngine::SWTimerTimer);
  if (Deps.Notifier)
    Deps.Notifier->OnAction = [this](const std::string& action) { NotifierAction(action); };
  if (Deps.HotKeys) Deps.HotKeys->OnHotKey = [this](int id) { WMHotKey(id); };
  SetupWake();
}

TAlarmEngine::~TAlarmEngine() {
  // The program ends: what is pending and the minute it ended in are kept for the next run.
  if (LastWall) SaveState();
  Shutdown();
  if (Deps.Notifier) Deps.Notifier->OnAction = nullptr;
  if (Deps.HotKeys) Deps.HotKeys->OnHotKey = nullptr;
  // A tone still sounding is not waited for by the user, but its thread must end before
  // the object that owns it goes.
  if (BeepThread) {
    BeepThread->wait();
    delete BeepThread;
    BeepThread = nullptr;
  }
}

void TAlarmEngine::Start() {
  LoadState();
  ApplyDisplaySettings();
  ClkTimer->setInterval(1);
  ClkTimer->start();
}

const TSettings& TAlarmEngine::Settings() const {
  return SettingsStore.Settings();
}

TSystemTime TAlarmEngine::ReadLocalTime() const {
  return Deps.LocalTime ? Deps.LocalTime() : GetLocalTime();
}

int64_t TAlarmEngine::ReadWallSeconds() const {
  return Deps.Wall ? Deps.Wall() : GetWallSeconds();
}

int64_t TAlarmEngine::ReadMonotonicMs() const {
  return Deps.Monotonic ? Deps.Monotonic() : GetBootMilliseconds();
}

void TAlarmEngine::CopyDisplayFlags(const TSettings& s) {
  if (s.OsdEnable) {
    ShowTime = s.OsdShowDigitalTime;
    ShowDate = s.OsdDayOfDate;
    ShowDay = s.OsdDayOfWeek;
    ShowSeconds = s.OsdSeconds;
    FlashSeconds = s.OsdFlashSI;
  } else {
    ShowTime = ShowDate = ShowDay = ShowSeconds = FlashSeconds = false;
  }
}

void TAlarmEngine::ApplyDisplaySettings() {
  const TSettings& s = Settings();
  CopyDisplayFlags(s);
  FaceNow.OsdEnabled = s.OsdEnable;
  FaceNow.Translucency = s.Translucency;
  emit FaceChanged();
}

void TAlarmEngine::SetOsdEnabled(bool on) {
  SettingsStore.Set(&TSettings::OsdEnable, on);
  CopyDisplayFlags(Settings());
  FaceNow.OsdEnabled = on;
  TickNow();
  emit FaceChanged();
}

void TAlarmEngine::TickNow() {
  ClkTimer->setInterval(1);
}

void TAlarmEngine::ClkTimerTimer() {
  const TSystemTime now = ReadLocalTime();
  const int interval = 1000 - std::clamp(now.wMilliseconds, 0, 999) + kTickLagMs;
  if (ClkTimer->interval() != interval) ClkTimer->setInterval(interval);

  const auto hour = static_cast<uint32_t>(now.wHour);
  const auto minute = static_cast<uint32_t>(now.wMinute);
  const bool newMinute = hour != LastHour || minute != LastMinute;
  if (newMinute) {
    FaceNow.Hour = now.wHour;
    FaceNow.Minute = now.wMinute;
    FaceNow.TimeText = PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0');
  }
  FaceNow.TimeShown = ShowTime;
  if (ShowSeconds) {
    FaceNow.QuarterShown = FlashSeconds ? !FaceNow.QuarterShown : true;
    FaceNow.Quarter = QuarterOfSecond(now.wSecond);
  } else {
    FaceNow.QuarterShown = false;
  }
  FaceNow.DateText = PadNumber(now.wDay, 2, ' ');
  FaceNow.DateShown = ShowDate;
  FaceNow.DayText = WeekdayName(now.wDayOfWeek);
  FaceNow.DayShown = ShowDay;

  // The settings are read once a tick and handed on.
  const TSettings& s = Settings();
  ScheduleTick(now, newMinute, s);
  WarmSoundAhead(now, s);
  // The day rolling over, the clock or the zone changed, an alarm rung: the next moment moves.
  UpdateWake();

  LastHour = hour;
  LastMinute = minute;
  if (!IsAlerting) FaceNow.AlarmMarkShown = false;
  emit FaceChanged();
  emit Ticked();
}

void TAlarmEngine::ScheduleTick(const TSystemTime& now, bool newMinute, const TSettings& s) {
  const int64_t wall = ReadWallSeconds();
  const int64_t minuteStart = wall - ((wall % 60) + 60) % 60;
  std::vector<TDueOccurrence> ring;
  std::vector<TDueOccurrence> missed;
  ScheduleAlarms(wall, s, ring, missed);
  ScheduleSnoozes(s, ring, missed);
  const int interval = s.SignalInterval;
  if (interval != 0 && newMinute && SignalDue(interval, now.wMinute)) {
    // An alarm that starts ringing in this tick would cut the signal's sound short at once.
    std::string file;
    if (s.SignalUseSoundCard && (ring.empty() || !s.AlarmUseSoundCard))
      file = LevelSoundFile(Deps.SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
    const bool wav = !file.empty() && SoundFileExists(file);
    const int frequency = s.SignalUsePCSpeaker ? SignalBeepFrequency(s.SignalPCmode) : 0;
    if (wav || frequency) Deps.Sound->SetStream(SignalStream());
    if (wav) PlayWav(file, SND_ASYNC);
    if (frequency) Deps.Sound->Beep(frequency, kSignalBeepMs);
  }
  if (!ring.empty()) {
    for (const TDueOccurrence& o : ring) {
      if (o.Alarm >= 0)
        RingingOccurrences.push_back(
            {{o.Minute, {o.Name, o.Time, o.DayMask}}, minuteStart - o.LateMinutes * 60LL});
    }
    // Whatever is due in one minute, on time or late, alarms and snoozes, is one alert that
    // names them all.
    std::vector<std::string> names;
    for (const TDueOccurrence& o : ring) names.push_back(o.Name);
    TAlertInfo info{NameList(names, kAlertNamesListed), ring.front().Time,
                    ring.front().LateMinutes};
    StartAlert(info);
  }
  if (!missed.empty()) ShowMissed(MissedReport(missed, LocalMinuteOf(wall)));
  std::vector<TDueOccurrence> came = ring;
  came.insert(came.end(), missed.begin(), missed.end());
  SwitchOffOnceAlarms(came);
  // A sound armed for this minute that nothing took up (its alarm was switched off after it
  // was armed) stops before it is heard for long.
  if (ArmedSound && ArmedSound->MinuteWall <= minuteStart) {
    if (!ArmedSound->Adopted && !ArmedSound->File.empty()) Deps.Sound->Disarm();
    ArmedSound.reset();
  }
  if (newMinute || StateChanged) SaveState();
}

void TAlarmEngine::ScheduleAlarms(int64_t wall, const TSettings& s,
                                  std::vector<TDueOccurrence>& ring,
                                  std::vector<TDueOccurrence>& missed) {
  TDueAlarms due = DueAlarms(LastWall, wall, ScheduledAlarms(s), s.LateLimit, Rung);
  LastWall = wall;
  if (!due.Ring.empty() || !due.Missed.empty()) StateChanged = true;
  ring.insert(ring.end(), due.Ring.begin(), due.Ring.end());
  missed.insert(missed.end(), due.Missed.begin(), due.Missed.end());
}

void TAlarmEngine::SwitchOffOnceAlarms(const std::vector<TDueOccurrence>& occurrences) {
  std::vector<TAlarmEntry> alarms = Settings().Alarms;
  bool changed = false;
  for (const TDueOccurrence& o : occurrences) {
    if (o.Alarm < 0 || static_cast<size_t>(o.Alarm) >= alarms.size()) continue;
    TAlarmEntry& alarm = alarms[static_cast<size_t>(o.Alarm)];
    if (!alarm.Enabled || !AlarmRingsOnce(alarm.DayMask) || alarm.Name != o.Name ||
        alarm.Time != o.Time)
      continue;
    alarm.Enabled = false;
    changed = true;
  }
  if (!changed) return;
  // An alarm without a day has come: it switches itself off, as its box shows.
  SettingsStore.SetAlarms(std::move(alarms));
  std::string reason;
  if (!SettingsStore.Save(&reason))
    emit WriteFailed(QString::fromStdString(SettingsStore.Path()), QString::fromStdString(reason));
}

// Opening the sound device takes a while (loading the libraries, reaching the sound
// server), too long for a sound that should start with its minute: a few seconds before a
// minute that sounds, the device is opened on the stream that will sound and the sound armed
// to start at the minute itself, whenever the tick comes; the tick's play takes it up.
void TAlarmEngine::WarmSoundAhead(const TSystemTime& now, const TSettings& s) {
  const int64_t monotonic = ReadMonotonicMs();
  for (const TSnooze& snooze : Snoozes) {
    const int64_t left = snooze.DueMs - monotonic;
    if (left > 0 && left <= kSoundWarmLeadSeconds * 1000) {
      WarmForAlert(AlarmStream(snooze.Alert.Summary));
      break;
    }
  }
  if (!WarmSecond(now.wSecond)) return;
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  const int64_t wall = ReadWallSeconds();
  const int64_t minuteWall = wall - ((wall % 60) + 60) % 60 + 60;
  const TSoundDue due = SoundDueAt(next, minuteWall, s);
  TArmedSound want;
  want.MinuteWall = minuteWall;
  TStreamInfo stream;
  if (due.Alarm) {
    stream = AlarmStream(due.AlarmNames);
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (s.AlarmUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC | SND_LOOP;
    }
  } else if (due.Signal) {
    stream = SignalStream();
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
    if (s.SignalUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC;
    }
  } else {
    if (ArmedSound && !ArmedSound->File.empty()) Deps.Sound->Disarm();
    ArmedSound.reset();
    return;
  }
  want.Stream = stream.Name;
  const bool same = ArmedSound && ArmedSound->MinuteWall == want.MinuteWall &&
                    ArmedSound->File == want.File && ArmedSound->Flags == want.Flags &&
                    ArmedSound->Stream == want.Stream;
  if (same) {
    want.At = ArmedSound->At;
  } else {
    // The minute by the local clock, placed on the steady clock the sound output keeps.
    const int toMinuteMs = (59 - std::clamp(static_cast<int>(now.wSecond), 0, 59)) * 1000 +
                           (1000 - std::clamp(static_cast<int>(now.wMilliseconds), 0, 999));
    want.At = std::chrono::steady_clock::now() + std::chrono::milliseconds(toMinuteMs);
    if (ArmedSound && !ArmedSound->File.empty() && want.File.empty()) Deps.Sound->Disarm();
    Deps.Sound->SetStream(stream);
  }
  // Asked again every warm second: the device's idle period counts from the last.
  if (want.File.empty())
    Deps.Sound->Prepare();
  else
    Deps.Sound->PlayAt(want.File, want.Flags, want.At);
  ArmedSound = std::move(want);
}

TAlarmEngine::TSoundDue TAlarmEngine::SoundDueAt(const TWallMinute& minute, int64_t minuteWall,
                                                 const TSettings& s) const {
  TSoundDue due;
  due.Signal =
      (s.SignalUseSoundCard || s.SignalUsePCSpeaker) && SignalDue(s.SignalInterval, minute.Minute);
  if (!s.AlarmUseSoundCard && !s.AlarmUsePCSpeaker) return due;
  // What that minute's first tick will ring, worked out on a copy of the record: after a
  // forward clock change that includes the alarms of the skipped minutes, and in the repeated
  // hour an alarm that has rung does not count again.
  TRungRecord record = Rung;
  for (const TDueOccurrence& o :
       DueAlarms(LastWall, minuteWall, ScheduledAlarms(s), s.LateLimit, record).Ring) {
    due.AlarmNames += (due.Alarm ? ", " : "") + o.Name;
    due.Alarm = true;
  }
  return due;
}

TStreamInfo TAlarmEngine::AlarmStream(const std::string& names) {
  return {"Alarm: " + names, TStreamRole::Alarm, true};
}

TStreamInfo TAlarmEngine::TimerStream(const std::string& name) {
  return {name, TStreamRole::Alarm, true};
}

TStreamInfo TAlarmEngine::SignalStream() {
  return {"Signal", TStreamRole::Event, false};
}

void TAlarmEngine::WarmForAlert(const TStreamInfo& stream) {
  const TSettings& s = Settings();
  if (!s.AlarmUseSoundCard && !s.AlarmUsePCSpeaker) return;
  // A sound armed for the minute keeps its stream: naming another could open the device anew
  // and lose it.
  if (!ArmedSound || ArmedSound->File.empty()) Deps.Sound->SetStream(stream);
  Deps.Sound->Prepare();
}

void TAlarmEngine::PlayWav(const std::string& file, unsigned flags) {
  Deps.Sound->PlaySound(file, flags);
  // The output takes up the armed sound by the same name and flags; any other drops it.
  if (ArmedSound && !file.empty() && ArmedSound->File == file && ArmedSound->Flags == flags)
    ArmedSound->Adopted = true;
  else
    ArmedSound.reset();
}

bool TAlarmEngine::RunCommand(TCommand command) {
  switch (command) {
    case TCommand::Show:
      emit ShowRequested();
      return true;
    case TCommand::Configure:
      emit ConfigureRequested();
      return true;
    case TCommand::Silence:
      return Silence();
    case TCommand::Snooze:
      return Snooze();
    case TCommand::Quit:
      // Ending the program on purpose answers what rings; a kill or a crash does not, and
      // the next start rings it again.
      Silence();
      emit QuitRequested();
      return true;
  }
  return false;
}
