#include "alarm_options.h"

#include <QCheckBox>
#include <QSpinBox>

#include "config_options.h"

TAlarmOptions::TAlarmOptions(TOptionsPage* page) : QObject(page) {
  setObjectName(QStringLiteral("AlarmOptions"));
  LateLimitEdit = new QSpinBox(page);
  LateLimitEdit->setObjectName(QStringLiteral("LateLimitEdit"));
  LateLimitEdit->setSuffix(QStringLiteral(" min"));
  LateLimitEdit->setToolTip(QStringLiteral("0: an alarm whose minute was missed does not ring"));
  page->AddRow(QStringLiteral("Late alarms ring up to"), LateLimitEdit);
  SnoozeEdit = new QSpinBox(page);
  SnoozeEdit->setObjectName(QStringLiteral("SnoozeEdit"));
  SnoozeEdit->setSuffix(QStringLiteral(" min"));
  page->AddRow(QStringLiteral("Snooze for"), SnoozeEdit);
  NotifyBox = new QCheckBox(QStringLiteral("Show a desktop notification"), page);
  NotifyBox->setObjectName(QStringLiteral("NotifyBox"));
  page->AddRow(NotifyBox);
}
