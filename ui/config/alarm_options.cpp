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

// What wakes the computer, as the wake backends say it in English, in the language shown:
// their fixed texts; a reason with a service's own words in it stays as it is.
QString ShownWakeText(const std::string& text) {
  static const char* const kFixed[] = {
      QT_TRANSLATE_NOOP("TAlarmOptions", "by the system's alarm timer"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "by the desktop's power manager"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "by the user's systemd timers"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "the session may not wake the computer"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "no answer from the session bus yet"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "the user's systemd manager may not wake the computer"),
      QT_TRANSLATE_NOOP("TAlarmOptions", "the desktop's power manager cannot wake this computer"),
  };
  const auto shown = [](const std::string& part) {
    for (const char* fixed : kFixed)
      if (part == fixed) return Tr(fixed);
    return QString::fromStdString(part);
  };
  const std::string prefix = "not available here: ";
  if (text.rfind(prefix, 0) == 0)
    return Tr(QT_TRANSLATE_NOOP("TAlarmOptions", "not available here: %1"))
        .arg(shown(text.substr(prefix.size())));
  return shown(text);
}

void TAlarmOptions::ShowWake(const TWakeStatus& status) {
  Wake = status;
  WakeHow->setText(ShownWakeText(status.Text));
  ShowWakeEnabled();
}

// With waking unavailable, a ticked box stays enabled; unticking it disables it at once, until a
// status with Available set arrives.
void TAlarmOptions::ShowWakeEnabled() {
  // The reason stays in full colour: it is what the user is to read.
  WakeBox->setEnabled(Wake.Available || WakeBox->isChecked());
}
