// Ringing an alert until something silences it: the looped sound, the melody played note by
// note on a short-lived worker thread (one at a time, so the engine never waits for a tone),
// the alarm-off hot key, the blinking, snooze and the desktop notification.
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "alarm_engine.h"
#include "hotkey.h"
#include "notifier.h"
#include "settings_store.h"
#include "sound_output.h"
#include "thr_beep.h"

namespace {

const char kAlertAtomName[] = "DawnrookAlertAbort";
const char kToolTip[] = "Quorvane  Dawnrook";

// An alert that is on time gives only its time; LateMinutes 5 on "07:30" gives "07:30 — 5 minutes
// late".
std::string AlertBody(const TAlertInfo& info) {
  std::string body = info.Time;
  if (info.LateMinutes > 0)
    body += " \u2014 " + std::to_string(info.LateMinutes) +
            (info.LateMinutes == 1 ? " minute late" : " minutes late");
  return body;
}

}  // namespace

void TAlarmEngine::StartAlert() {
  const TSystemTime now = ReadLocalTime();
  StartAlert({"Dawnrook", PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0'), 0});
}

// The final true sets Timer, which picks the countdown's mixer stream and its own notification
// instead of the alarm's.
void TAlarmEngine::StartTimerAlert(const std::string& name) {
  const TSystemTime now = ReadLocalTime();
  StartAlert({name, PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0'), 0, true});
}

// Starting while an alert already rings does not stop it first: sound, blinking and notification
// begin anew, and AlertingChanged is not emitted a second time.
void TAlarmEngine::StartAlert(const TAlertInfo& info) {
  Alert = info;
  // The report of missed alarms stays in the tooltip until the next alert.
  if (!MissedNote.empty()) {
    MissedNote.clear();
    emit TrayChanged();
  }
  const TSettings& s = Settings();
  const THotKeyRec hotKey = DecodeHotKey(s.HotKey);
  if (hotKey.Key != 0 && Deps.HotKeys) {
    // A nonzero AlertAtom is also the mark by which ReleaseAlertHotKey knows that there is
    // something to take back.
    AlertAtom = Deps.HotKeys->GlobalAddAtom(kAlertAtomName);
    if (AlertAtom != 0)
      Deps.HotKeys->RegisterHotKey(AlertAtom, HotKeyModifiers(hotKey), hotKey.Key);
  }
  const bool was = IsAlerting;
  IsAlerting = true;
  // The alert's own stream in the mixer, at full stream volume whatever was remembered.
  Deps.Sound->SetStream(info.Timer ? TimerStream(info.Summary) : AlarmStream(info.Summary));
  // Melody and sound file are separate settings, so both may play. With neither, or with the file
  // missing and no melody, the alert still blinks and notifies, but CheckHeard is not asked.
  if (s.AlarmUsePCSpeaker) StartMelody(s.AlarmPCmode, false);
  bool sounds = s.AlarmUsePCSpeaker;
  if (s.AlarmUseSoundCard) {
    const std::string file =
        LevelSoundFile(Deps.SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (SoundFileExists(file)) {
      PlayWav(file, SND_ASYNC | SND_LOOP);
      sounds = true;
    }
  }
  // Timer1Timer counts up before it uses the tag, so -1 makes the first blink show frame 0.
  Timer1Tag = -1;
  Timer1->start();
  // The old note has to go before NotifyAlert, which would otherwise append it to the new alert's
  // text.
  const bool noted = !SilentNote.empty();
  SilentNote.clear();
  // From here on, an answer still under way for the previous alert carries an older serial and
  // HeardOrNot drops it.
  ++AlertSerial;
  NotifyAlert(info);
  if (sounds) CheckHeard();
  if (noted) emit TrayChanged();
  if (!was) emit AlertingChanged(true);
}

void TAlarmEngine::CheckHeard() {
  // Asked, never waited for: the answer comes on this thread once the stream is on the server.
  const uint64_t serial = AlertSerial;
  Deps.Sound->CheckAudible(
      this, [this, serial](TAudibility audibility) { HeardOrNot(serial, audibility); });
}

// Both tests are needed: StopAlert leaves the serial as it is, so a late answer for a silenced
// alert is caught only by IsAlerting. A new note shows the notification again, now with the reason
// in its body.
void TAlarmEngine::HeardOrNot(uint64_t serial, TAudibility heard) {
  if (serial != AlertSerial || !IsAlerting) return;
  const std::string note = SilentAlertText(heard, Alert.Summary);
  if (note.empty() || note == SilentNote) return;
  SilentNote = note;
  // No device at all was already said by the sound output, once.
  if (heard != TAudibility::NoOutput) std::fprintf(stderr, "dawnrook: %s\n", note.c_str());
  NotifyAlert(Alert);
  emit TrayChanged();
}

// Also runs when nothing rings, as from StopOrResetCountdown; it then still ends a melody or a
// preview, while AlertingChanged stays unsent.
void TAlarmEngine::StopAlert() {
  const bool was = IsAlerting;
  if (!RingingOccurrences.empty() || !RingingSnoozes.empty()) {
    // Silenced (or snoozed): what rang is done, whatever restart comes.
    RingingOccurrences.clear();
    RingingSnoozes.clear();
    // Without this mark SaveState would skip the write within a minute already written, and the
    // file would go on listing the alert as not yet rung.
    StateChanged = true;
  }
  IsAlerting = false;
  // This only keeps further notes from starting; a note already on its worker thread plays out and
  // is freed by ithBeepTerminate.
  Timer2->stop();
  PlayWav(std::string(), 0);
  if (!SilentNote.empty()) {
    SilentNote.clear();
    emit TrayChanged();
  }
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

// May be called repeatedly: the atom is zeroed once let go. It serves as the hot key's id, so the
// key is unregistered before the atom is deleted.
void TAlarmEngine::ReleaseAlertHotKey() {
  if (AlertAtom == 0) return;
  if (Deps.HotKeys) {
    Deps.HotKeys->UnregisterHotKey(AlertAtom);
    Deps.HotKeys->GlobalDeleteAtom(AlertAtom);
  }
  AlertAtom = 0;
}

// The id is not looked at: whichever hot key is reported here stops the alert.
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
  // From -1 the tag runs 0, 1, 2, 3, 4 and then 0 again.
  if (++Timer1Tag == 5) Timer1Tag = 0;
  SetFrame(Timer1Tag);
  emit FaceChanged();
}

// The 1 ms interval brings the first note almost at once. For an index without notes Melody stays
// empty, and Timer2Timer stops itself on its first run.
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
  // One tone at a time: while the last note's thread still exists, look again every 5 ms without
  // moving on in the melody.
  if (BeepThread) {
    Timer2->setInterval(5);
    return;
  }
  if (Melody.empty()) {
    Timer2->stop();
    return;
  }
  // With three notes the tag goes 0, 1, 2 and wraps at 3: a preview ends there, an alert's melody
  // plays note 0 in the same run.
  if (++Timer2Tag == static_cast<int>(Melody.size())) {
    Timer2Tag = 0;
    if (MelodyOnce) {
      Timer2->stop();
      return;
    }
  }
  const TNote note = Melody[Timer2Tag];
  // A 200 ms note brings the next run after 205 ms, by when its thread has normally ended. A
  // frequency of 0 is a rest: the interval passes without a thread.
  Timer2->setInterval(note.Duration + 5);
  if (note.Frequency == 0) return;
  BeepThread = new TTBeep(true, Deps.Sound);
  BeepThread->Frequency = note.Frequency;
  BeepThread->Duration = note.Duration;
  BeepThread->OnTerminate = [this](TTBeep* sender) { ithBeepTerminate(sender); };
  BeepThread->Resume();
}

void TAlarmEngine::ithBeepTerminate(TTBeep* sender) {
  // The thread must have finished before its object is deleted; clearing BeepThread then lets
  // Timer2Timer go on to the next note.
  sender->wait();
  delete sender;
  if (BeepThread == sender) BeepThread = nullptr;
}

void TAlarmEngine::PlayPreview(const std::string& file, bool loop) {
  if (!SoundFileExists(file)) return;
  Deps.Sound->SetStream({"Preview", TStreamRole::Event, false});
  PlayWav(file, SND_ASYNC | (loop ? SND_LOOP : 0));
}

void TAlarmEngine::StopSound() {
  PlayWav(std::string(), 0);
}

void TAlarmEngine::PreviewBeep(int frequency) {
  if (!frequency) return;
  Deps.Sound->SetStream({"Preview", TStreamRole::Event, false});
  Deps.Sound->Beep(frequency, kSignalBeepMs);
}

bool TAlarmEngine::Snooze() {
  if (!IsAlerting) return false;
  // Copied before StopAlert, whose signal handlers run before the snooze is built.
  const TAlertInfo alert = Alert;
  StopAlert();
  const int minutes = Settings().SnoozeMinutes;
  TSnooze snooze;
  // Ten minutes are 600000 ms on the monotonic clock, which decides when it rings, and 600 s on
  // the wall clock, from which LoadState rebuilds it after a restart.
  snooze.DueMs = ReadMonotonicMs() + minutes * 60000LL;
  snooze.DueWall = ReadWallSeconds() + minutes * 60LL;
  snooze.Alert = alert;
  snooze.Alert.LateMinutes = 0;
  snooze.Until = LocalClockText(snooze.DueWall);
  // Each alert snoozed keeps its own snooze: a second one does not drop the first.
  Snoozes.push_back(std::move(snooze));
  StateChanged = true;
  // Saved only now, so that this one write holds the alert as done and its snooze as pending.
  SaveState();
  emit TrayChanged();
  return true;
}

std::string TAlarmEngine::SnoozedUntil() const {
  const TSnooze* first = nullptr;
  for (const TSnooze& snooze : Snoozes)
    if (!first || snooze.DueMs < first->DueMs) first = &snooze;
  return first ? first->Until : std::string();
}

// Moves each snooze that is due out of Snoozes, to ring or, past the late limit, to the missed
// report. The loop advances either by ++it or by what erase returns, never both.
void TAlarmEngine::ScheduleSnoozes(const TSettings& s, std::vector<TDueOccurrence>& ring,
                                   std::vector<TDueOccurrence>& missed) {
  const int64_t now = ReadMonotonicMs();
  for (auto it = Snoozes.begin(); it != Snoozes.end();) {
    const TSnoozeState state = SnoozeDue(it->DueMs, now, s.LateLimit);
    if (state.Kind == TSnoozeState::NotYet) {
      ++it;
      continue;
    }
    TDueOccurrence occurrence;
    // -1 stands for no entry of the alarm list; Time remains that of the original alert, not of
    // the snooze.
    occurrence.Alarm = -1;
    occurrence.Time = it->Alert.Time;
    occurrence.LateMinutes = state.LateMinutes;
    if (state.Kind == TSnoozeState::Ring) {
      occurrence.Name = it->Alert.Summary;
      ring.push_back(std::move(occurrence));
      // Remembered until StopAlert, since SaveState writes these along with the pending ones; a
      // restart while it rings finds the snooze again.
      RingingSnoozes.push_back({it->DueWall, it->Alert.Summary, it->Alert.Time});
    } else {
      occurrence.Name = it->Alert.Summary + ", snoozed";
      occurrence.Minute = LocalMinuteOf(it->DueWall);
      missed.push_back(std::move(occurrence));
    }
    it = Snoozes.erase(it);
    StateChanged = true;
    emit TrayChanged();
  }
}

void TAlarmEngine::NotifierAction(const std::string& action) {
  // StopAlert would also cut off a preview, hence the check; Snooze makes its own.
  if (action == "stop" && IsAlerting)
    StopAlert();
  else if (action == "snooze")
    Snooze();
}

void TAlarmEngine::NotifyAlert(const TAlertInfo& info) {
  if (!Deps.Notifier || !Settings().Notify) return;
  std::string body = AlertBody(info);
  if (!SilentNote.empty()) body += "\n" + SilentNote;
  if (info.Timer)
    Deps.Notifier->ShowTimerAlert(info.Summary, body);
  else
    Deps.Notifier->ShowAlert(info.Summary, body);
}

void TAlarmEngine::ShowMissed(const std::string& report) {
  // Kept even with notifications switched off, so the tooltip still tells what was missed.
  MissedNote = report;
  emit TrayChanged();
  if (Deps.Notifier && Settings().Notify) Deps.Notifier->ShowMissed(report, std::string());
}

std::string TAlarmEngine::ToolTip() const {
  std::string tip = kToolTip;
  // Sorted through pointers, because snoozes lie in the order they were made: one for 07:40 is
  // listed before one for 07:45 even if added later.
  std::vector<const TSnooze*> pending;
  for (const TSnooze& snooze : Snoozes) pending.push_back(&snooze);
  std::sort(pending.begin(), pending.end(),
            [](const TSnooze* a, const TSnooze* b) { return a->DueMs < b->DueMs; });
  for (const TSnooze* snooze : pending) tip += "\nSnoozed until " + snooze->Until;
  if (!MissedNote.empty()) tip += "\n" + MissedNote;
  if (IsAlerting && !SilentNote.empty()) tip += "\n" + SilentNote;
  return tip;
}
