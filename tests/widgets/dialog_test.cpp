// The configuration dialog as a whole: the General page's enabling rules, focus to Close,
// and the steps every closing runs.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include "clock_fixture.h"

namespace {

class Dialog : public ClockTest {
 protected:
  void SetUp() override { Create(); }
  void TearDown() override {
    if (Config().isVisible()) Config().hide();
  }
  TF_Config& Open() { return OpenConfig(); }
};

TEST_F(Dialog, EnablingRulesFollowTheBoxesAndTheLevel) {
  TF_Config& c = Open();
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  // Rule 1: the five OSD boxes follow Enable OSD, by a click or from the program.
  for (bool viaClick : {true, false}) {
    for (int round = 0; round < 2; ++round) {
      const bool on = !c.CheckBox1->isChecked();
      if (viaClick)
        QTest::mouseClick(c.CheckBox1, Qt::LeftButton, {}, {5, 8});
      else
        c.CheckBox1->setChecked(on);
      ASSERT_EQ(c.CheckBox1->isChecked(), on);
      for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
        EXPECT_EQ(box->isEnabled(), on) << box->objectName().toStdString() << viaClick;
    }
  }
  // Rules 2 and 4: the level list follows the box; the edit and folder button need the box
  // and "External file" too. Rules 3 and 5: the speaker list follows its box.
  struct TRow {
    QCheckBox* Card;
    QComboBox* Level;
    QLineEdit* Edit;
    QPushButton* Folder;
    QCheckBox* Speaker;
    QComboBox* Tone;
  };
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

TEST_F(Dialog, APressMovesTheFocusToCloseFromTheListedPlacesOnly) {
  TF_Config& c = Open();
  struct TCase {
    QWidget* Page;
    QWidget* Start;  // where the focus is before the press
    QWidget* Target;
    QPoint At;  // -1,-1: the target's centre
    bool ToClose;
  };
  const QPoint centre(-1, -1);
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
    c.PageControl1->setCurrentWidget(k.Page);
    k.Start->setFocus();
    ASSERT_TRUE(k.Start->hasFocus());
    const QPoint at = k.At == centre ? k.Target->rect().center() : k.At;
    ASSERT_EQ(k.Target->childAt(at), nullptr) << at.x() << "," << at.y();
    QTest::mousePress(k.Target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(k.Target, Qt::LeftButton, {}, at);
    EXPECT_EQ(c.Button1->hasFocus(), k.ToClose);
    EXPECT_EQ(k.Start->hasFocus(), !k.ToClose);
    EXPECT_TRUE(c.isVisible());
  }
  // Any button does it.
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  c.CheckBox7->setFocus();
  QTest::mousePress(c.Label2, Qt::RightButton, {}, {2, 2});
  QTest::mouseRelease(c.Label2, Qt::RightButton, {}, {2, 2});
  EXPECT_TRUE(c.Button1->hasFocus());
}

TEST_F(Dialog, TabGoesThroughTheGeneralPageThenToClose) {
  TF_Config& c = Config();
  const QList<QWidget*> expected = {
      c.PageControl1, c.CheckBox1, c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5,  c.CheckBox6,
      c.CheckBox7,    c.ComboBox1, c.CheckBox8, c.ComboBox2, c.CheckBox9, c.CheckBox10, c.ComboBox3,
      c.ComboBox4,    c.ComboBox5, c.Edit3,     c.Button25,  c.Edit4,     c.Button26,   c.Button27,
      c.Button28,     c.Button29,  c.Button30,  c.Edit1,     c.TrackBar1};
  QList<QWidget*> chain;
  QWidget* w = c.PageControl1;
  do {
    if (expected.contains(w) || w == c.Button1) chain << w;
    w = w->nextInFocusChain();
  } while (w != c.PageControl1);
  ASSERT_GE(chain.size(), expected.size() + 1);
  EXPECT_EQ(chain.mid(0, expected.size()), expected);
  EXPECT_EQ(chain.value(expected.size()), c.Button1);
}

TEST_F(Dialog, ClosingRunsTheCloseStepsInOrder) {
  TF_Config& c = Open();
  TF_AClock& w = *Form;
  // A save that cannot be written shows its error box; what the box sees tells the order.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  c.CheckBox3->setChecked(true);
  c.CheckBox1->setChecked(false);
  c.TrackBar1->setValue(55);
  w.ClkTimer->setInterval(1000);
  ASSERT_TRUE(w.ShowTime);
  ASSERT_TRUE(w.mEnableOSD->isChecked());
  ASSERT_DOUBLE_EQ(w.windowOpacity(), 1.0);  // the slider alone changes nothing

  struct TSeen {
    bool Flags, Mark;
    double Opacity;
    int Interval;
  } seen{};
  TBoxAnswerer boxes(QMessageBox::Ok);
  boxes.OnBox = [&] {
    seen = {w.ShowTime || w.ShowDate || w.ShowDay || w.ShowSeconds || w.FlashSeconds,
            w.mEnableOSD->isChecked(), w.windowOpacity(), w.ClkTimer->interval()};
  };
  c.Button1->click();
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith("Unable to write to "))
      << boxes.Boxes[0].Text.toStdString();
  EXPECT_FALSE(seen.Flags);
  EXPECT_FALSE(seen.Mark);
  EXPECT_NEAR(seen.Opacity, 200 / 255.0, 0.002);
  EXPECT_EQ(seen.Interval, 1000);  // the prompt tick comes after the save
  EXPECT_EQ(w.ClkTimer->interval(), 1);
  EXPECT_FALSE(c.isVisible());
}

TEST_F(Dialog, EveryWayOfClosingRunsTheStepsOnce) {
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
    TF_Config& c = Open();
    Form->ClkTimer->setInterval(1000);
    TBoxAnswerer boxes(QMessageBox::Ok);
    k.Close(c);
    EXPECT_EQ(Form->ClkTimer->interval(), 1);
    QTest::qWait(20);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(boxes.Boxes.size(), 1);
  }
  // Hiding it otherwise is no closing.
  TF_Config& c = Open();
  TBoxAnswerer boxes(QMessageBox::Ok);
  c.hide();
  QTest::qWait(20);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Dialog, EscapeIsNoCancelButton) {
  TF_Config& c = Open();
  c.Button1->setFocus();
  QTest::keyClick(c.Button1, Qt::Key_Escape);
  QTest::keyClick(&c, Qt::Key_Escape);
  QTest::qWait(20);
  EXPECT_TRUE(c.isVisible());
  EXPECT_FALSE(ConfigExists());
}

TEST_F(Dialog, ClosingAlwaysSavesEverySetting) {
  TF_Config& c = Open();
  ASSERT_FALSE(ConfigExists());
  c.close();
  EXPECT_EQ(ReadConfig(),
            "[OSD]\r\nEnable=1\r\nShowDigitalTime=1\r\nSeconds=0\r\nDayOfDate=1\r\n"
            "DayOfWeek=1\r\nFlashSI=0\r\n"
            "[Additional]\r\nHotKey=0\r\nTranslucency=0\r\n"
            "[Signal]\r\nUseSoundCard=1\r\nUsePCSpeaker=1\r\nSCmode=2\r\nPCmode=5\r\n"
            "ExternalFile=\r\nInterval=9\r\n"
            "[Alarm]\r\nUseSoundCard=1\r\nUsePCSpeaker=1\r\nSCmode=2\r\nPCmode=4\r\n"
            "ExternalFile=\r\n"
            "[Alarms]\r\nCount=0\r\n"
            "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\n");
  // The position keys are the widget's; a close leaves them alone.
  WriteConfig("[Position]\r\nLeft=7\r\nTop=8\r\nVisible=1\r\n");
  Open().close();
  EXPECT_EQ(ReadConfig().rfind("[Position]\r\nLeft=7\r\nTop=8\r\nVisible=1\r\n", 0), 0u)
      << ReadConfig();
}

TEST_F(Dialog, TheFirstShowingOpensTheTimersPageAndLaterOnesKeepThePage) {
  TF_Config& c = Open();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet3);
  QTabBar* tabs = c.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_EQ(c.PageControl1->currentWidget(), c.TabSheet2);
  c.close();
  Open();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet2);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  c.close();
  Open();
  EXPECT_EQ(c.PageControl1->currentWidget(), c.TabSheet1);
}

TEST_F(Dialog, TheSliderReachesTheWidgetOnlyWhenTheDialogCloses) {
  TF_Config& c = Open();
  for (int position : {255, 0, 128}) {
    SCOPED_TRACE(position);
    const double before = Form->windowOpacity();
    c.TrackBar1->setValue(position);
    EXPECT_DOUBLE_EQ(Form->windowOpacity(), before);
    c.close();
    EXPECT_NEAR(Form->windowOpacity(), (255 - position) / 255.0, 0.002);
    EXPECT_NE(ReadConfig().find("Translucency=" + std::to_string(position) + "\r\n"),
              std::string::npos);
    Open();
  }
}

TEST_F(Dialog, OsdSwitchedOffInTheDialogClearsTheFlagsAndTheMenuMarkFollows) {
  TF_Config& c = Open();
  TF_AClock& w = *Form;
  c.PageControl1->setCurrentWidget(c.TabSheet1);
  for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
    box->setChecked(true);
  QTest::mouseClick(c.CheckBox1, Qt::LeftButton, {}, {5, 8});
  ASSERT_FALSE(c.CheckBox1->isChecked());
  c.close();
  EXPECT_FALSE(w.ShowTime || w.ShowDate || w.ShowDay || w.ShowSeconds || w.FlashSeconds);
  EXPECT_FALSE(w.mEnableOSD->isChecked());
  // The greyed-out boxes keep their states and are saved with them.
  EXPECT_NE(ReadConfig().find("[OSD]\r\nEnable=0\r\nShowDigitalTime=1\r\nSeconds=1\r\n"
                              "DayOfDate=1\r\nDayOfWeek=1\r\nFlashSI=1\r\n"),
            std::string::npos);
  // One click on the menu item brings the display back.
  w.mEnableOSD->trigger();
  EXPECT_TRUE(w.mEnableOSD->isChecked());
  EXPECT_TRUE(c.CheckBox1->isChecked());
  EXPECT_TRUE(w.ShowTime && w.ShowDate && w.ShowDay && w.ShowSeconds && w.FlashSeconds);
}

}  // namespace
