#include "alert.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "alert_text.h"
#include "clock_face.h"
#include "clock_logic.h"
#include "engine_words.h"
#include "gen_func.h"
#include "hotkey.h"
#include "melody_player.h"
#include "notifier.h"
#include "settings_store.h"

namespace {

const char kAlertAtomName[] = "DawnrookAlertAbort";
const char kToolTip[] = "Quorvane  Dawnrook";
// An answer that never comes does not stop the asking for good.
constexpr int kAskAgainTicks = 5;

bool IsTimer(const TRinging& r) {
  return r.Kind == TRinging::Timer;
}

// The names and the times of what rings, the alarms' or the countdowns'.
std::vector<std::string> NamesOf(const std::vector<TRinging>& items, bool timers) {
  std::vector<std::string> names;
  for (const TRinging& r : items)
    if (IsTimer(r) == timers)
      for (const TAlertMember& m : r.Members) names.push_back(m.Name);
  return names;
}

std::string TimesOf(const std::vector<TRinging>& items, bool timers) {
  std::vector<TAlertTime> times;
  for (const TRinging& r : items)
    if (IsTimer(r) == timers)
      for (const TAlertMember& m : r.Members) times.push_back({m.Time, r.LateMinutes});
  return AlertTimes(times, 5, ShownWords());
}

}  // namespace

TStreamInfo AlarmStream(const std::string& names) {
  return {QCoreApplication::translate("Alert", "Alarm: %1")
              .arg(QString::fromStdString(names))
              .toStdString(),
          TStreamRole::Alarm,
          true,
          {}};
}

TStreamInfo TimerStream(const std::string& name) {
  return {name, TStreamRole::Alarm, true, {}};
}

TStreamInfo SignalStream() {
  return {
      QCoreApplication::translate("Alert", "Signal").toStdString(), TStreamRole::Event, false, {}};
}

std::optional<TRise> AlarmRise(const TSettings& s, TSoundOutput::TimePoint start) {
  if (s.RiseSeconds <= 0 || s.RiseStartLevel >= 100) return std::nullopt;
  return TRise{start, std::chrono::seconds(s.RiseSeconds), std::max(s.RiseStartLevel, 0) / 100.0};
}

TAlert::TAlert(const TSettingsStore& store, TAlertDeps deps)
    : Store(store), Deps(std::move(deps)), Timer1(new QTimer) {
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(100);
  connect(Timer1.get(), &QTimer::timeout, this, &TAlert::Timer1Timer);
}

TAlert::~TAlert() = default;

bool TAlert::StartAlert(std::vector<TRinging> items,
                        std::optional<TSoundOutput::TimePoint> minute) {
  if (items.empty()) return false;
  const bool alarms = std::any_of(items.begin(), items.end(), [](auto& r) { return !IsTimer(r); });
  const bool timers = std::any_of(items.begin(), items.end(), IsTimer);
  Items.insert(Items.end(), std::make_move_iterator(items.begin()),
               std::make_move_iterator(items.end()));
  // The report of missed alarms stays in the tooltip until the next alert.
  if (!MissedNote.empty()) {
    MissedNote.clear();
    emit TrayChanged();
  }
  const TSettings& s = Store.Settings();
  const THotKeyRec hotKey = DecodeHotKey(s.HotKey);
  if (hotKey.Key != 0 && Deps.HotKeys) {
    AlertAtom = Deps.HotKeys->GlobalAddAtom(kAlertAtomName);
    if (AlertAtom != 0)
      Deps.HotKeys->RegisterHotKey(AlertAtom, HotKeyModifiers(hotKey), hotKey.Key);
  }
  const bool was = IsAlerting;
  IsAlerting = true;
  // An alert of alarms starts quietly if it is to; what joins it later goes on from where
  // the rise is, and a countdown that rang first keeps it at full.
  if (!was)
    Rise = alarms ? AlarmRise(s, minute ? *minute
                                        : (Deps.Steady ? Deps.Steady()
                                                       : std::chrono::steady_clock::now()))
                  : std::nullopt;
  // The alert's own stream in the mixer, at full stream volume whatever was remembered.
  const std::vector<std::string> alarmNames = NamesOf(Items, false);
  TStreamInfo stream = alarmNames.empty() ? TimerStream(ShownNames(NamesOf(Items, true)))
                                          : AlarmStream(ShownNames(alarmNames));
  if (!alarmNames.empty()) stream.Rise = Rise;
  Deps.Sound->SetStream(stream);
  if (s.AlarmUsePCSpeaker) Deps.Melody->StartMelody(s.AlarmPCmode, false);
  bool played = false;
  if (s.AlarmUseSoundCard) {
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (SoundFileExists(file)) {
      // Due at its minute: the output goes on with the ring armed for it, if it is this one.
      if (minute)
        Deps.Sound->PlayAt(file, SND_ASYNC | SND_LOOP, *minute);
      else
        Deps.Sound->PlaySound(file, SND_ASYNC | SND_LOOP);
      played = true;
    }
  }
  Sounds = played || s.AlarmUsePCSpeaker;
  Timer1Tag = -1;
  Timer1->start();
  const bool noted = !SilentNote.empty();
  SilentNote.clear();
  ++Serial;
  Notify(alarms, timers);
  if (Sounds) CheckHeard();
  if (noted) emit TrayChanged();
  if (!was) emit AlertingChanged(true);
  return played;
}

std::string TAlert::Summary() const {
  std::vector<std::string> names = NamesOf(Items, false);
  const std::vector<std::string> timers = NamesOf(Items, true);
  names.insert(names.end(), timers.begin(), timers.end());
  return ShownNames(names);
}

void TAlert::Tick() {
  if (!IsAlerting || !Sounds) return;
  // Once a tick; an answer awaited for a while is given up.
  if (Awaiting && ++AwaitedTicks < kAskAgainTicks) return;
  CheckHeard();
}

void TAlert::CheckHeard() {
  // Asked, never waited for: the answer comes on this thread once the stream is on the server.
  const uint64_t serial = Serial;
  Awaiting = true;
  AwaitedTicks = 0;
  Deps.Sound->CheckAudible(
      this, [this, serial](TAudibility audibility) { HeardOrNot(serial, audibility); });
}

void TAlert::HeardOrNot(uint64_t serial, TAudibility heard) {
  if (serial != Serial || !IsAlerting) return;
  Awaiting = false;
  // Nothing known: what was said stands.
  if (heard == TAudibility::Unknown) return;
  const std::string note = SilentAlertText(heard, Summary());
  if (note == SilentNote) return;
  SilentNote = note;
  // No device at all was already said by the sound output, once.
  if (!note.empty() && heard != TAudibility::NoOutput)
    std::fprintf(stderr, "dawnrook: %s\n", note.c_str());
  Notify(std::any_of(Items.begin(), Items.end(), [](auto& r) { return !IsTimer(r); }),
         std::any_of(Items.begin(), Items.end(), IsTimer));
  emit TrayChanged();
}

void TAlert::StopAlert() {
  const bool was = IsAlerting;
  const bool answered = !Items.empty();
  Items.clear();
  IsAlerting = false;
  Sounds = false;
  Rise.reset();
  Deps.Melody->Stop();
  Deps.Sound->PlaySound(std::string(), 0);
  if (!SilentNote.empty()) {
    SilentNote.clear();
    emit TrayChanged();
  }
  Timer1->stop();
  SetFrame(4);
  ReleaseAlertHotKey();
  if (Deps.Notifier) Deps.Notifier->CloseAlert();
  if (answered) emit Answered();
  if (was) emit AlertingChanged(false);
}

bool TAlert::Silence() {
  const bool ringing = IsAlerting;
  if (ringing) StopAlert();
  return ringing;
}

void TAlert::ReleaseAlertHotKey() {
  if (AlertAtom == 0) return;
  if (Deps.HotKeys) {
    Deps.HotKeys->UnregisterHotKey(AlertAtom);
    Deps.HotKeys->GlobalDeleteAtom(AlertAtom);
  }
  AlertAtom = 0;
}

void TAlert::WMHotKey(int) {
  StopAlert();
}

void TAlert::SetFrame(int frame) {
  if (Frame == frame) return;
  Frame = frame;
  emit TrayChanged();
}

void TAlert::Timer1Timer() {
  if (Deps.Face) Deps.Face->ToggleAlarmMark();
  if (++Timer1Tag == 5) Timer1Tag = 0;
  SetFrame(Timer1Tag);
}

void TAlert::NotifierAction(const std::string& action) {
  if (action == "stop" && IsAlerting)
    StopAlert();
  else if (action == "snooze")
    emit SnoozeRequested();
}

void TAlert::Notify(bool alarms, bool timers) {
  if (!Deps.Notifier || !Store.Settings().Notify) return;
  const std::string note = SilentNote.empty() ? std::string() : "\n" + SilentNote;
  if (alarms)
    Deps.Notifier->ShowAlert(ShownNames(NamesOf(Items, false)), TimesOf(Items, false) + note);
  if (timers)
    Deps.Notifier->ShowTimerAlert(ShownNames(NamesOf(Items, true)), TimesOf(Items, true) + note);
}

void TAlert::ShowSnoozedUntil(std::vector<std::string> untils) {
  if (untils == Untils) return;
  Untils = std::move(untils);
  emit TrayChanged();
}

void TAlert::ShowNext(const std::string& next) {
  if (next == NextNote) return;
  NextNote = next;
  emit TrayChanged();
}

void TAlert::ShowMissed(const std::string& report) {
  MissedNote = report;
  emit TrayChanged();
  if (Deps.Notifier && Store.Settings().Notify) Deps.Notifier->ShowMissed(report, std::string());
}

std::string TAlert::ToolTip() const {
  std::string tip = kToolTip;
  if (!NextNote.empty()) tip += "\n" + NextNote;
  for (const std::string& until : Untils)
    tip += "\n" + QCoreApplication::translate("Alert", "Snoozed until %1")
                      .arg(QString::fromStdString(until))
                      .toStdString();
  if (!MissedNote.empty()) tip += "\n" + MissedNote;
  if (IsAlerting && !SilentNote.empty()) tip += "\n" + SilentNote;
  return tip;
}
