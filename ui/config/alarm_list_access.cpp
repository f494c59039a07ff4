#include "alarm_list_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLocale>
#include <QTreeWidget>

#include <vector>

namespace {

// Marks a list as an alarm list and holds what a Press does after the selection.
class TAlarmListHooks : public QObject {
 public:
  TAlarmListHooks(QTreeWidget* list, std::function<void()> pressed)
      : QObject(list), Pressed(std::move(pressed)) {
    setObjectName(QStringLiteral("AlarmListHooks"));
  }
  std::function<void()> Pressed;
};

TAlarmListHooks* HooksOf(QObject* object) {
  // Found by name: without a meta-object of its own, a cast by type would take any child.
  QObject* hooks = object ? object->findChild<QObject*>(QStringLiteral("AlarmListHooks"),
                                                        Qt::FindDirectChildrenOnly)
                          : nullptr;
  return dynamic_cast<TAlarmListHooks*>(hooks);
}

QString Tr(const char* text) {
  return QCoreApplication::translate("AlarmList", text);
}

// The day mask runs Sunday first; the days read in the language shown.
QString DaysRead(const QString& mask) {
  QStringList days;
  for (int d = 0; d < 7 && d < mask.size(); ++d)
    if (mask[d] != QLatin1Char('0')) days << QLocale().dayName(d == 0 ? 7 : d);
  return days.isEmpty() ? Tr(QT_TRANSLATE_NOOP("AlarmList", "no day"))
                        : days.join(QStringLiteral(", "));
}

class TAlarmRow final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TAlarmRow(QTreeWidget* list, int row) : List(list), Row(row) {}

  QTreeWidgetItem* Item() const { return List ? List->topLevelItem(Row) : nullptr; }
  int RowIndex() const { return Row; }

  bool isValid() const override { return Item() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return List ? QAccessible::queryAccessibleInterface(List)->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return List ? QAccessible::queryAccessibleInterface(List) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const QTreeWidgetItem* item = Item();
    if (!item || t != QAccessible::Name) return QString();
    const QString name = item->text(0).isEmpty()
                             ? Tr(QT_TRANSLATE_NOOP("AlarmList", "Unnamed alarm"))
                             : item->text(0);
    return Tr(QT_TRANSLATE_NOOP("AlarmList", "%1, %2, %3"))
        .arg(name, item->text(1), DaysRead(item->text(3)));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    QTreeWidgetItem* item = Item();
    if (!item) return QRect();
    const QRect r = List->visualItemRect(item);
    return QRect(List->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  // A check box: its state is what a reader is to say of an alarm.
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override {
    QAccessible::State s;
    QTreeWidgetItem* item = Item();
    if (!item) {
      s.invalid = true;
      return s;
    }
    s.checkable = true;
    s.checked = item->checkState(0) == Qt::Checked;
    s.selectable = true;
    s.selected = item->isSelected();
    s.focusable = true;
    s.focused = List->hasFocus() && List->currentItem() == item;
    s.disabled = !List->isEnabled();
    s.invisible = !List->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
  void doAction(const QString& action) override {
    QTreeWidgetItem* item = Item();
    if (!item || !List->isEnabled()) return;
    if (action == toggleAction()) {
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (action == pressAction()) {
      List->setCurrentItem(item);
      item->setSelected(true);
      if (TAlarmListHooks* hooks = HooksOf(List); hooks && hooks->Pressed) hooks->Pressed();
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }

 private:
  QTreeWidget* List;
  int Row;
};

class TAlarmList final : public QAccessibleWidget {
 public:
  explicit TAlarmList(QTreeWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
  ~TAlarmList() override {
    for (QAccessible::Id id : Rows) QAccessible::deleteAccessibleInterface(id);
  }

  QTreeWidget* List() const { return static_cast<QTreeWidget*>(widget()); }

  int childCount() const override { return List()->topLevelItemCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(Rows.size()) <= index)
      Rows.push_back(QAccessible::registerAccessibleInterface(
          new TAlarmRow(List(), static_cast<int>(Rows.size()))));
    return QAccessible::accessibleInterface(Rows[static_cast<size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* row = dynamic_cast<const TAlarmRow*>(child);
    return row && row->isValid() ? row->RowIndex() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = List()->viewport()->mapFromGlobal(QPoint(x, y));
    QTreeWidgetItem* item = List()->itemAt(at);
    return item ? child(List()->indexOfTopLevelItem(item)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    QTreeWidgetItem* item = List()->currentItem();
    return List()->hasFocus() && item ? child(List()->indexOfTopLevelItem(item)) : nullptr;
  }

 private:
  mutable std::vector<QAccessible::Id> Rows;
};

QAccessibleInterface* AlarmListFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<QTreeWidget*>(object);
  return list && HooksOf(list) ? new TAlarmList(list) : nullptr;
}

void Notify(QTreeWidget* list, QTreeWidgetItem* item, bool focus) {
  if (!QAccessible::isActive() || !item) return;
  QAccessibleInterface* row =
      QAccessible::queryAccessibleInterface(list)->child(list->indexOfTopLevelItem(item));
  if (!row) return;
  if (focus) {
    QAccessibleEvent event(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(row, changed);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace

void InstallAlarmListAccessible(QTreeWidget* list, std::function<void()> pressed) {
  static const bool installed = [] {
    QAccessible::installFactory(AlarmListFactory);
    return true;
  }();
  (void)installed;
  new TAlarmListHooks(list, std::move(pressed));
  // With assistive technology running, the list's first events have made Qt's own interface
  // already: it is dropped, so that the next look makes this one.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
  if (made && !dynamic_cast<TAlarmList*>(made))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  QObject::connect(list, &QTreeWidget::itemChanged, list,
                   [list](QTreeWidgetItem* item) { Notify(list, item, false); });
  QObject::connect(list, &QTreeWidget::currentItemChanged, list, [list](QTreeWidgetItem* item) {
    if (list->hasFocus()) Notify(list, item, true);
  });
}
