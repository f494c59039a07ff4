// The views through Qt's accessibility interface, as assistive technology reads and works
// them: the alarm list's rows checkable and toggled by their action, the clock named with its
// time, its menu tab a button that opens the menu, and the countdowns set by keys and by the
// arrows' Press action.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <map>

#include "view_fixture.h"

namespace {

class Access : public ViewTest {
 protected:
  void SetUp() override {
    MakeSoundFiles();
    WriteConfig(
        "[Alarm]\r\nUsePCSpeaker=0\r\n[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:30\r\n"
        "0DOF=0100010\r\n0Enabled=1\r\n1Caption=\r\n1Time=18:05\r\n1DOF=0000000\r\n"
        "1Enabled=0\r\n");
    Start();
  }
  static QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  // What a screen reader says a control is: its name, or for a drop-down list (whose name is
  // its value) the label tied to it.
  static QString NameRead(QWidget* w) {
    QAccessibleInterface* node = Of(w);
    if (node->role() == QAccessible::ComboBox) {
      const auto labels = node->relations(QAccessible::Label);
      return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return node->text(QAccessible::Name);
  }
  static void Do(QAccessibleInterface* node, const QString& action) {
    ASSERT_NE(node->actionInterface(), nullptr);
    ASSERT_TRUE(node->actionInterface()->actionNames().contains(action));
    node->actionInterface()->doAction(action);
  }
};

TEST_F(Access, TheAlarmListsRowsAreNamedCheckableAndToggledByTheirAction) {
  QAccessibleInterface* list = Of(Dialog().ListView1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Alarms");
  // Two rows, no header and no hidden column of day masks.
  ASSERT_EQ(list->childCount(), 2);
  QAccessibleInterface* wake = list->child(0);
  QAccessibleInterface* unnamed = list->child(1);
  EXPECT_EQ(wake->text(QAccessible::Name), "Wake, 07:30, Monday, Friday");
  EXPECT_EQ(unnamed->text(QAccessible::Name), "Unnamed alarm, 18:05, no day");
  EXPECT_EQ(list->indexOfChild(unnamed), 1);
  EXPECT_EQ(wake->role(), QAccessible::CheckBox);
  EXPECT_TRUE(wake->state().checkable);
  EXPECT_TRUE(wake->state().checked);
  EXPECT_FALSE(unnamed->state().checked);

  Do(wake, QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(wake->state().checked);
  EXPECT_FALSE(Store->Settings().Alarms.at(0).Enabled);  // as a click on its check box
  Do(unnamed, QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Store->Settings().Alarms.at(1).Enabled);

  // Press selects the row and loads the editors, as a click does.
  Do(wake, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(wake->state().selected);
  EXPECT_EQ(Dialog().Edit2->text(), "Wake");
  EXPECT_EQ(Dialog().ComboBox7->currentIndex(), 30);

  // Rows come and go with the list.
  Dialog().ListView1->setCurrentItem(Dialog().ListView1->topLevelItem(1));
  Dialog().ListView1->topLevelItem(1)->setSelected(true);
  AnswerNextMessageBox(QMessageBox::Yes);
  Dialog().Button4Click();
  EXPECT_EQ(list->childCount(), 1);
  EXPECT_FALSE(unnamed->isValid());
}

TEST_F(Access, TheClockIsNamedWithItsTimeAndItsTabIsAButtonThatOpensTheMenu) {
  TickAt(7, 5, 0);
  QAccessibleInterface* clock = Of(Widget.get());
  EXPECT_EQ(clock->text(QAccessible::Name), "Dawnrook clock, 07:05");
  Engine->Alert().StartAlert({Occurrence("Wake")});
  TickAt(7, 5, 1);
  EXPECT_EQ(clock->text(QAccessible::Name), "Dawnrook clock, 07:05, alarm ringing");
  Engine->Alert().StopAlert();
  TickAt(7, 5, 2);

  QAccessibleInterface* tab = Of(Part("MenuArea"));
  EXPECT_EQ(tab->role(), QAccessible::ButtonMenu);
  EXPECT_EQ(tab->text(QAccessible::Name), "Clock menu");
  // Only the tab is a button: the widget and its other parts are not.
  EXPECT_EQ(clock->role(), Of(new QWidget(Widget.get()))->role());
  Do(tab, QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget->Menu()));
  Widget->Menu()->hide();
  // A ringing alarm is silenced by it, as by a release on the tab, and no menu opens.
  Engine->Alert().StartAlert({Occurrence("Wake")});
  Do(tab, QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_FALSE(Widget->Menu()->isVisible());
}

TEST_F(Access, EnterOnTheFocusedClockOpensItsMenu) {
  Widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Widget.get()));
  Widget->setFocus();
  QTest::keyClick(Widget.get(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget->Menu()));
  Widget->Menu()->hide();
}

TEST_F(Access, TheCountdownIsSetByKeysOnItsDisplayAndByTheArrowsAction) {
  TF_Config& c = OpenDialog();
  c.PageControl1->setCurrentWidget(c.TabSheet3);
  c.Time1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(c.Time1->hasFocus());
  EXPECT_EQ(Of(c.Time1)->text(QAccessible::Name), "Timer 1: 000:00:00");
  // Minutes first; Left reaches the hours, Right runs on to the seconds and stays there.
  struct TKey {
    Qt::Key Key;
    const char* Shown;
  };
  const TKey keys[] = {{Qt::Key_Up, "000:01:00"},    {Qt::Key_Up, "000:02:00"},
                       {Qt::Key_Left, "000:02:00"},  {Qt::Key_Down, "999:02:00"},
                       {Qt::Key_Left, "999:02:00"},  {Qt::Key_Up, "000:02:00"},
                       {Qt::Key_Right, "000:02:00"}, {Qt::Key_Right, "000:02:00"},
                       {Qt::Key_Right, "000:02:00"}, {Qt::Key_Down, "000:02:59"}};
  for (const TKey& k : keys) {
    QTest::keyClick(c.Time1, k.Key);
    EXPECT_EQ(c.Time1->text().toStdString(), k.Shown);
  }
  EXPECT_EQ(Engine->Countdowns().Countdown(1).Display, "000:02:59");
  EXPECT_EQ(Of(c.Time1)->text(QAccessible::Name), "Timer 1: 000:02:59");

  // The arrows' Press steps once; Space on an arrow does nothing, as keys on the arrows
  // never did.
  Do(Of(c.Button8), QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(c.Time1->text(), QStringLiteral("000:03:59"));
  c.Button8->setFocus(Qt::TabFocusReason);
  QTest::keyClick(c.Button8, Qt::Key_Space);
  QTest::qWait(200);
  EXPECT_EQ(c.Time1->text(), "000:03:59");

  // A running countdown is not set by keys.
  c.Button12->click();
  c.Time1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(c.Time1, Qt::Key_Up);
  EXPECT_EQ(Engine->Countdowns().Countdown(1).Display, "000:03:59");
}

TEST_F(Access, EveryFocusableControlOfAPageHasANameOfItsOwn) {
  TF_Config& c = OpenDialog();
  for (int page = 0; page < c.PageControl1->count(); ++page) {
    c.PageControl1->setCurrentIndex(page);
    SCOPED_TRACE(c.PageControl1->tabText(page).toStdString());
    std::map<QString, QWidget*> names;
    for (QWidget* w : c.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&c) || w->focusPolicy() == Qt::NoFocus || w == c.PageControl1) continue;
      if (!c.PageControl1->widget(page)->isAncestorOf(w) && w->parentWidget() != &c) continue;
      // Parts of a list or a spin box are read with it.
      if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
          qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        continue;
      const QString name = NameRead(w).trimmed();
      EXPECT_FALSE(name.isEmpty())
          << w->metaObject()->className() << " " << w->objectName().toStdString();
      EXPECT_TRUE(names.emplace(name, w).second)
          << name.toStdString() << ": " << w->objectName().toStdString() << " and "
          << names[name]->objectName().toStdString();
    }
  }
}

}  // namespace
