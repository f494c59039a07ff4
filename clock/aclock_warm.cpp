// Opening the sound device takes a while (loading the libraries, reaching the sound
// server), too long for a sound that should start with its minute: a few seconds before a
// minute that sounds, the device is opened ahead.
#include "aclock.h"
#include "sound_output.h"

void TF_AClock::WarmSoundAhead(const TSystemTime& now) {
  if (!WarmSecond(now.wSecond)) return;
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  if (SoundDueAt(next)) Sound()->Prepare();
}

bool TF_AClock::SoundDueAt(const TWallMinute& minute) {
  const TSettings& s = CurrentSettings();
  if ((s.SignalUseSoundCard || s.SignalUsePCSpeaker) && SignalDue(s.SignalInterval, minute.Minute))
    return true;
  if (!s.AlarmUseSoundCard && !s.AlarmUsePCSpeaker) return false;
  for (const TAlarmEntry& alarm : s.Alarms) {
    if (AlarmDue(alarm.Time, alarm.DayMask, alarm.Enabled, minute.DayOfWeek, minute.Hour,
                 minute.Minute))
      return true;
  }
  return false;
}
