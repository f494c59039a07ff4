// Ringing an alert until something silences it.
#include <QLabel>
#include <QTimer>

#include "aclock.h"
#include "hotkey.h"
#include "sound_output.h"

namespace {
const char kAlertAtomName[] = "DawnrookAlertAbort";
}

void TF_AClock::StartAlert() {
  StartTimerAlert("Dawnrook");
}

void TF_AClock::StartTimerAlert(const std::string& name) {
  const TSystemTime now = ReadLocalTime();
  // Both parts are padded to two digits, so 7:05 reads "07:05"; the final 0 says the alert is not
  // late.
  StartAlert({name, PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0'), 0});
}

void TF_AClock::StartAlert(const TAlertInfo& info) {
  CurrentAlert = info;
  if (AlertHotKey.Key != 0 && HotKeys()) {
    AlertAtom = HotKeys()->GlobalAddAtom(kAlertAtomName);
    // The atom doubles as the hot key's id; when it is 0 nothing is registered and
    // ReleaseAlertHotKey has nothing to undo.
    if (AlertAtom != 0)
      HotKeys()->RegisterHotKey(AlertAtom, HotKeyModifiers(AlertHotKey), AlertHotKey.Key);
  }
  Alerting = true;
  const TSettings& s = CurrentSettings();
  if (s.AlarmUsePCSpeaker) StartMelody(s.AlarmPCmode, false);
  if (s.AlarmUseSoundCard) {
    const std::string file =
        LevelSoundFile(SoundDir(), "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    // A missing file skips only the sound; the animation and the notification still follow.
    if (SoundFileExists(file)) Sound()->PlaySound(file, SND_ASYNC | SND_LOOP);
  }
  // Timer1Timer increments before use, so -1 makes its first tick show frame 0.
  Timer1Tag = -1;
  Timer1->start();
  NotifyAlert(info);
}

void TF_AClock::StopAlert() {
  Alerting = false;
  Timer2->stop();
  Sound()->PlaySound(std::string(), 0);
  Timer1->stop();
  // The animation can stop at any frame, so the resting one is put back here.
  SetTrayIconIndex(4);
  ReleaseAlertHotKey();
  CloseAlertNotification();
}

void TF_AClock::ReleaseAlertHotKey() {
  // The atom is zeroed below, so a repeated call does nothing.
  if (AlertAtom == 0) return;
  if (HotKeys()) {
    HotKeys()->UnregisterHotKey(AlertAtom);
    HotKeys()->GlobalDeleteAtom(AlertAtom);
  }
  AlertAtom = 0;
}

void TF_AClock::Timer1Timer() {
  Label1->setVisible(Label1->isHidden());
  // Frames run 0 to 4 and wrap at 5, a round of half a second at 100 ms a tick.
  if (++Timer1Tag == 5) Timer1Tag = 0;
  SetTrayIconIndex(Timer1Tag);
}

void TF_AClock::WMHotKey(int) {
  StopAlert();
}
