// Ringing an alert until something silences it: the looped sound, the melody played note by
// note on a short-lived worker thread (one at a time, so the engine never waits for a tone),
// the alarm-off hot key, the blinking, snooze and the desktop notification.
#include <QTimer>

#include "alarm_engine.h"
#include "hotkey.h"
#include "notifier.h"
#include "settings_store.h"
#include "sound_output.h"
#include "thr_beep.h"

namespace {

const char kAlertAtomName[] = "DawnrookAlertAbort";
const char kToolTip[] = "Quorvane  Dawnrook";

std::string AlertBody(const TAlertInfo& info) {
  std::string body = info.Time;
  if (info.LateMinutes > 0)
    body += " \u2014 " + std::to_string(info.LateMinutes) +
            (info.LateMinutes == 1 ? " minute late" : " minutes late");
  return body;
}

}  // namespace

void TAlarmEngine::StartAlert() {
  StartTimerAlert("Dawnrook");
}

void TAlarmEngine::StartTimerAlert(const std::string& name) {
  const TSystemTime now = ReadLocalTime();
  StartAlert({name, PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0'), 0});
}

void TAlarmEngine::StartAlert(const TAlertInfo& info) {
  Alert = info;
  const TSettings& s = Settings();
  const THotKeyRec hotKey = DecodeHotKey(s.HotKey);
  if (hotKey.Key != 0 && Deps.HotKeys) {
    AlertAtom = Deps.HotKeys->GlobalAddAtom(kAlertAtomName);
    if (AlertAtom != 0)
      Deps.HotKeys->RegisterHotKey(AlertAtom, HotKeyModifiers(hotKey), hotKey.Key);
  }
  const bool was = IsAlerting;
  IsAlerting = true;
  if (s.AlarmUsePCSpeaker) StartMelody(s.AlarmPCmode, false);
  if (s.AlarmUseSoundCard) {
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (SoundFileExists(file)) Deps.Sound->PlaySound(file, SND_ASYNC | SND_LOOP);
  }
  Timer1Tag = -1;
  Timer1->start();
  NotifyAlert(info);
  if (!was) emit AlertingChanged(true);
}

void TAlarmEngine::StopAlert() {
  const bool was = IsAlerting;
  IsAlerting = false;
  Timer2->stop();
  Deps.Sound->PlaySound(std::string(), 0);
  Timer1->stop();
  SetFrame(4);
  ReleaseAlertHotKey();
  if (Deps.Notifier) Deps.Notifier->CloseAlert();
  if (was) emit AlertingChanged(false);
}

bool TAlarmEngine::Silence() {
  const bool ringing = IsAlerting;
  if (ringing) StopAlert();
  return ringing;
}

void TAlarmEngine::ReleaseAlertHotKey() {
  if (AlertAtom == 0) return;
  if (Deps.HotKeys) {
    Deps.HotKeys->UnregisterHotKey(AlertAtom);
    Deps.HotKeys->GlobalDeleteAtom(AlertAtom);
  }
  AlertAtom = 0;
}

void TAlarmEngine::WMHotKey(int) {
  StopAlert();
}

void TAlarmEngine::SetFrame(int frame) {
  if (Frame == frame) return;
  Frame = frame;
  emit TrayChanged();
}

void TAlarmEngine::Timer1Timer() {
  FaceNow.AlarmMarkShown = !FaceNow.AlarmMarkShown;
  if (++Timer1Tag == 5) Timer1Tag = 0;
  SetFrame(Timer1Tag);
  emit FaceChanged();
}

void TAlarmEngine::StartMelody(int index, bool once) {
  Timer2->stop();
  Melody.clear();
  Timer2Tag = -1;
  const std::vector<TNote> notes = MelodyNotes(index);
  if (!notes.empty()) Melody = notes;
  Timer2->setInterval(1);
  MelodyOnce = once;
  Timer2->start();
}

void TAlarmEngine::Timer2Timer() {
  if (BeepThread) {
    Timer2->setInterval(5);
    return;
  }
  if (Melody.empty()) {
    Timer2->stop();
    return;
  }
  if (++Timer2Tag == static_cast<int>(Melody.size())) {
    Timer2Tag = 0;
    if (MelodyOnce) {
      Timer2->stop();
      return;
    }
  }
  const TNote note = Melody[Timer2Tag];
  Timer2->setInterval(note.Duration + 5);
  if (note.Frequency == 0) return;
  BeepThread = new TTBeep(true, Deps.Sound);
  BeepThread->Frequency = note.Frequency;
  BeepThread->Duration = note.Duration;
  BeepThread->OnTerminate = [this](TTBeep* sender) { ithBeepTerminate(sender); };
  BeepThread->Resume();
}

void TAlarmEngine::ithBeepTerminate(TTBeep* sender) {
  sender->wait();
  delete sender;
  if (BeepThread == sender) BeepThread = nullptr;
}

void TAlarmEngine::PlayPreview(const std::string& file, bool loop) {
  if (SoundFileExists(file)) Deps.Sound->PlaySound(file, SND_ASYNC | (loop ? SND_LOOP : 0));
}

void TAlarmEngine::StopSound() {
  Deps.Sound->PlaySound(std::string(), 0);
}

void TAlarmEngine::PreviewBeep(int frequency) {
  if (frequency) Deps.Sound->Beep(frequency, kSignalBeepMs);
}

bool TAlarmEngine::Snooze() {
  if (!IsAlerting) return false;
  const TAlertInfo alert = Alert;
  StopAlert();
  const int minutes = Settings().SnoozeMinutes;
  SnoozeDueMs = ReadMonotonicMs() + minutes * 60000LL;
  SnoozedAlert = alert;
  SnoozedAlert.LateMinutes = 0;
  SnoozeUntil = LocalClockText(ReadWallSeconds() + minutes * 60LL);
  emit TrayChanged();
  return true;
}

void TAlarmEngine::ScheduleSnooze(const TSettings& s) {
  if (!SnoozeDueMs) return;
  const TSnoozeState state = SnoozeDue(*SnoozeDueMs, ReadMonotonicMs(), s.LateLimit);
  if (state.Kind == TSnoozeState::NotYet) return;
  TAlertInfo info = SnoozedAlert;
  info.LateMinutes = state.LateMinutes;
  SnoozeDueMs.reset();
  SnoozeUntil.clear();
  emit TrayChanged();
  if (state.Kind == TSnoozeState::Ring)
    StartAlert(info);
  else
    ShowMissed({info.Summary + " at " + SnoozedAlert.Time + " (snoozed)"});
}

void TAlarmEngine::NotifierAction(const std::string& action) {
  if (action == "stop" && IsAlerting)
    StopAlert();
  else if (action == "snooze")
    Snooze();
}

void TAlarmEngine::NotifyAlert(const TAlertInfo& info) {
  if (Deps.Notifier && Settings().Notify) Deps.Notifier->ShowAlert(info.Summary, AlertBody(info));
}

void TAlarmEngine::ShowMissed(const std::vector<std::string>& lines) {
  if (!Deps.Notifier || !Settings().Notify || lines.empty()) return;
  std::string body;
  for (size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? "\n" : "") + ("Missed: " + lines[i]);
  Deps.Notifier->ShowMissed("Missed: " + lines.front(), body);
}

std::string TAlarmEngine::ToolTip() const {
  std::string tip = kToolTip;
  if (SnoozeDueMs) tip += "\nSnoozed until " + SnoozeUntil;
  return tip;
}
