#include "ring_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "config_options.h"

namespace {

QSpinBox* NewSpin(QWidget* parent, const char* name, const QString& suffix) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setSuffix(suffix);
  return spin;
}

}  // namespace

TRingOptions::TRingOptions(TOptionsPage* page) : QObject(page) {
  setObjectName(QStringLiteral("RingOptions"));
  RiseEdit = NewSpin(page, "RiseEdit", tr(" s"));
  RiseEdit->setSpecialValueText(tr("off"));
  RiseEdit->setToolTip(tr("off: the alarm rings at full volume at once"));
  page->AddRow(tr("Start quietly and rise to full volume over"), RiseEdit);
  RiseLevelEdit = NewSpin(page, "RiseLevelEdit", tr(" %"));
  page->AddRow(tr("Start level"), RiseLevelEdit);

  NotifyBeforeBox = new QCheckBox(tr("Notify ahead of each alarm, to skip it"), page);
  NotifyBeforeBox->setObjectName(QStringLiteral("NotifyBeforeBox"));
  NotifyBeforeEdit = NewSpin(page, "NotifyBeforeEdit", tr(" min"));
  NotifyBeforeEdit->setToolTip(tr("How long before the alarm the notification comes"));
  NotifyBeforeEdit->setAccessibleName(tr("How long before the alarm the notification comes"));
  page->AddRow(NotifyBeforeBox, NotifyBeforeEdit);

  ShowSnoozesBox = new QCheckBox(tr("Show pending snoozes"), page);
  ShowSnoozesBox->setObjectName(QStringLiteral("ShowSnoozesBox"));
  page->AddRow(ShowSnoozesBox);

  auto* stop = new QWidget(page);
  auto* row = new QHBoxLayout(stop);
  row->setContentsMargins(0, 0, 0, 0);
  StopAfterEdit = NewSpin(stop, "StopAfterEdit", tr(" min"));
  StopAfterEdit->setSpecialValueText(tr("never"));
  StopThenList = new QComboBox(stop);
  StopThenList->setObjectName(QStringLiteral("StopThenList"));
  // In the order of the setting's values.
  StopThenList->addItems({tr("then stop"), tr("then snooze")});
  row->addWidget(StopAfterEdit);
  row->addWidget(StopThenList);
  // The row's caption names the pair; each of them is named for assistive technology (a
  // drop-down list through a label tied to it, which only that meets).
  StopAfterEdit->setAccessibleName(tr("Stop ringing after"));
  auto* then = new QLabel(tr("When the ringing stops"), stop);
  then->setBuddy(StopThenList);
  then->hide();
  page->AddRow(tr("Stop ringing after"), stop);

  KeepCountdownsBox = new QCheckBox(tr("Keep countdowns running across restarts"), page);
  KeepCountdownsBox->setObjectName(QStringLiteral("KeepCountdownsBox"));
  page->AddRow(KeepCountdownsBox);

  connect(RiseEdit, &QSpinBox::valueChanged, this, &TRingOptions::ShowEnabled);
  connect(NotifyBeforeBox, &QCheckBox::toggled, this, &TRingOptions::ShowEnabled);
  connect(StopAfterEdit, &QSpinBox::valueChanged, this, &TRingOptions::ShowEnabled);
  ShowEnabled();
}

void TRingOptions::ShowEnabled() {
  RiseLevelEdit->setEnabled(RiseEdit->value() > 0);
  NotifyBeforeEdit->setEnabled(NotifyBeforeBox->isChecked());
  StopThenList->setEnabled(StopAfterEdit->value() > 0);
}
