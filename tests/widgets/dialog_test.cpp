// The configuration dialog as a whole: the General page's enabling rules, focus to Close,
// the steps every closing runs, and what a close brings to the widget.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <functional>

#include "view_fixture.h"

namespace {

// SetUp starts the widget with its defaults before a test. A test then works on one of two sides:
// it clicks or sets controls of the dialog, or it changes the store, and it reads the effect on
// the other side. Closing the dialog is the step that carries the display settings to the widget
// and writes config.cfg, so the tests compare the widget, the menu mark and the file before and
// after it. Opening the dialog again gives the same object, which is why a reference taken earlier
// stays good.
class DialogTest : public ViewTest {
 protected:
  void SetUp() override { Start(); }
  QAction* EnableOsd() { return MenuItem(QStringLiteral("Enable OSD")); }
  // The face's labels as a tick shows them.
  bool AnyLabelShown() {
    // The tick is a real one and moves the engine on, so a caller that watches a flashing part
    // must count it.
    Tick();
    for (const char* name : {"TimeLabel", "DateLabel", "DayLabel", "Image1"})
      if (Part(name)->isVisible()) return true;
    return false;
  }
};

// The store part checks that the enabling hangs on the value and not on the click: a rule wired to
// clicks alone would pass the first pass of the outer loop and fail the second.
TEST_F(DialogTest, EnablingRulesFollowTheBoxesAndTheLevel) {
  TF_Config& c = OpenDialog();
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  // The five OSD boxes follow Enable OSD, by a click or from the store.
  for (bool viaClick : {true, false}) {
    // Two rounds take Enable OSD from ticked to unticked and back, so the second way starts from
    // the same state as the first.
    for (int round = 0; round < 2; ++round) {
      const bool on = !c.CheckBox1->isChecked();
      // The click is aimed at the left end of the box. QCheckBox takes a click on its indicator
      // and text, and the centre of a wide box can lie beyond both.
      if (viaClick)
        QTest::mouseClick(c.CheckBox1, Qt::LeftButton, {}, {5, 8});
      else
        Store->Set(&TSettings::OsdEnable, on);
      // No event loop runs between the store change and this check, so the box has to follow the
      // store within the Set call.
      ASSERT_EQ(c.CheckBox1->isChecked(), on);
      for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
        EXPECT_EQ(box->isEnabled(), on) << box->objectName().toStdString() << viaClick;
    }
  }
  // The level list follows its box; the edit and folder button need the box and "External
  // file" too. The speaker list follows its box.
  struct TRow {
    QCheckBox* Card;
    QComboBox* Level;
    QLineEdit* Edit;
    QPushButton* Folder;
    QCheckBox* Speaker;
    QComboBox* Tone;
  };
  // The first row holds the alarm's controls, the second the signal's. The numbers of the lists do
  // not run in step: ComboBox2 is the alarm's speaker list, ComboBox3 the signal's, and ComboBox4
  // the signal's level.
  const TRow rows[] = {{c.CheckBox7, c.ComboBox1, c.Edit3, c.Button25, c.CheckBox8, c.ComboBox2},
                       {c.CheckBox9, c.ComboBox4, c.Edit4, c.Button26, c.CheckBox10, c.ComboBox3}};
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Card->objectName().toStdString());
    ASSERT_TRUE(r.Card->isChecked());
    struct TStep {
      const char* Action;
      int Pick;  // an item the user picks, or -1 to click the box
      bool Card, Edit;
    };
    // The steps depend on their order. After "External file" (item 4) an untick and a tick must
    // bring the edit back, because the level is still 4; after "Loudly" (item 3) the same two
    // clicks must leave it disabled. The last two picks change the level with the box ticked, so
    // the edit follows the list without a click on the box.
    const TStep steps[] = {
        {"pick External file", 4, true, true},
        {"untick", -1, false, false},
        {"tick", -1, true, true},
        {"pick Loudly", 3, true, false},
        {"untick", -1, false, false},
        {"tick", -1, true, false},
        {"pick Very softly", 0, true, false},
        {"pick External file", 4, true, true},
    };
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Action);
      if (step.Pick >= 0)
        PickItem(r.Level, step.Pick);
      else
        QTest::mouseClick(r.Card, Qt::LeftButton, {}, {5, 8});
      ASSERT_EQ(r.Card->isChecked(), step.Card);
      EXPECT_EQ(r.Level->isEnabled(), step.Card);
      EXPECT_EQ(r.Edit->isEnabled(), step.Edit);
      EXPECT_EQ(r.Folder->isEnabled(), step.Edit);
    }
    // The speaker box starts ticked, so the first click turns it off. Four clicks show both
    // changes twice and leave it as it was.
    for (bool on : {false, true, false, true}) {
      QTest::mouseClick(r.Speaker, Qt::LeftButton, {}, {5, 8});
      ASSERT_EQ(r.Speaker->isChecked(), on);
      EXPECT_EQ(r.Tone->isEnabled(), on);
    }
  }
  // The play and stop buttons are never disabled.
  for (QPushButton* b : {c.Button27, c.Button28, c.Button29, c.Button30})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(DialogTest, EnablingFollowsAStoreChangeOfTheBoxOrTheLevel) {
  // The dialog is built here but not shown, so the rules have to work without a click and without
  // a visible window.
  TF_Config& c = Dialog();
  Store->Set(&TSettings::AlarmSCmode, 4);
  EXPECT_TRUE(c.Edit3->isEnabled());
  EXPECT_TRUE(c.Button25->isEnabled());
  // The level stays at 4, yet the edit must go grey with the box: it needs both conditions, and
  // losing one is enough.
  Store->Set(&TSettings::AlarmUseSoundCard, false);
  EXPECT_FALSE(c.ComboBox1->isEnabled());
  EXPECT_FALSE(c.Edit3->isEnabled());
  Store->Set(&TSettings::SignalUsePCSpeaker, false);
  EXPECT_FALSE(c.ComboBox3->isEnabled());
}

TEST_F(DialogTest, APressMovesTheFocusToCloseFromTheListedPlacesOnly) {
  TF_Config& c = OpenDialog();
  // Start must lie on Page, since a control on a hidden page cannot take the focus.
  struct TCase {
    QWidget* Page;
    QWidget* Start;  // where the focus is before the press
    QWidget* Target;
    QPoint At;  // -1,-1: the target's centre
    bool ToClose;
  };
  const QPoint centre(-1, -1);
  // The rows with false matter as much as the others: they keep a general "any press moves the
  // focus" rule from passing.
  const TCase cases[] = {
      {c.TabSheet1, c.CheckBox7, &c, {250, 265}, true},  // the free client area
      {c.TabSheet1, c.CheckBox7, c.Label3, centre, true},
      {c.TabSheet1, c.CheckBox7, c.Label4, centre, true},
      {c.TabSheet1, c.CheckBox7, c.Label10, centre, true},
      {c.TabSheet1, c.CheckBox7, c.TabSheet1, {134, 50}, true},
      {c.TabSheet1, c.CheckBox7, c.GroupBox1, {128, 60}, true},
      {c.TabSheet1, c.CheckBox7, c.Label1, centre, true},
      {c.TabSheet1, c.CheckBox7, c.Label2, centre, true},
      {c.TabSheet1, c.CheckBox7, c.GroupBox3, {128, 60}, true},
      {c.TabSheet1, c.Edit1, c.Label5, centre, true},
      {c.TabSheet1, c.Edit1, c.Label9, centre, true},
      {c.TabSheet1, c.CheckBox7, c.GroupBox2, {222, 100}, false},
      {c.TabSheet1, c.CheckBox7, c.Bevel1, centre, false},
      {c.TabSheet1, c.CheckBox7, c.Edit3, centre, false},           // disabled: no "External file"
      {c.TabSheet1, c.CheckBox7, c.PageControl1, {360, 8}, false},  // beside the tabs
      {c.TabSheet2, c.Edit2, c.TabSheet2, {5, 1}, false},
      {c.TabSheet2, c.Edit2, c.Label6, centre, false},
      {c.TabSheet3, c.Button12, c.TabSheet3, {184, 50}, false},
      {c.TabSheet3, c.Button12, c.GroupBox4, {160, 92}, false},
      {c.TabSheet3, c.Button12, c.Label7, centre, false},
      {c.TabSheet3, c.Button12, c.Time1, centre, false},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Target->objectName().toStdString());
    // The page comes before the focus. The other way round setFocus would act on a hidden control
    // and the assertion below would fail.
    c.PageControl1->setCurrentWidget(k.Page);
    k.Start->setFocus();
    ASSERT_TRUE(k.Start->hasFocus());
    const QPoint at = k.At == centre ? k.Target->rect().center() : k.At;
    // QTest sends the press straight to the named widget, even where a child covers the point.
    // With a child there a real press would go to the child, so the row would test something a
    // user cannot do.
    ASSERT_EQ(k.Target->childAt(at), nullptr) << at.x() << "," << at.y();
    QTest::mousePress(k.Target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(k.Target, Qt::LeftButton, {}, at);
    // Both sides are checked, so a focus that went to some third control fails in either kind of
    // row.
    EXPECT_EQ(c.Button1->hasFocus(), k.ToClose);
    EXPECT_EQ(k.Start->hasFocus(), !k.ToClose);
    EXPECT_TRUE(c.isVisible());
  }
  // Any button does it.
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  // The focus is put on a control other than Close first, or the check below would hold without
  // any move.
  c.CheckBox7->setFocus();
  QTest::mousePress(c.Label2, Qt::RightButton, {}, {2, 2});
  QTest::mouseRelease(c.Label2, Qt::RightButton, {}, {2, 2});
  EXPECT_TRUE(c.Button1->hasFocus());
}

TEST_F(DialogTest, ClosingAppliesTheDisplayBeforeTheSave) {
  TF_Config& c = OpenDialog();
  // A save that cannot be written shows its error box; what the box sees tells the order.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  // Both changes must wait for the close: the menu mark and the opacity are still the old ones in
  // the two assertions that follow.
  c.CheckBox1->setChecked(false);
  c.TrackBar1->setValue(55);
  ASSERT_TRUE(EnableOsd()->isChecked());
  ASSERT_DOUBLE_EQ(Widget->windowOpacity(), 1.0);  // the slider alone changes nothing

  // The starting values are ones the checks at the end refuse (true against false, 0 against about
  // 0.78), so the test fails if the hook is not run.
  bool mark = true;
  double opacity = 0;
  TBoxAnswerer boxes(QMessageBox::Ok);
  // The hook runs while the error box is up, inside click() and in the middle of the closing,
  // which is the one moment that shows whether the display was applied before the save.
  boxes.OnBox = [&] {
    mark = EnableOsd()->isChecked();
    opacity = Widget->windowOpacity();
  };
  c.Button1->click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  // The path, and the reason below it.
  const QString head = QString::fromStdString("Unable to write to " + ConfigPath() + "\n\n");
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(head)) << boxes.Boxes[0].Text.toStdString();
  EXPECT_GT(boxes.Boxes[0].Text.size(), head.size());
  EXPECT_EQ(boxes.Boxes[0].Caption, "Dawnrook");
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
  EXPECT_FALSE(mark);
  // A slider at 55 gives (255 - 55) / 255, about 0.784. The tolerance is about half of one step of
  // 1/255, as the opacity may be rounded to such a step.
  EXPECT_NEAR(opacity, 200 / 255.0, 0.002);
  EXPECT_FALSE(c.isVisible());
  EXPECT_FALSE(AnyLabelShown());
}

TEST_F(DialogTest, EveryWayOfClosingSavesOnce) {
  // A directory under the file's name makes a save fail, and a failed save shows one box. Counting
  // boxes therefore counts saves.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  struct TCase {
    const char* Name;
    std::function<void(TF_Config&)> Close;
  };
  const TCase cases[] = {
      {"Close clicked", [](TF_Config& c) { QTest::mouseClick(c.Button1, Qt::LeftButton); }},
      {"Close by the keyboard",
       [](TF_Config& c) {
         c.Button1->setFocus();
         QTest::keyClick(c.Button1, Qt::Key_Space);
       }},
      {"close()", [](TF_Config& c) { c.close(); }},
      {"the window's close request", [](TF_Config& c) { c.windowHandle()->close(); }},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TF_Config& c = OpenDialog();
    TBoxAnswerer boxes(QMessageBox::Ok);
    k.Close(c);
    // The wait lets queued events run, so a second save that is posted for later would still be
    // counted.
    QTest::qWait(20);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(boxes.Boxes.size(), 1u);
  }
  // Hiding it otherwise is no closing.
  TF_Config& c = OpenDialog();
  TBoxAnswerer boxes(QMessageBox::Ok);
  // hide() skips the closing steps, so nothing is saved and no box appears although the directory
  // still blocks the file.
  c.hide();
  QTest::qWait(20);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(DialogTest, EscapeIsNoCancelButton) {
  TF_Config& c = OpenDialog();
  c.Button1->setFocus();
  // The key goes to the focused button and then to the dialog itself, so neither of them may turn
  // it into a close.
  QTest::keyClick(c.Button1, Qt::Key_Escape);
  QTest::keyClick(&c, Qt::Key_Escape);
  QTest::qWait(20);
  EXPECT_TRUE(c.isVisible());
  // A close would have written the file, so its absence shows that the closing steps did not run
  // either.
  EXPECT_FALSE(ConfigExists());
}

TEST_F(DialogTest, ClosingSavesEverySettingButThePositionKeys) {
  TF_Config& c = OpenDialog();
  ASSERT_FALSE(ConfigExists());
  c.close();
  // The whole text is compared, which pins the order of sections and keys, the CRLF line ends, the
  // empty ExternalFile values and the absence of a [Position] section.
  EXPECT_EQ(ReadConfig(),
            "[OSD]\r\nEnable=1\r\nShowDigitalTime=1\r\nSeconds=0\r\nDayOfDate=1\r\n"
            "DayOfWeek=1\r\nFlashSI=0\r\n"
            "[Additional]\r\nHotKey=0\r\nTranslucency=0\r\n"
            "[Signal]\r\nUseSoundCard=1\r\nUsePCSpeaker=1\r\nSCmode=2\r\nPCmode=5\r\n"
            "ExternalFile=\r\nInterval=9\r\n"
            "[Alarm]\r\nUseSoundCard=1\r\nUsePCSpeaker=1\r\nSCmode=2\r\nPCmode=4\r\n"
            "ExternalFile=\r\n"
            "[Alarms]\r\nCount=0\r\n"
            "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\n"
            "WakeFromSleep=0\r\n");
  // The Position keys are the widget's; a close leaves them alone, even when the widget
  // stands elsewhere.
  WriteConfig("[Position]\r\nLeft=7\r\nTop=8\r\nVisible=1\r\n");
  // The widget stands at 300,300 while the file says 7,8. If the close wrote the widget's place,
  // Left and Top would change.
  Widget->move(300, 300);
  OpenDialog().close();
  // rfind with position 0 can match at the start alone, so this asks whether the file begins with
  // the untouched section.
  EXPECT_EQ(ReadConfig().rfind("[Position]\r\nLeft=7\r\nTop=8\r\nVisible=1\r\n", 0), 0u)
      << ReadConfig();
}

TEST_F(DialogTest, TheFirstShowingOpensTheTimersPageAndLaterOnesKeepThePage) {
  TF_Config& c = OpenDialog();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet3);
  // The tab bar belongs to the dialog, which outlives its closing, so the pointer is still good
  // after the later openings.
  QTabBar* tabs = c.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_EQ(c.PageControl1->currentWidget(), c.TabSheet2);
  c.close();
  OpenDialog();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet2);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  c.close();
  OpenDialog();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet1);
}

TEST_F(DialogTest, TheSliderReachesTheWidgetWhenTheDialogCloses) {
  TF_Config& c = OpenDialog();
  for (int position : {255, 0, 128}) {
    SCOPED_TRACE(position);
    // The opacity before differs from pass to pass, as the pass before has closed the dialog with
    // its own position.
    const double before = Widget->windowOpacity();
    c.TrackBar1->setFocus();
    // The slider starts one above the wanted place so that Left lands on it: 1 to 0, 129 to 128.
    // Nothing lies above 255, so that pass starts at 254, steps to 253 and is set to 255
    // afterwards.
    c.TrackBar1->setValue(position == 255 ? 254 : position + 1);
    QTest::keyClick(c.TrackBar1, Qt::Key_Left);  // one step by the user
    ASSERT_EQ(c.TrackBar1->value(), position == 255 ? 253 : position);
    c.TrackBar1->setValue(position);
    EXPECT_EQ(Store->Settings().Translucency, position);
    // The store already holds the new position while the widget still has the old opacity; the
    // close brings the two together.
    EXPECT_DOUBLE_EQ(Widget->windowOpacity(), before);
    c.close();
    // Position 255 gives 0, position 0 gives 1, and 128 gives 127 / 255, about 0.498.
    EXPECT_NEAR(Widget->windowOpacity(), (255 - position) / 255.0, 0.002);
    EXPECT_NE(ReadConfig().find("Translucency=" + std::to_string(position) + "\r\n"),
              std::string::npos);
    OpenDialog();
  }
}

TEST_F(DialogTest, OsdSwitchedOffInTheDialogHidesTheLabelsAtCloseAndTheMenuMarkFollows) {
  TF_Config& c = OpenDialog();
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  // The five boxes are ticked while Enable OSD is still on, since they go grey with it and the
  // test needs them set when it is switched off.
  for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
    box->setChecked(true);
  ASSERT_TRUE(AnyLabelShown());
  QTest::mouseClick(c.CheckBox1, Qt::LeftButton, {}, {5, 8});
  ASSERT_FALSE(c.CheckBox1->isChecked());
  c.close();
  EXPECT_FALSE(AnyLabelShown());
  EXPECT_FALSE(EnableOsd()->isChecked());
  // The greyed-out boxes keep their states and are saved with them.
  EXPECT_NE(ReadConfig().find("[OSD]\r\nEnable=0\r\nShowDigitalTime=1\r\nSeconds=1\r\n"
                              "DayOfDate=1\r\nDayOfWeek=1\r\nFlashSI=1\r\n"),
            std::string::npos);
  // One click on the menu item brings the display back, the dialog's box with it.
  EnableOsd()->trigger();
  EXPECT_TRUE(EnableOsd()->isChecked());
  EXPECT_TRUE(c.CheckBox1->isChecked());
  // Image1 is left out: with FlashSI ticked above it is hidden on every other tick, so one look at
  // it would prove nothing.
  for (const char* name : {"TimeLabel", "DateLabel", "DayLabel"}) {
    Tick();
    EXPECT_TRUE(Part(name)->isVisible()) << name;
  }
}

}  // namespace
