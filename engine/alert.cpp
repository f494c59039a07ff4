#include "alert.h"

#include <QTimer>

#include <cstdio>

#include "clock_face.h"
#include "clock_logic.h"
#include "gen_func.h"
#include "hotkey.h"
#include "melody_player.h"
#include "notifier.h"
#include "settings_store.h"

namespace {

const char kAlertAtomName[] = "DawnrookAlertAbort";
const char kToolTip[] = "Quorvane  Dawnrook";

std::string AlertBody(const std::string& time, int lateMinutes) {
  std::string body = time;
  if (lateMinutes > 0)
    body += " \u2014 " + std::to_string(lateMinutes) +
            (lateMinutes == 1 ? " minute late" : " minutes late");
  return body;
}

}  // namespace

TStreamInfo AlarmStream(const std::string& names) {
  return {"Alarm: " + names, TStreamRole::Alarm, true};
}

TStreamInfo TimerStream(const std::string& name) {
  return {name, TStreamRole::Alarm, true};
}

TStreamInfo SignalStream() {
  return {"Signal", TStreamRole::Event, false};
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
  Names = items.front().Name;
  for (size_t i = 1; i < items.size(); ++i) Names += ", " + items[i].Name;
  FirstTime = items.front().Time;
  FirstLate = items.front().LateMinutes;
  TimerAlert = items.front().Kind == TRinging::Timer;
  Items.insert(Items.end(), items.begin(), items.end());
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
  // The alert's own stream in the mixer, at full stream volume whatever was remembered.
  Deps.Sound->SetStream(TimerAlert ? TimerStream(Names) : AlarmStream(Names));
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
  Timer1Tag = -1;
  Timer1->start();
  const bool noted = !SilentNote.empty();
  SilentNote.clear();
  ++Serial;
  Notify();
  if (played || s.AlarmUsePCSpeaker) CheckHeard();
  if (noted) emit TrayChanged();
  if (!was) emit AlertingChanged(true);
  return played;
}

void TAlert::CheckHeard() {
  // Asked, never waited for: the answer comes on this thread once the stream is on the server.
  const uint64_t serial = Serial;
  Deps.Sound->CheckAudible(
      this, [this, serial](TAudibility audibility) { HeardOrNot(serial, audibility); });
}

void TAlert::HeardOrNot(uint64_t serial, TAudibility heard) {
  if (serial != Serial || !IsAlerting) return;
  const std::string note = SilentAlertText(heard, Names);
  if (note.empty() || note == SilentNote) return;
  SilentNote = note;
  // No device at all was already said by the sound output, once.
  if (heard != TAudibility::NoOutput) std::fprintf(stderr, "dawnrook: %s\n", note.c_str());
  Notify();
  emit TrayChanged();
}

void TAlert::StopAlert() {
  const bool was = IsAlerting;
  const bool answered = !Items.empty();
  Items.clear();
  IsAlerting = false;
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

void TAlert::Notify() {
  if (!Deps.Notifier || !Store.Settings().Notify) return;
  std::string body = AlertBody(FirstTime, FirstLate);
  if (!SilentNote.empty()) body += "\n" + SilentNote;
  if (TimerAlert)
    Deps.Notifier->ShowTimerAlert(Names, body);
  else
    Deps.Notifier->ShowAlert(Names, body);
}

void TAlert::ShowSnoozedUntil(std::vector<std::string> untils) {
  if (untils == Untils) return;
  Untils = std::move(untils);
  emit TrayChanged();
}

void TAlert::ShowMissed(const std::string& report) {
  MissedNote = report;
  emit TrayChanged();
  if (Deps.Notifier && Store.Settings().Notify) Deps.Notifier->ShowMissed(report, std::string());
}

std::string TAlert::ToolTip() const {
  std::string tip = kToolTip;
  for (const std::string& until : Untils) tip += "\nSnoozed until " + until;
  if (!MissedNote.empty()) tip += "\n" + MissedNote;
  if (IsAlerting && !SilentNote.empty()) tip += "\n" + SilentNote;
  return tip;
}
