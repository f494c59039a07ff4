// Once a minute: the timed signal, then the alarm list (late ones caught up within the
// limit, none twice) and a pending snooze.
#include <algorithm>

#include "aclock.h"
#include "sound_output.h"

void TF_AClock::ScheduleTick(const TSystemTime& now, bool newMinute) {
  const TSettings& s = CurrentSettings();
  const int interval = s.SignalInterval;
  if (interval != 0 && newMinute && SignalDue(interval, now.wMinute)) {
    if (s.SignalUseSoundCard) {
      const std::string file =
          LevelSoundFile(SoundDir(), "signal_", s.SignalSCmode, s.SignalExternalFile);
      if (SoundFileExists(file)) Sound()->PlaySound(file, SND_ASYNC);
    }
    if (s.SignalUsePCSpeaker) {
      const int frequency = SignalBeepFrequency(s.SignalPCmode);
      if (frequency) Sound()->Beep(frequency, kSignalBeepMs);
    }
  }

  ScheduleAlarms(ReadWallSeconds(), s);
  ScheduleSnooze();
}

void TF_AClock::ScheduleAlarms(int64_t wall, const TSettings& s) {
  std::vector<TScheduledAlarm> alarms;
  alarms.reserve(s.Alarms.size());
  // A time that is not HH:MM (a hand-edited file) can never be due: the alarm is skipped.
  for (const TAlarmEntry& alarm : s.Alarms)
    alarms.push_back({alarm.Name, alarm.Time, alarm.DayMask, alarm.Enabled});
  const TDueAlarms due = DueAlarms(LastWall, wall, alarms, s.LateLimit, Rung);
  LastWall = wall;

  const bool anyLate = std::any_of(due.Ring.begin(), due.Ring.end(),
                                   [](const TDueOccurrence& o) { return o.LateMinutes > 0; });
  if (!anyLate) {
    // On time: each due alarm starts its alert, as it always has.
    for (const TDueOccurrence& o : due.Ring) StartAlert({o.Name, o.Time, 0});
  } else {
    // Caught up after a sleep or a clock step: all of them make one alert.
    TAlertInfo info{due.Ring.front().Name, due.Ring.front().Time, due.Ring.front().LateMinutes};
    for (size_t i = 1; i < due.Ring.size(); ++i) info.Summary += ", " + due.Ring[i].Name;
    StartAlert(info);
  }
  std::vector<std::string> missed;
  for (const TDueOccurrence& o : due.Missed) missed.push_back(o.Name + " at " + o.Time);
  if (!missed.empty()) ShowMissed(missed);
}
