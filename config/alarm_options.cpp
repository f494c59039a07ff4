/*
 * Puts three alarm settings on the Options page and moves them between their controls and
 * TSettings. The constructor builds the rows and fills them with the defaults; later the dialog
 * calls Load and Save along with its own controls. Nothing is cached here, so the getters read
 * whatever the user has set at that moment.
 */
#include "alarm_options.h"

#include <QCheckBox>
#include <QSpinBox>

#include "config_options.h"
#include "settings.h"

TAlarmOptions::TAlarmOptions(TOptionsPage* page) : QObject(page) {
  setObjectName(QStringLiteral("AlarmOptions"));
  LateLimitEdit = new QSpinBox(page);
  LateLimitEdit->setObjectName(QStringLiteral("LateLimitEdit"));
  LateLimitEdit->setRange(0, 1440);
  LateLimitEdit->setSuffix(QStringLiteral(" min"));
  LateLimitEdit->setToolTip(QStringLiteral("0: an alarm whose minute was missed does not ring"));
  page->AddRow(QStringLiteral("Late alarms ring up to"), LateLimitEdit);
  SnoozeEdit = new QSpinBox(page);
  SnoozeEdit->setObjectName(QStringLiteral("SnoozeEdit"));
  SnoozeEdit->setRange(1, 60);
  SnoozeEdit->setSuffix(QStringLiteral(" min"));
  page->AddRow(QStringLiteral("Snooze for"), SnoozeEdit);
  NotifyBox = new QCheckBox(QStringLiteral("Show a desktop notification"), page);
  NotifyBox->setObjectName(QStringLiteral("NotifyBox"));
  page->AddRow(NotifyBox);
  // Comes after the ranges are set; without it the spin boxes would show their minimum instead of
  // the defaults of TSettings.
  Load(TSettings{});
}

int TAlarmOptions::LateLimit() const {
  return LateLimitEdit->value();
}
int TAlarmOptions::SnoozeMinutes() const {
  return SnoozeEdit->value();
}
bool TAlarmOptions::Notify() const {
  return NotifyBox->isChecked();
}

// A spin box pulls a value into its range: a stored late limit of 2000 becomes 1440, a snooze of 0
// becomes 1, and Save then writes those.
void TAlarmOptions::Load(const TSettings& s) {
  LateLimitEdit->setValue(s.LateLimit);
  SnoozeEdit->setValue(s.SnoozeMinutes);
  NotifyBox->setChecked(s.Notify);
}

void TAlarmOptions::Save(TSettings& s) const {
  s.LateLimit = LateLimit();
  s.SnoozeMinutes = SnoozeMinutes();
  s.Notify = Notify();
}
