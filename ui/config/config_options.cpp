#include "config_options.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dialog_style.h"
#include "message_box.h"
#include "tf_config.h"

TOptionsPage::TOptionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheetOptions"));
  // More rows than the fixed dialog has room for: they scroll.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("OptionsScroll"));
  scroll->setAccessibleName(tr("Options"));  // it takes the focus to scroll by keys
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page->addWidget(scroll);
  auto* rows = new QWidget(scroll);
  scroll->setWidget(rows);
  Rows = new QFormLayout(rows);
  Rows->setContentsMargins(8, 8, 8, 8);
  Rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  Rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ApplyDialogStyle(this);

  StartAtLogin = new QCheckBox(tr("Start at &login"), this);
  StartAtLogin->setObjectName(QStringLiteral("StartAtLogin"));
  AddRow(StartAtLogin);
  // clicked, not toggled: showing the file's state must not write it.
  connect(StartAtLogin, &QCheckBox::clicked, this, &TOptionsPage::StartAtLoginClick);
  RefreshStartAtLogin();
}

void TOptionsPage::SetAutostart(TAutostartPort autostart) {
  Autostart = std::move(autostart);
  RefreshStartAtLogin();
}

void TOptionsPage::AddRow(const QString& caption, QWidget* field) {
  Rows->addRow(caption, field);
  ApplyDialogStyle(field);
  if (QWidget* label = Rows->labelForField(field)) label->setStyle(field->style());
}

void TOptionsPage::AddRow(QWidget* field) {
  Rows->addRow(field);
  ApplyDialogStyle(field);
}

void TOptionsPage::InsertRow(int row, QWidget* field) {
  Rows->insertRow(row, field);
  ApplyDialogStyle(field);
}

void TOptionsPage::AddRow(QWidget* label, QWidget* field) {
  Rows->addRow(label, field);
  ApplyDialogStyle(label);
  ApplyDialogStyle(field);
}

void TOptionsPage::RefreshStartAtLogin() {
  // All three are needed; calling an empty std::function would throw, so Exists runs only after
  // this check.
  const bool given = Autostart.Exists && Autostart.Write && Autostart.Remove;
  StartAtLogin->setChecked(given && Autostart.Exists());
  StartAtLogin->setEnabled(given);
}

void TOptionsPage::showEvent(QShowEvent* event) {
  // The entry may have been changed outside the program.
  RefreshStartAtLogin();
  QWidget::showEvent(event);
}

void TOptionsPage::StartAtLoginClick(bool checked) {
  std::string error;
  if (!Autostart.Write || !Autostart.Remove) return;
  const bool ok = checked ? Autostart.Write(&error) : Autostart.Remove(&error);
  if (!ok) {
    const QString what = checked ? tr("Unable to write to %1") : tr("Unable to remove %1");
    MessageBox(window(),
               what.arg(QString::fromStdString(Autostart.File)) + QStringLiteral("\n\n") +
                   QString::fromStdString(error),
               tr("Start at login"), MB_OK | MB_ICONERROR);
  }
  RefreshStartAtLogin();
}

TOptionsPage* AddOptionsPage(TF_Config* dialog) {
  auto* page = new TOptionsPage();
  dialog->PageControl1->addTab(page, TOptionsPage::tr("Options"));
  return page;
}
