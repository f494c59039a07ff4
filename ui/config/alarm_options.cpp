#include "alarm_options.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "config_options.h"

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("TAlarmOptions", text);
}

// The status line sits under the check box's text, wrapped within the page.
constexpr int kWakeHowIndent = 20;
constexpr int kWakeHowWidth = 330;

}  // namespace

TAlarmOptions::TAlarmOptions(TOptionsPage* page) : QObject(page) {
  setObjectName(QStringLiteral("AlarmOptions"));
  LateLimitEdit = new QSpinBox(page);
  LateLimitEdit->setObjectName(QStringLiteral("LateLimitEdit"));
  LateLimitEdit->setSuffix(Tr(QT_TRANSLATE_NOOP("TAlarmOptions", " min")));
  LateLimitEdit->setToolTip(
      Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "0: an alarm whose minute was missed does not ring")));
  page->AddRow(Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "Late &alarms ring up to")), LateLimitEdit);
  SnoozeEdit = new QSpinBox(page);
  SnoozeEdit->setObjectName(QStringLiteral("SnoozeEdit"));
  SnoozeEdit->setSuffix(Tr(QT_TRANSLATE_NOOP("TAlarmOptions", " min")));
  page->AddRow(Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "&Snooze for")), SnoozeEdit);
  NotifyBox =
      new QCheckBox(Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "Show a desktop &notification")), page);
  NotifyBox->setObjectName(QStringLiteral("NotifyBox"));
  page->AddRow(NotifyBox);

  auto* wake = new QWidget(page);
  auto* rows = new QVBoxLayout(wake);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  WakeBox = new QCheckBox(
      Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "&Wake the computer from sleep for alarms")), wake);
  WakeBox->setObjectName(QStringLiteral("WakeBox"));
  WakeHow = new QLabel(wake);
  WakeHow->setObjectName(QStringLiteral("WakeHow"));
  WakeHow->setWordWrap(true);
  WakeHow->setFixedWidth(kWakeHowWidth);
  WakeHow->setContentsMargins(kWakeHowIndent, 0, 0, 0);
  rows->addWidget(WakeBox);
  rows->addWidget(WakeHow);
  page->AddRow(wake);
  connect(WakeBox, &QCheckBox::toggled, this, [this] { ShowWakeEnabled(); });
}

void TAlarmOptions::ShowWake(const TWakeStatus& status) {
  Wake = status;
  WakeHow->setText(QString::fromStdString(status.Text));
  ShowWakeEnabled();
}

void TAlarmOptions::ShowWakeEnabled() {
  // The reason stays in full colour: it is what the user is to read.
  WakeBox->setEnabled(Wake.Available || WakeBox->isChecked());
}
