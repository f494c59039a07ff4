// The Alarms page: the live alarm list and its editors. The editing state (browsing or
// adding) is the caption of Button3.
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "config_logic.h"
#include "message_box.h"
#include "settings.h"
#include "shown_texts.h"
#include "tf_config.h"

namespace {

// The captions that hold the editing state, in the language shown: the form's own for the
// ones it starts with.
QString AddCaption() {
  return QCoreApplication::translate("TF_ConfigLayout", "ADD");
}
QString OkCaption() {
  return TF_Config::tr("OK");
}

// The conversion error names the text that is not a number.
struct TNotANumber {
  QString Text;
};

// Throws rather than falling back to a number, so ListView1Click can stop filling the editors and
// show the offending text.
int ToInt(const QString& text) {
  const std::optional<int> value = StrToInt(text.toStdString());
  if (!value) throw TNotANumber{text};
  return *value;
}

}  // namespace

void TF_Config::ShowDaysText(QTreeWidgetItem* item, const std::string& daysText) {
  // The list shows the days in the language shown; the stored text goes back to the store.
  item->setData(2, kStoredDaysRole, QString::fromStdString(daysText));
  item->setText(2, ShownDaysText(daysText));
}

// The order is the order of the day mask: box d goes with character d, both when a mask is shown
// and when one is built.
std::array<QCheckBox*, 7> TF_Config::DayBoxes() const {
  return {CheckBox11, CheckBox12, CheckBox13, CheckBox14, CheckBox15, CheckBox16, CheckBox17};
}

QTreeWidgetItem* TF_Config::SelectedAlarm() const {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void TF_Config::SetupListView() {
  ListView1->setColumnCount(4);
  ListView1->setColumnHidden(3, true);  // the day mask is kept but not shown
  const int widths[3] = {120, 50, 170};
  for (int k = 0; k < 3; ++k) ListView1->setColumnWidth(k, Scaled(widths[k]));
  ListView1->header()->setSectionResizeMode(QHeaderView::Fixed);
  ListView1->header()->setSectionsClickable(false);
  ListView1->header()->setSectionsMovable(false);
  ListView1->header()->setStretchLastSection(false);
  // The selection is not shown while the list has no focus.
  QPalette palette = ListView1->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Base));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Text));
  ListView1->setPalette(palette);
}

bool TF_Config::HandleListViewEvent(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip) {
      // Worked out when asked: "in 9 h 12 min" moves on.
      const auto* help = static_cast<QHelpEvent*>(event);
      if (QTreeWidgetItem* item = ListView1->itemAt(help->pos()))
        QToolTip::showText(help->globalPos(), AlarmToolTip(ListView1->indexOfTopLevelItem(item)),
                           ListView1->viewport());
      else
        QToolTip::hideText();
      return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && !ListView1->itemAt(mouse->position().toPoint())) {
      // A press below the rows leaves no alarm selected.
      ListView1->clearSelection();
      ListView1->setCurrentItem(nullptr);
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) ListView1Click();
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus on and types nothing.
    if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
      ListView1KeyPress();
  }
  return false;
}

void TF_Config::ListView1Click() {
  const auto days = DayBoxes();
  const QTreeWidgetItem* item = SelectedAlarm();
  if (!item) {
    Edit2->clear();
    ComboBox6->setCurrentIndex(0);
    ComboBox7->setCurrentIndex(0);
    for (QCheckBox* day : days) day->setChecked(false);
    return;
  }
  try {
    Edit2->setText(item->text(0));
    const QString time = item->text(1);
    // A hand-edited hour above 23 or minute above 59 shows as no choice.
    SetItemIndex(ComboBox6, ToInt(time.left(2)));
    SetItemIndex(ComboBox7, ToInt(time.right(2)));
    const QString mask = item->text(3);
    for (int d = 0; d < 7; ++d) days[d]->setChecked(ToInt(mask.mid(d, 1)) != 0);
  } catch (const TNotANumber& e) {
    ShowException(tr("'%1' is not a valid integer value").arg(e.Text));
  }
}

void TF_Config::ListView1KeyPress() {
  ListView1Click();
}

void TF_Config::Button2Click() {
  if (QTreeWidgetItem* item = SelectedAlarm()) {
    // The item's texts change one by one; the store takes the alarm once they all have.
    Syncing = true;
    const auto days = DayBoxes();
    bool checked[7];
    for (int d = 0; d < 7; ++d) checked[d] = days[d]->isChecked();
    item->setText(0, Edit2->text());
    // A list left without a choice (a hand-edited time out of range) writes 00.
    item->setText(1, QString::fromStdString(AlarmTimeText(std::max(0, ItemIndex(ComboBox6)),
                                                          std::max(0, ItemIndex(ComboBox7)))));
    const std::string mask = DayMaskOf(checked);
    ShowDaysText(item, BuildDaysText(mask));
    item->setText(3, QString::fromStdString(mask));
    Syncing = false;
  }
  AlarmsEdited();
  SaveSettings();
  if (QTreeWidgetItem* item = SelectedAlarm())
    SayNextRing(ListView1->indexOfTopLevelItem(item), Button2);
}

void TF_Config::SetEditingState(bool adding) {
  Button3->setText(adding ? OkCaption() : AddCaption());
  Button4->setText(adding ? tr("Cancel")
                          : QCoreApplication::translate("TF_ConfigLayout", "Delete"));
  Button2->setEnabled(!adding);
}

void TF_Config::Button3Click() {
  if (Button3->text() == AddCaption()) {
    SetEditingState(true);
    Edit2->setFocus();
    return;
  }
  Syncing = true;
  auto* item = new QTreeWidgetItem(ListView1);
  item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  item->setText(3, QStringLiteral("0000000"));
  ListView1->setCurrentItem(item);
  item->setSelected(true);
  item->setCheckState(0, Qt::Checked);
  Syncing = false;
  Button2Click();
  SetEditingState(false);
  SayNextRing(ListView1->indexOfTopLevelItem(item), Button3);
}

void TF_Config::Button4Click() {
  if (Button3->text() != AddCaption()) {
    SetEditingState(false);
    ListView1Click();
    return;
  }
  QTreeWidgetItem* item = SelectedAlarm();
  if (!item) return;
  if (MessageBox(this, tr("Do you really want to delete this alarm?"), tr("Warning"),
                 MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  const int p = ListView1->indexOfTopLevelItem(item);
  delete item;
  AlarmsEdited();
  const int count = ListView1->topLevelItemCount();
  if (count > 0) {
    QTreeWidgetItem* next = ListView1->topLevelItem(std::min(p, count - 1));
    ListView1->setCurrentItem(next);
    next->setSelected(true);
    SaveSettings();
  } else {
    ListView1->clearSelection();
    ListView1->setCurrentItem(nullptr);
  }
  ListView1Click();
}

void TF_Config::Button5Click() {
  const auto days = DayBoxes();
  if (Button3->text() == OkCaption()) {
    Edit2->clear();
    ComboBox6->setCurrentIndex(0);
    ComboBox7->setCurrentIndex(0);
    for (QCheckBox* day : days) day->setChecked(true);
    Edit2->setFocus();
    return;
  }
  if (MessageBox(this, tr("Do you really want to delete all alarms?"), tr("Warning"),
                 MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  ListView1->clear();
  ListView1->setCurrentItem(nullptr);
  AlarmsEdited();
  ListView1Click();
  SaveSettings();
}
