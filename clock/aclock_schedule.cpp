// Once a minute: the timed signal, then the alarms of the dialog's list.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "aclock.h"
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

  // The count is read afresh each time: an alert may change nothing here, but the list
  // is the dialog's and the loop must never step past its end.
  for (int n = 0; n < c->ListView1->topLevelItemCount(); ++n) {
    const QTreeWidgetItem* item = c->ListView1->topLevelItem(n);
    const std::string mask = item->text(3).toStdString();
    if (!AlarmActiveOn(mask, now.wDayOfWeek)) continue;
    // A time that is not HH:MM (a hand-edited file) can never be due: the alarm is skipped.
    const bool enabled = item->checkState(0) == Qt::Checked;
    if (newMinute && AlarmDue(item->text(1).toStdString(), mask, enabled, now.wDayOfWeek, now.wHour,
                              now.wMinute))
      StartAlert();
  }
}
