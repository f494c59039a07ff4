#include "alarm_engine.h"

#include <QTimer>

#include <algorithm>
#include <utility>

#include "alert_text.h"
#include "clock_logic.h"
#include "gen_func.h"
#include "hotkey.h"
#include "notifier.h"
#include "settings_store.h"

namespace {

// Ticks land just after each whole second, so a new minute is seen as it begins.
// A precise timer never fires early by the monotonic clock; the margin covers the wall
// clock being slewed against it.
constexpr int kTickLagMs = 3;

int64_t MinuteStart(int64_t wall) {
  return wall - ((wall % 60) + 60) % 60;
}

// The alarm list as the schedule takes it. A time that is not HH:MM (a hand-edited file) can
// never be due: the alarm is skipped.
std::vector<TScheduledAlarm> ScheduledAlarms(const TSettings& s) {
  std::vector<TScheduledAlarm> alarms;
  alarms.reserve(s.Alarms.size());
  for (const TAlarmEntry& alarm : s.Alarms)
    alarms.push_back({alarm.Name, alarm.Time, alarm.DayMask, alarm.Enabled});
  return alarms;
}

std::string ClockText(const TSystemTime& t) {
  return PadNumber(t.wHour, 2, '0') + ":" + PadNumber(t.wMinute, 2, '0');
}

}  // namespace

TAlarmEngine::TAlarmEngine(TSettingsStore& store, TClockDeps deps, QObject* parent)
    : QObject(parent),
      SettingsStore(store),
      Deps(std::move(deps)),
      Alarms(ScheduledAlarms(store.Settings())),
      Melody(Deps.Sound),
      // A preview's play takes the channel and its stream: the next warm second arms anew.
      Preview(Deps.Sound, Melody, Deps.SoundDir, [this] { Armed.reset(); }),
      Alerts(store, {Deps.Sound, Deps.HotKeys, Deps.Notifier, &Melody, &ClockFace, Deps.SoundDir}),
      Keeper(Deps.StateFile),
      Timers([this] { return ReadMonotonicMs(); }),
      Watch([this] { return ReadMonotonicMs(); }),
      WakeUp(Deps.Wake, Deps.Inhibitor) {
  setObjectName(QStringLiteral("AlarmEngine"));
  ClkTimer = new QTimer(this);
  ClkTimer->setObjectName(QStringLiteral("ClkTimer"));
  ClkTimer->setTimerType(Qt::PreciseTimer);
  ClkTimer->setInterval(1);
  connect(ClkTimer, &QTimer::timeout, this, &TAlarmEngine::ClkTimerTimer);
  connect(&ClockFace, &TClockFace::TickWanted, this, [this] { ClkTimer->setInterval(1); });
  if (Deps.Notifier)
    Deps.Notifier->OnAction = [this](const std::string& action) { Alerts.NotifierAction(action); };
  if (Deps.Notifier)
    Deps.Notifier->OnHandleChanged = [this] {
      // Kept at once: a kill right after the notification showed leaves it to the next run.
      Keeper.SetNotice(Deps.Notifier->AlertHandle());
      SaveState();
    };
  if (Deps.HotKeys) Deps.HotKeys->OnHotKey = [this](int id) { Alerts.WMHotKey(id); };
  connect(&Alerts, &TAlert::Answered, this, [this] { Keeper.MarkChanged(); });
  connect(&Alerts, &TAlert::SnoozeRequested, this, [this] { Snooze(); });
  // Whatever rings (an alarm, a snooze coming back, a countdown) holds the session awake
  // until it is silenced, whether or not the machine is woken for it.
  connect(&Alerts, &TAlert::AlertingChanged, &WakeUp, &TWakeKeeper::HoldAwake);
  connect(&Timers, &TCountdowns::RanOut, this, &TAlarmEngine::StartTimerAlert);
  connect(&Timers, &TCountdowns::EndingSoon, this,
          [this](int timer) { WarmForAlert(TimerStream(TCountdowns::Name(timer))); });
  // A countdown started, reset or run out, the alarm list, the option itself: the next
  // moment may have moved.
  connect(&Timers, &TCountdowns::CountdownsChanged, this, &TAlarmEngine::UpdateWake);
  connect(&SettingsStore, &TSettingsStore::Changed, this, [this](int row) {
    if (row == TSettingsStore::kAlarmsRow) AlarmsEdited();
    UpdateWake();
  });
}

TAlarmEngine::~TAlarmEngine() {
  // The program ends: what is pending and the minute it ended in are kept for the next run.
  if (Keeper.HasWalked()) SaveState();
  WakeUp.Shutdown();
  if (Deps.Notifier) {
    Deps.Notifier->OnAction = nullptr;
    Deps.Notifier->OnHandleChanged = nullptr;
  }
  if (Deps.HotKeys) Deps.HotKeys->OnHotKey = nullptr;
}

void TAlarmEngine::Start() {
  Keeper.Load(ReadWallSeconds(), ReadMonotonicMs());
  // The last run's alert notification, if it was killed while one was open, goes before
  // this run shows its own.
  if (!Keeper.Notice().empty()) {
    if (Deps.Notifier) Deps.Notifier->CloseLeftOver(Keeper.Notice());
    Keeper.SetNotice(std::string());
  }
  ShowSnoozes();
  ClockFace.ApplyDisplay(Settings());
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

void TAlarmEngine::ClkTimerTimer() {
  const TSystemTime now = ReadLocalTime();
  const int interval = 1000 - std::clamp(now.wMilliseconds, 0, 999) + kTickLagMs;
  if (ClkTimer->interval() != interval) ClkTimer->setInterval(interval);
  const bool newMinute = ClockFace.Tick(now);

  // The settings are read once a tick and handed on.
  const TSettings& s = Settings();
  const int64_t wall = ReadWallSeconds();
  const int64_t mono = ReadMonotonicMs();
  const int64_t minuteStart = MinuteStart(wall);
  TScheduleKeeper::TDue due = Keeper.Tick(wall, mono, Alarms, s.LateLimit);
  // The moment this minute's sound was armed for, if it was.
  std::optional<TSoundOutput::TimePoint> armedAt;
  if (Armed && Armed->MinuteWall == minuteStart) armedAt = Armed->At;
  bool played = false;
  if (newMinute && SignalDue(s.SignalInterval, now.wMinute))
    SoundSignal(s, !due.Ring.empty(), armedAt, played);
  // Whatever is due in one tick, on time or late, alarms and snoozes, is one alert.
  if (!due.Ring.empty()) played = Alerts.StartAlert(std::move(due.Ring), armedAt) || played;
  if (!due.MissedReport.empty()) Alerts.ShowMissed(due.MissedReport);
  if (due.SnoozesChanged) ShowSnoozes();
  SwitchOffOnceAlarms(due.Came);
  // A sound armed for this minute that nothing played (its alarm was switched off after it
  // was armed) stops before it is heard for long.
  if (Armed && Armed->MinuteWall <= minuteStart) {
    if (!played && !Armed->File.empty()) Deps.Sound->Disarm(Armed->At);
    Armed.reset();
  }
  if (newMinute || Keeper.StateChanged()) SaveState();
  WarmSoundAhead(now, s, wall, mono);
  // The day rolling over, the clock or the zone changed, an alarm rung: the next moment moves.
  UpdateWake();
  if (!Alerts.Alerting()) ClockFace.HideAlarmMark();
  Alerts.Tick();
  emit Ticked();
}

void TAlarmEngine::SoundSignal(const TSettings& s, bool ringing,
                               std::optional<TSoundOutput::TimePoint> at, bool& played) {
  // An alarm that starts ringing in this tick would cut the signal's sound short at once.
  std::string file;
  if (s.SignalUseSoundCard && (!ringing || !s.AlarmUseSoundCard))
    file = LevelSoundFile(Deps.SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
  const bool wav = !file.empty() && SoundFileExists(file);
  const int frequency = s.SignalUsePCSpeaker ? SignalBeepFrequency(s.SignalPCmode) : 0;
  if (wav || frequency) Deps.Sound->SetStream(SignalStream());
  if (wav) {
    if (at)
      Deps.Sound->PlayAt(file, SND_ASYNC, *at);
    else
      Deps.Sound->PlaySound(file, SND_ASYNC);
    played = true;
  }
  if (frequency) Deps.Sound->Beep(frequency, kSignalBeepMs);
}

void TAlarmEngine::SwitchOffOnceAlarms(const std::vector<TDueOccurrence>& came) {
  std::vector<TAlarmEntry> alarms = Settings().Alarms;
  bool changed = false;
  for (const TDueOccurrence& o : came) {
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

void TAlarmEngine::SaveState() {
  const TSettings& s = Settings();
  bool pending =
      Keeper.PendingSnoozes() > 0 || Timers.Countdown(1).Running || Timers.Countdown(2).Running;
  for (const TAlarmEntry& alarm : s.Alarms) {
    if (pending) break;
    pending = alarm.Enabled && ParseAlarmTime(alarm.Time);
  }
  Keeper.Save(ReadWallSeconds(), ReadMonotonicMs(), pending, Alerts.Ringing());
}

void TAlarmEngine::ShowSnoozes() {
  Alerts.ShowSnoozedUntil(Keeper.SnoozedUntil());
}

void TAlarmEngine::StartTimerAlert(int timer) {
  TRinging item;
  item.Kind = TRinging::Timer;
  item.DueWall = ReadWallSeconds();
  item.Members = {{TCountdowns::Name(timer), ClockText(ReadLocalTime()), std::string(), false}};
  Alerts.StartAlert({item});
}

void TAlarmEngine::AlarmsEdited() {
  std::vector<TScheduledAlarm> before = std::exchange(Alarms, ScheduledAlarms(Settings()));
  if (!Keeper.AlarmsEdited(before, Alarms)) return;
  ShowSnoozes();
  SaveState();
}

bool TAlarmEngine::Snooze() {
  if (!Alerts.Alerting()) return false;
  // Everything that rings comes back as one snooze.
  const std::vector<TRinging> rang = Alerts.Ringing();
  Alerts.StopAlert();
  Keeper.Snooze(rang, Settings().SnoozeMinutes, ReadWallSeconds(), ReadMonotonicMs());
  SaveState();
  ShowSnoozes();
  UpdateWake();
  return true;
}

// Opening the sound device takes a while (loading the libraries, reaching the sound
// server), too long for a sound that should start with its minute: a few seconds before a
// minute that sounds, the device is opened on the stream that will sound and the sound armed
// to start at the minute itself, whenever the tick comes.
void TAlarmEngine::WarmSoundAhead(const TSystemTime& now, const TSettings& s, int64_t wall,
                                  int64_t mono) {
  if (const auto names = Keeper.SnoozeDueWithin(mono, kSoundWarmLeadSeconds * 1000))
    WarmForAlert(AlarmStream(*names));
  if (!WarmSecond(now.wSecond)) return;
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  TArmed want;
  want.MinuteWall = MinuteStart(wall) + 60;
  std::vector<std::string> names;
  if (s.AlarmUseSoundCard || s.AlarmUsePCSpeaker)
    names = Keeper.DueAt(want.MinuteWall, Alarms, s.LateLimit);
  TStreamInfo stream;
  if (!names.empty()) {
    stream = AlarmStream(AlertNames(names));
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (s.AlarmUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC | SND_LOOP;
    }
  } else if ((s.SignalUseSoundCard || s.SignalUsePCSpeaker) &&
             SignalDue(s.SignalInterval, next.Minute)) {
    stream = SignalStream();
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
    if (s.SignalUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC;
    }
  } else {
    if (Armed && !Armed->File.empty()) Deps.Sound->Disarm(Armed->At);
    Armed.reset();
    return;
  }
  want.Stream = stream.Name;
  const bool same = Armed && Armed->MinuteWall == want.MinuteWall && Armed->File == want.File &&
                    Armed->Flags == want.Flags && Armed->Stream == want.Stream;
  if (same) {
    want.At = Armed->At;
  } else {
    // The minute by the local clock, placed on the steady clock the sound output keeps.
    const int toMinuteMs = (59 - std::clamp(now.wSecond, 0, 59)) * 1000 +
                           (1000 - std::clamp(now.wMilliseconds, 0, 999));
    want.At = (Deps.Steady ? Deps.Steady() : std::chrono::steady_clock::now()) +
              std::chrono::milliseconds(toMinuteMs);
    if (Armed && !Armed->File.empty() && want.File.empty()) Deps.Sound->Disarm(Armed->At);
    Deps.Sound->SetStream(stream);
  }
  // Asked again every warm second, which changes nothing for the output unless something
  // else played meanwhile; and the device's idle period counts from the last.
  if (want.File.empty())
    Deps.Sound->Prepare();
  else
    Deps.Sound->PlayAt(want.File, want.Flags, want.At);
  Armed = std::move(want);
}

void TAlarmEngine::WarmForAlert(const TStreamInfo& stream) {
  const TSettings& s = Settings();
  if (!s.AlarmUseSoundCard && !s.AlarmUsePCSpeaker) return;
  // A sound armed for the minute keeps its stream: naming another could open the device anew
  // and lose it.
  if (!Armed || Armed->File.empty()) Deps.Sound->SetStream(stream);
  Deps.Sound->Prepare();
}

void TAlarmEngine::UpdateWake() {
  const int64_t wall = ReadWallSeconds();
  const int64_t mono = ReadMonotonicMs();
  std::vector<int64_t> ends = Timers.EndsWall(wall, mono);
  if (const auto snooze = Keeper.NextSnoozeDueMs())
    ends.push_back(wall + (*snooze - mono + 999) / 1000);
  WakeUp.UpdateWake(Settings().WakeFromSleep, wall, Alarms, ends);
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
      return Alerts.Silence();
    case TCommand::Snooze:
      return Snooze();
    case TCommand::Quit:
      // Ending the program on purpose answers what rings; a kill or a crash does not, and
      // the next start rings it again.
      Alerts.Silence();
      emit QuitRequested();
      return true;
  }
  return false;
}
