#include "alarm_options.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>

#include "settings.h"

TAlarmOptions::TAlarmOptions(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AlarmOptions"));
  auto* form = new QFormLayout(this);
  LateLimitEdit = new QSpinBox(this);
  LateLimitEdit->setObjectName(QStringLiteral("LateLimitEdit"));
  LateLimitEdit->setRange(0, 1440);
  LateLimitEdit->setSuffix(QStringLiteral(" min"));
  LateLimitEdit->setToolTip(QStringLiteral("0: an alarm whose minute was missed does not ring"));
  form->addRow(QStringLiteral("Late alarms ring up to"), LateLimitEdit);
  SnoozeEdit = new QSpinBox(this);
  SnoozeEdit->setObjectName(QStringLiteral("SnoozeEdit"));
  SnoozeEdit->setRange(1, 60);
  SnoozeEdit->setSuffix(QStringLiteral(" min"));
  form->addRow(QStringLiteral("Snooze for"), SnoozeEdit);
  NotifyBox = new QCheckBox(QStringLiteral("Show a desktop notification"), this);
  NotifyBox->setObjectName(QStringLiteral("NotifyBox"));
  form->addRow(NotifyBox);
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

TAlarmOptions* AddAlarmOptionsPage(QTabWidget* pages) {
  auto* options = new TAlarmOptions(pages);
  pages->addTab(options, QStringLiteral("Options"));
  return options;
}
