// Once a minute: the timed signal, then the alarms of the dialog's list (late ones caught up
// within the limit, none twice) and a pending snooze.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

#include "aclock.h"
#include "alarm_options.h"
#include "sound_output.h"
#include "tf_config.h"

void TF_AClock::ScheduleTick(const TSystemTime& now, bool newMinute) {
  TF_Config* c = F_Config;
  const int interval = TF_Config::ItemIndex(c->ComboBox5);
  if (interval != 0 && newMinute && SignalDue(interval, now.wMinute)) {
    if (c->CheckBox9->isChecked()) {
      const int level = TF_Config::ItemIndex(c->ComboBox4);
      const std::string file =
          LevelSoundFile(SoundDir(), "signal_", level, c->Edit4->text().toStdString());
      if (SoundFileExists(file)) Sound()->PlaySound(file, SND_ASYNC);
    }
    if (c->CheckBox10->isChecked()) {
      const int frequency = SignalBeepFrequency(TF_Config::ItemIndex(c->ComboBox3));
      if (frequency) Sound()->Beep(frequency, kSignalBeepMs);
    }
  }

  ScheduleAlarms(ReadWallSeconds());
  ScheduleSnooze();
}

void TF_AClock::ScheduleAlarms(int64_t wall) {
  const TF_Config* c = F_Config;
  std::vector<TScheduledAlarm> alarms;
  alarms.reserve(static_cast<size_t>(c->ListView1->topLevelItemCount()));
  for (int n = 0; n < c->ListView1->topLevelItemCount(); ++n) {
    const QTreeWidgetItem* item = c->ListView1->topLevelItem(n);
    // A time that is not HH:MM (a hand-edited file) can never be due: the alarm is skipped.
    alarms.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                      item->text(3).toStdString(), item->checkState(0) == Qt::Checked});
  }
  const TDueAlarms due = DueAlarms(LastWall, wall, alarms, c->AlarmOptions->LateLimit(), Rung);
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
