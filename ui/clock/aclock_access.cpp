// The clock for assistive technology and the keyboard: the widget is named with the time and
// whether an alarm rings, its menu tab is a button whose Press opens the menu, and the
// focused widget opens its menu on Enter, Space or the Menu key, as the tab does.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "aclock.h"
#include "alert.h"
#include "clock_face.h"

namespace {

// Marks the menu tab and holds what its Press does.
class TMenuTabHook : public QObject {
 public:
  TMenuTabHook(QWidget* tab, std::function<void()> press) : QObject(tab), Press(std::move(press)) {
    setObjectName(QStringLiteral("MenuTabHook"));
  }
  std::function<void()> Press;
};

TMenuTabHook* HookOf(QObject* object) {
  // Found by name: without a meta-object of its own, a cast by type would take any child.
  QObject* hook = object ? object->findChild<QObject*>(QStringLiteral("MenuTabHook"),
                                                       Qt::FindDirectChildrenOnly)
                         : nullptr;
  return dynamic_cast<TMenuTabHook*>(hook);
}

class TMenuTab final : public QAccessibleWidget {
 public:
  explicit TMenuTab(QWidget* tab)
      : QAccessibleWidget(tab, QAccessible::ButtonMenu, TF_AClock::tr("Clock menu")) {}
  QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
  void doAction(const QString& action) override {
    TMenuTabHook* hook = HookOf(object());
    if (hook && (action == pressAction() || action == showMenuAction())) hook->Press();
  }
};

QAccessibleInterface* MenuTabFactory(const QString&, QObject* object) {
  auto* tab = qobject_cast<QWidget*>(object);
  return tab && HookOf(tab) ? new TMenuTab(tab) : nullptr;
}

}  // namespace

void TF_AClock::SetupAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(MenuTabFactory);
    return true;
  }();
  (void)installed;
  new TMenuTabHook(MenuArea, [this] { MenuAreaMouseUp(); });
  // The widget takes the focus when the window manager gives it (by its window cycling).
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleDescription(tr("Enter opens the clock's menu"));
}

void TF_AClock::NameForTime() {
  const TFace& face = Face.Face();
  const QString time = QStringLiteral("%1:%2")
                           .arg(face.Hour, 2, 10, QLatin1Char('0'))
                           .arg(face.Minute, 2, 10, QLatin1Char('0'));
  const QString name = Alert.Alerting() ? tr("Dawnrook clock, %1, alarm ringing").arg(time)
                                        : tr("Dawnrook clock, %1").arg(time);
  if (accessibleName() != name) setAccessibleName(name);
}

void TF_AClock::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Menu:
      // As a release on the menu tab: a ringing alarm is silenced first.
      if (!Alert.Silence()) MainPopup->popup(mapToGlobal(QPoint(64, 21)));
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}
