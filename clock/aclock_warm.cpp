// Opening the sound device takes a while (loading the libraries, reaching the sound
// server), too long for a sound that should start with its minute: a few seconds before a
// minute that sounds, the device is opened ahead.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "aclock.h"
#include "sound_output.h"
#include "tf_config.h"

void TF_AClock::WarmSoundAhead(const TSystemTime& now) {
  if (!WarmSecond(now.wSecond)) return;
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  if (SoundDueAt(next)) Sound()->Prepare();
}

bool TF_AClock::SoundDueAt(const TWallMinute& minute) const {
  const TF_Config* c = F_Config;
  const int interval = TF_Config::ItemIndex(c->ComboBox5);
  if ((c->CheckBox9->isChecked() || c->CheckBox10->isChecked()) &&
      SignalDue(interval, minute.Minute))
    return true;
  if (!c->CheckBox7->isChecked() && !c->CheckBox8->isChecked()) return false;
  for (int n = 0; n < c->ListView1->topLevelItemCount(); ++n) {
    const QTreeWidgetItem* item = c->ListView1->topLevelItem(n);
    if (AlarmDue(item->text(1).toStdString(), item->text(3).toStdString(),
                 item->checkState(0) == Qt::Checked, minute.DayOfWeek, minute.Hour, minute.Minute))
      return true;
  }
  return false;
}
