#include "alarm_engine.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "alert_text.h"
#include "clock_logic.h"
#include "clock_watch.h"
#include "engine_words.h"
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

// "Wake snoozed until 07:40".
std::string SnoozedText(const TUpcoming& snooze) {
  return QCoreApplication::translate("TAlarmEngine", "%1 snoozed until %2")
      .arg(QString::fromStdString(snooze.Name), QString::fromStdString(LocalClockText(snooze.Wall)))
      .toStdString();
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
      MinuteSound(Deps.Sound, Deps.SoundDir, Deps.Steady),
      // A preview's play takes the channel and its stream: the next warm second asks anew.
      Preview(Deps.Sound, Melody, Deps.SoundDir, [this] { MinuteSound.Forget(); }),
      Alerts(store, {Deps.Sound, Deps.HotKeys, Deps.Notifier, &Melody, &ClockFace, Deps.SoundDir,
                     Deps.Steady}),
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
  connect(&ClockFace, &TClockFace::TickWanted, this, &TAlarmEngine::TickSoon);
  // A clock set or a resume: whatever is due by the new time is seen at once.
  if (Deps.ClockWatch) Deps.ClockWatch->OnChange = [this](const TClockChange&) { TickSoon(); };
  if (Deps.Notifier)
    Deps.Notifier->OnAction = [this](const std::string& action) { NotifierAction(action); };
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
  connect(&Alerts, &TAlert::AlertingChanged, this, [this](bool alerting) {
    if (!alerting) RingingSinceMs.reset();
  });
  // While it rings the tick runs each second; silenced, the next one is far again.
  connect(&Alerts, &TAlert::AlertingChanged, this, &TAlarmEngine::TickSoon);
  connect(&Timers, &TCountdowns::RanOut, this, &TAlarmEngine::StartTimerAlert);
  connect(&Timers, &TCountdowns::EndingSoon, this, [this](int timer) {
    MinuteSound.WarmForAlert(TimerStream(TCountdowns::Name(timer)), Settings());
  });
  // A countdown started, reset or run out, the alarm list, the option itself: the next
  // moment may have moved.
  connect(&Timers, &TCountdowns::CountdownsChanged, this, &TAlarmEngine::UpdateWake);
  connect(&Timers, &TCountdowns::CountdownsChanged, this, [this] { ShowPlans(ReadWallSeconds()); });
  // Kept at once: a kill right after a start still leaves it to the next run.
  connect(&Timers, &TCountdowns::CountdownsChanged, this, [this] {
    KeepCountdowns();
    if (Keeper.StateChanged() && Keeper.HasWalked()) SaveState();
  });
  connect(&SettingsStore, &TSettingsStore::Changed, this, [this](int row) {
    if (row == TSettingsStore::kAlarmsRow) AlarmsEdited();
    UpdateWake();
    ShowPlans(ReadWallSeconds());
    // An alarm or the signal may now sound sooner than the tick was asked for.
    TickSoon();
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
  if (Deps.ClockWatch) Deps.ClockWatch->OnChange = nullptr;
}

void TAlarmEngine::Start() {
  Keeper.Load(ReadWallSeconds(), ReadMonotonicMs());
  // The last run's alert notification, if it was killed while one was open, goes before
  // this run shows its own.
  if (!Keeper.Notice().empty()) {
    if (Deps.Notifier) Deps.Notifier->CloseLeftOver(Keeper.Notice());
    Keeper.SetNotice(std::string());
  }
  TakeLastCountdowns(ReadWallSeconds());
  ShowSnoozes();
  ShowPlans(ReadWallSeconds());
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
  const bool newMinute = ClockFace.Tick(now);

  // The settings are read once a tick and handed on.
  const TSettings& s = Settings();
  const int64_t wall = ReadWallSeconds();
  const int64_t mono = ReadMonotonicMs();
  const int64_t minuteStart = MinuteStart(wall);
  TScheduleKeeper::TDue due = Keeper.Tick(wall, mono, Alarms, s.LateLimit);
  const std::optional<TSoundOutput::TimePoint> asked = MinuteSound.AskedFor(minuteStart);
  bool played = false;
  if (newMinute && SignalDue(s.SignalInterval, now.wMinute))
    played = MinuteSound.PlaySignal(s, !due.Ring.empty(), asked);
  // Nobody answered for the minutes set: what rings gives up before anything new starts.
  if (RingingSinceMs && Alerts.Alerting() && s.StopRingingAfter > 0 &&
      mono - *RingingSinceMs >= s.StopRingingAfter * 60000LL)
    GiveUp();
  // Whatever is due in one tick, on time or late, alarms, snoozes and what the last run left
  // unanswered, rings in the one alert, with whatever rings already.
  if (!due.Ring.empty()) played = Ring(std::move(due.Ring), asked) || played;
  if (!LeftOverCountdowns.empty()) {
    due.MissedReport += (due.MissedReport.empty() ? "" : "\n") + LeftOverCountdowns;
    LeftOverCountdowns.clear();
  }
  if (!due.MissedReport.empty()) Alerts.ShowMissed(due.MissedReport);
  if (due.SnoozesChanged) ShowSnoozes();
  SwitchOffOnceAlarms(due.Came);
  // "in 9 h 12 min" moves on with the minute; a skip or a snooze that came is gone.
  if (newMinute || due.SnoozesChanged || !due.Came.empty()) ShowPlans(wall);
  MinuteSound.MinuteDone(minuteStart, played);
  if (newMinute || Keeper.StateChanged()) SaveState();
  // A snooze due within seconds: the device readied on its stream.
  if (const auto names = Keeper.SnoozeDueWithin(mono, kSoundWarmLeadSeconds * 1000))
    MinuteSound.WarmForAlert(AlarmStream(*names), s);
  const std::vector<std::string> dueNext = Keeper.DueAt(minuteStart + 60, Alarms, s.LateLimit);
  MinuteSound.Warm(now, wall, WarmSecond(now.wSecond) ? dueNext : std::vector<std::string>(), s);
  // The day rolling over, the clock or the zone changed, an alarm rung: the next moment moves.
  UpdateWake();
  if (!Alerts.Alerting()) ClockFace.HideAlarmMark();
  Alerts.Tick();
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  const bool soundsNext = !dueNext.empty() || SignalDue(s.SignalInterval, next.Minute);
  const int interval = NextTickDelay(now, ReadMonotonicMs(), soundsNext);
  if (ClkTimer->interval() != interval) ClkTimer->setInterval(interval);
  emit Ticked();
}

int TAlarmEngine::NextTickDelay(const TSystemTime& now, int64_t mono, bool soundsNext) const {
  const int second = std::clamp(now.wSecond, 0, 59);
  const int ms = std::clamp(now.wMilliseconds, 0, 999);
  // The face's next change; while something rings, each second (the sound server is asked
  // whether it is heard).
  int delay = MsToNextStep(second, ms, Alerts.Alerting() ? 1 : ClockFace.ChangeStepSeconds());
  // Before a minute that sounds, each of its last seconds keeps the device ready.
  if (soundsNext)
    delay = std::min(delay, WarmSecond(second) ? MsToNextStep(second, ms, 1)
                                               : (60 - kSoundWarmLeadSeconds - second) * 1000 - ms);
  // A snooze comes back at no whole minute: its lead-in second by second, then its moment.
  if (const auto due = Keeper.NextSnoozeDueMs(); due && *due > mono) {
    const int64_t left = *due - mono;
    const int64_t lead = int64_t{kSoundWarmLeadSeconds} * 1000;
    const int64_t wait = left > lead ? left - lead : std::min<int64_t>(left, 1000 - ms);
    delay = static_cast<int>(std::min<int64_t>(delay, wait));
  }
  // Ticks land just after the moment, so that it is seen as begun.
  return delay + kTickLagMs;
}

int TAlarmEngine::NextTickMs() const {
  return ClkTimer->interval();
}

void TAlarmEngine::TickSoon() {
  ClkTimer->setInterval(1);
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

void TAlarmEngine::KeepCountdowns() {
  const int64_t wall = ReadWallSeconds();
  const int64_t mono = ReadMonotonicMs();
  std::vector<TKeptCountdown> kept = Keeper.Countdowns();
  std::vector<TKeptCountdown> running;
  for (int timer = 1; timer <= 2; ++timer) {
    const std::optional<int64_t> end = Timers.EndWall(timer, wall, mono);
    if (!end) continue;
    const auto before = std::find_if(kept.begin(), kept.end(),
                                     [timer](const TKeptCountdown& k) { return k.Timer == timer; });
    running.push_back({timer, before != kept.end() && std::abs(before->EndsWall - *end) <= 1
                                  ? before->EndsWall
                                  : *end});
  }
  Keeper.KeepCountdowns(std::move(running));
}

void TAlarmEngine::TakeLastCountdowns(int64_t wall) {
  std::vector<std::string> said;
  for (const TKeptCountdown& kept : Keeper.TakeLastCountdowns()) {
    if (kept.Timer != 1 && kept.Timer != 2) continue;
    const QString name = QString::fromStdString(TCountdowns::Name(kept.Timer));
    if (kept.EndsWall <= wall) {
      const std::string when =
          OccurrenceWhen(LocalMinuteOf(kept.EndsWall), LocalMinuteOf(wall), ShownWords());
      said.push_back(tr("%1 ran out at %2").arg(name, QString::fromStdString(when)).toStdString());
    } else if (Settings().KeepCountdowns) {
      // It runs out on the step after the one that shows zero.
      Timers.StartCountdownFor(kept.Timer, std::max<int64_t>(0, kept.EndsWall - wall - 1));
    } else {
      said.push_back(tr("%1 was stopped when Dawnrook ended").arg(name).toStdString());
    }
  }
  for (const std::string& line : said)
    LeftOverCountdowns += (LeftOverCountdowns.empty() ? "" : "\n") + line;
  KeepCountdowns();
}

std::vector<std::string> TAlarmEngine::RunningCountdowns() const {
  std::vector<std::string> names;
  for (int timer = 1; timer <= 2; ++timer)
    if (Timers.Countdown(timer).Running) names.push_back(TCountdowns::Name(timer));
  return names;
}

void TAlarmEngine::SaveState() {
  KeepCountdowns();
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
  ShowPlans(ReadWallSeconds());
}

std::optional<TSkippedOccurrence> TAlarmEngine::SkipNext(size_t alarm) {
  if (alarm >= Alarms.size()) return std::nullopt;
  std::optional<TSkippedOccurrence> skip = Keeper.Skip(ReadWallSeconds(), Alarms[alarm]);
  if (!skip) return std::nullopt;
  SaveState();
  UpdateWake();
  ShowPlans(ReadWallSeconds());
  // What sounds at the next minute may have changed.
  TickSoon();
  emit PlanChanged();
  return skip;
}

bool TAlarmEngine::UndoSkip(size_t alarm) {
  if (alarm >= Alarms.size() || !Keeper.Unskip(Alarms[alarm])) return false;
  SaveState();
  UpdateWake();
  ShowPlans(ReadWallSeconds());
  // What sounds at the next minute may have changed.
  TickSoon();
  emit PlanChanged();
  return true;
}

std::optional<int64_t> TAlarmEngine::SkippedMinute(size_t alarm) const {
  if (alarm >= Alarms.size()) return std::nullopt;
  return Keeper.SkippedMinute(Alarms[alarm]);
}

std::optional<int64_t> TAlarmEngine::NextRingOf(size_t alarm) const {
  if (alarm >= Alarms.size()) return std::nullopt;
  const std::optional<TNextOccurrence> next =
      NextOccurrence(ReadWallSeconds(), {Alarms[alarm]}, Keeper.Skips());
  if (!next) return std::nullopt;
  return next->Wall;
}

std::vector<TUpcoming> TAlarmEngine::Upcoming() const {
  const int64_t wall = ReadWallSeconds();
  const int64_t mono = ReadMonotonicMs();
  std::vector<TUpcoming> upcoming;
  if (const auto next = NextOccurrence(wall, Alarms, Keeper.Skips()))
    upcoming.push_back({Alarms[static_cast<size_t>(next->Alarm)].Name, next->Wall});
  for (TUpcoming snooze : Keeper.SnoozesAhead()) {
    snooze.Name = tr("%1 (snoozed)").arg(QString::fromStdString(snooze.Name)).toStdString();
    upcoming.push_back(std::move(snooze));
  }
  for (int timer = 1; timer <= 2; ++timer)
    if (const auto end = Timers.EndWall(timer, wall, mono))
      upcoming.push_back({TCountdowns::Name(timer), *end});
  return upcoming;
}

bool TAlarmEngine::DismissSnooze(const std::string& name) {
  if (!Keeper.Dismiss(name)) return false;
  SaveState();
  ShowSnoozes();
  UpdateWake();
  emit PlanChanged();
  return true;
}

bool TAlarmEngine::StartCountdown(int timer, int64_t seconds) {
  if (Timers.Countdown(timer).Running) return false;
  Timers.StartCountdownFor(timer, seconds);
  return true;
}

void TAlarmEngine::ShowPlans(int64_t wall) {
  const TSettings& s = Settings();
  const std::optional<TUpcoming> next = FirstUpcoming(Upcoming());
  Alerts.ShowNext(next ? NextText(*next, wall, ShownWords()) : std::string());
  if (!Deps.Notifier) return;
  // A notice a set time before the next occurrence, once for it, with Skip.
  std::optional<TSkippedOccurrence> ahead;
  std::string aheadText;
  if (s.NotifyBefore)
    if (const auto o = NextOccurrence(wall, Alarms, Keeper.Skips());
        o && o->Wall - wall <= s.NotifyBeforeMinutes * 60LL) {
      const TScheduledAlarm& alarm = Alarms[static_cast<size_t>(o->Alarm)];
      ahead = TSkippedOccurrence{{alarm.Name, alarm.Time, alarm.DayMask}, o->Minute};
      aheadText = tr("%1 at %2", "a notice before an alarm: Wake at 07:30")
                      .arg(QString::fromStdString(alarm.Name),
                           QString::fromStdString(LocalClockText(o->Wall)))
                      .toStdString();
    }
  if (ahead != NoticedAhead) {
    NoticedAhead = ahead;
    if (ahead)
      Deps.Notifier->ShowNotice(TNotifier::Ahead, aheadText, "skip", tr("Skip").toStdString());
    else
      Deps.Notifier->CloseNotice(TNotifier::Ahead);
  }
  // The pending snoozes, the earliest named, with Dismiss for it.
  std::string snoozed;
  if (s.ShowSnoozes)
    if (const std::vector<TUpcoming> ahead = Keeper.SnoozesAhead(); !ahead.empty())
      snoozed = SnoozedText(ahead.front());
  if (snoozed != NoticedSnoozes) {
    NoticedSnoozes = snoozed;
    if (!snoozed.empty())
      Deps.Notifier->ShowNotice(TNotifier::Snoozed, snoozed, "dismiss",
                                tr("Dismiss").toStdString());
    else
      Deps.Notifier->CloseNotice(TNotifier::Snoozed);
  }
}

void TAlarmEngine::NotifierAction(const std::string& action) {
  if (action == "skip") {
    if (!NoticedAhead) return;
    // The occurrence the notice named, if it is still the one a skip passes over.
    for (size_t i = 0; i < Alarms.size(); ++i) {
      const TScheduledAlarm& a = Alarms[i];
      if (TAlarmKey{a.Name, a.Time, a.DayMask} != NoticedAhead->Alarm) continue;
      const std::optional<TSkippedOccurrence> skip = SkipOf(ReadWallSeconds(), a);
      if (skip && *skip == *NoticedAhead) SkipNext(i);
      return;
    }
    return;
  }
  if (action == "dismiss") {
    // The snooze the notice named, if it is still the first.
    const std::vector<TUpcoming> ahead = Keeper.SnoozesAhead();
    if (ahead.empty() || NoticedSnoozes != SnoozedText(ahead.front())) return;
    Keeper.DismissEarliest();
    SaveState();
    ShowSnoozes();
    UpdateWake();
    emit PlanChanged();
    return;
  }
  Alerts.NotifierAction(action);
}

void TAlarmEngine::StartTimerAlert(int timer) {
  TRinging item;
  item.Kind = TRinging::Timer;
  item.DueWall = ReadWallSeconds();
  item.Members = {{TCountdowns::Name(timer), ClockText(ReadLocalTime()), std::string(), false}};
  Ring({item});
}

bool TAlarmEngine::Ring(std::vector<TRinging> items,
                        std::optional<TSoundOutput::TimePoint> minute) {
  const bool played = Alerts.StartAlert(std::move(items), minute);
  if (Alerts.Alerting()) RingingSinceMs = ReadMonotonicMs();
  return played;
}

void TAlarmEngine::GiveUp() {
  // "Wake (07:30), Timer 1 (07:42)": what rang, as a missed report names it.
  const TShownWords words = ShownWords();
  std::vector<std::string> rang;
  for (const TRinging& r : Alerts.Ringing())
    for (const TAlertMember& m : r.Members) {
      const std::string named = words.NamedAt(m.Name, m.Time);
      if (std::find(rang.begin(), rang.end(), named) == rang.end()) rang.push_back(named);
    }
  const QString what = QString::fromStdString(ShownNames(rang));
  QString report;
  if (Settings().StopRingingThen == 1 && Snooze()) {
    // Snoozed as the Snooze command does, from this second.
    const int64_t until = ReadWallSeconds() + Settings().SnoozeMinutes * 60LL;
    report = tr("Not answered: %1, snoozed until %2")
                 .arg(what, QString::fromStdString(LocalClockText(until)));
  } else {
    Alerts.StopAlert();
    report = tr("Not answered: %1").arg(what);
  }
  Alerts.ShowMissed(report.toStdString());
}

void TAlarmEngine::AlarmsEdited() {
  std::vector<TScheduledAlarm> before = std::exchange(Alarms, ScheduledAlarms(Settings()));
  const size_t skips = Keeper.Skips().size();
  const bool snoozes = Keeper.AlarmsEdited(before, Alarms);
  if (Keeper.Skips().size() != skips) {
    SaveState();
    emit PlanChanged();
  }
  if (!snoozes) return;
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
  TickSoon();
  return true;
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
