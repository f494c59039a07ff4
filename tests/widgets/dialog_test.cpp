// The configuration dialog as a whole: its frame and layout, the General page's enabling
// rules, focus to Close, and the steps every closing runs.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "clock_fixture.h"

namespace {

class Dialog : public ClockTest {
 protected:
  void SetUp() override { Create(); }
  void TearDown() override {
    if (Config().isVisible()) Config().hide();
  }
  // Shows the dialog as the menu does and makes it the active window.
  TF_Config& Open() {
    Form->mConfigure->trigger();
    TF_Config& c = Config();
    c.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
    return c;
  }
};

struct TPlace {
  const char* Name;
  const char* Parent;
  int X, Y, W, H;  // W and H -1: a label that sizes itself to its text
  const char* Text;
};

const TPlace kPlaces[] = {
    {"PageControl1", "F_Config", 0, 0, 377, 253, nullptr},
    {"Label3", "F_Config", 8, 256, -1, -1, "Quorvane"},
    {"Label4", "F_Config", 31, 276, -1, -1, "Dawnrook"},
    {"Label10", "F_Config", 140, 280, -1, -1, "Version 1 Release 1E"},
    {"Button1", "F_Config", 288, 260, 75, 25, "Close"},
    // General
    {"GroupBox1", "TabSheet1", 0, 0, 133, 125, " OSD "},
    {"CheckBox1", "GroupBox1", 8, 16, 81, 17, "Enable OSD"},
    {"CheckBox2", "GroupBox1", 24, 36, 73, 17, "Digital time"},
    {"CheckBox3", "GroupBox1", 24, 52, 101, 17, "Second indicator"},
    {"CheckBox4", "GroupBox1", 24, 68, 77, 17, "Day of date"},
    {"CheckBox5", "GroupBox1", 24, 84, 85, 17, "Day of week"},
    {"CheckBox6", "GroupBox1", 24, 100, 73, 17, "Flashing SI"},
    {"GroupBox2", "TabSheet1", 136, 0, 229, 221, " Alarms and Signals "},
    {"Label1", "GroupBox2", 12, 16, -1, -1, "Alarms:"},
    {"CheckBox7", "GroupBox2", 12, 32, 101, 17, "Use sound card :"},
    {"ComboBox1", "GroupBox2", 124, 28, 93, 21, nullptr},
    {"Button27", "GroupBox2", 15, 52, 21, 21, ""},
    {"Button29", "GroupBox2", 37, 52, 21, 21, ""},
    {"Edit3", "GroupBox2", 60, 52, 133, 21, nullptr},  // loaded from the file
    {"Button25", "GroupBox2", 194, 52, 21, 21, ""},
    {"CheckBox8", "GroupBox2", 12, 80, 105, 17, "Use PC-Speaker :"},
    {"ComboBox2", "GroupBox2", 124, 76, 93, 21, nullptr},
    {"Bevel1", "GroupBox2", 12, 104, 205, 9, nullptr},
    {"Label2", "GroupBox2", 12, 116, -1, -1, "Timed signal, every:"},
    {"ComboBox5", "GroupBox2", 124, 112, 93, 21, nullptr},
    {"CheckBox9", "GroupBox2", 12, 144, 101, 17, "Use sound card :"},
    {"ComboBox4", "GroupBox2", 124, 140, 93, 21, nullptr},
    {"Button28", "GroupBox2", 15, 164, 21, 21, ""},
    {"Button30", "GroupBox2", 37, 164, 21, 21, ""},
    {"Edit4", "GroupBox2", 60, 164, 133, 21, nullptr},
    {"Button26", "GroupBox2", 194, 164, 21, 21, ""},
    {"CheckBox10", "GroupBox2", 12, 192, 105, 17, "Use PC-Speaker :"},
    {"ComboBox3", "GroupBox2", 124, 188, 93, 21, nullptr},
    {"GroupBox3", "TabSheet1", 0, 128, 133, 93, " Additional "},
    {"Label5", "GroupBox3", 8, 16, -1, -1, "Alarm-off hot key:"},
    {"Edit1", "GroupBox3", 8, 32, 117, 21, "None"},
    {"Label9", "GroupBox3", 8, 56, -1, -1, "Translucency:"},
    {"TrackBar1", "GroupBox3", 8, 68, 117, 17, nullptr},
    // Alarms
    {"ListView1", "TabSheet2", 0, 4, 369, 169, nullptr},
    {"Edit2", "TabSheet2", 0, 180, 153, 21, ""},
    {"ComboBox6", "TabSheet2", 159, 180, 41, 21, nullptr},
    {"Label6", "TabSheet2", 200, 182, -1, -1, ":"},
    {"ComboBox7", "TabSheet2", 205, 180, 41, 21, nullptr},
    {"CheckBox11", "TabSheet2", 0, 204, 37, 17, "SU"},
    {"CheckBox12", "TabSheet2", 36, 204, 37, 17, "MO"},
    {"CheckBox13", "TabSheet2", 72, 204, 37, 17, "TU"},
    {"CheckBox14", "TabSheet2", 108, 204, 37, 17, "WE"},
    {"CheckBox15", "TabSheet2", 144, 204, 37, 17, "TH"},
    {"CheckBox16", "TabSheet2", 180, 204, 37, 17, "FR"},
    {"CheckBox17", "TabSheet2", 216, 204, 37, 17, "SA"},
    {"Button2", "TabSheet2", 252, 180, 58, 20, "Apply"},
    {"Button3", "TabSheet2", 312, 180, 53, 20, "ADD"},
    {"Button4", "TabSheet2", 312, 201, 53, 17, "Delete"},
    {"Button5", "TabSheet2", 265, 201, 45, 17, "Clear"},
    // Timers
    {"GroupBox4", "TabSheet3", 8, 0, 169, 97, " Timer 1 "},
    {"Label7", "GroupBox4", 20, 16, -1, -1, "Available time:"},
    {"Time1", "GroupBox4", 12, 32, 93, 22, "000:00:00"},
    {"Button6", "GroupBox4", 12, 56, 33, 17, ""},
    {"Button7", "GroupBox4", 12, 73, 33, 17, ""},
    {"Button8", "GroupBox4", 51, 56, 25, 17, ""},
    {"Button9", "GroupBox4", 51, 73, 25, 17, ""},
    {"Button10", "GroupBox4", 79, 56, 25, 17, ""},
    {"Button11", "GroupBox4", 79, 73, 25, 17, ""},
    {"Button12", "GroupBox4", 112, 12, 45, 48, ""},
    {"Button13", "GroupBox4", 112, 60, 45, 29, ""},
    {"GroupBox5", "TabSheet3", 192, 0, 169, 97, "Timer 2 "},
    {"Label8", "GroupBox5", 20, 16, -1, -1, "Available time:"},
    {"Time2", "GroupBox5", 12, 32, 93, 22, "000:00:00"},
    {"Button14", "GroupBox5", 12, 56, 33, 17, ""},
    {"Button15", "GroupBox5", 12, 73, 33, 17, ""},
    {"Button16", "GroupBox5", 51, 56, 25, 17, ""},
    {"Button17", "GroupBox5", 51, 73, 25, 17, ""},
    {"Button18", "GroupBox5", 79, 56, 25, 17, ""},
    {"Button19", "GroupBox5", 79, 73, 25, 17, ""},
    {"Button20", "GroupBox5", 112, 12, 45, 48, ""},
    {"Button21", "GroupBox5", 112, 60, 45, 29, ""},
    {"GroupBox6", "TabSheet3", 8, 112, 353, 49, " Stopwatch "},
    {"Time0", "GroupBox6", 12, 15, 93, 22, "0000:00.0"},
    {"Button23", "GroupBox6", 108, 12, 50, 29, ""},
    {"Button24", "GroupBox6", 159, 12, 40, 29, ""},
    {"Button22", "GroupBox6", 200, 12, 45, 29, ""},
    {"TimeA", "GroupBox6", 248, 15, 93, 22, "0000:00.0"},
};

QString TextOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return QString();
}

TEST_F(Dialog, TheFrameHasItsCaptionSizeAndPlace) {
  TF_Config& c = Config();
  EXPECT_EQ(c.windowTitle(), "Dawnrook configuration");
  EXPECT_EQ(c.size(), QSize(377, 293));
  EXPECT_EQ(c.minimumSize(), QSize(377, 293));
  EXPECT_EQ(c.maximumSize(), QSize(377, 293));
  EXPECT_EQ(c.pos(), QPoint(384, 186));
  EXPECT_TRUE(c.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(c.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(c.font().family(), "MS Sans Serif");
  EXPECT_EQ(c.font().pixelSize(), 11);
  // Close is neither the default nor the Enter button of the dialog.
  EXPECT_FALSE(c.Button1->isDefault());
  EXPECT_FALSE(c.Button1->autoDefault());
}

TEST_F(Dialog, ThePagesComeInOrder) {
  const QTabWidget* pages = Config().PageControl1;
  ASSERT_EQ(pages->count(), 3);
  const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
  const char* captions[] = {"General", "Alarms", "Timers"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(pages->widget(k)->objectName(), names[k]);
    EXPECT_EQ(pages->tabText(k), captions[k]);
  }
}

TEST_F(Dialog, EveryControlSitsInItsPlaceWithItsCaption) {
  TF_Config& c = Config();
  for (const TPlace& p : kPlaces) {
    SCOPED_TRACE(p.Name);
    auto* w = c.findChild<QWidget*>(QLatin1String(p.Name));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), p.Parent);
    EXPECT_EQ(w->pos(), QPoint(p.X, p.Y));
    if (p.W >= 0) {
      EXPECT_EQ(w->size(), QSize(p.W, p.H));
    } else {
      // A label as wide as its text.
      auto* label = qobject_cast<QLabel*>(w);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->size(), label->sizeHint());
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    if (p.Text) {
      EXPECT_EQ(TextOf(w).toStdString(), p.Text);
    }
  }
}

TEST_F(Dialog, SymbolButtonsShowAnIconInsteadOfText) {
  TF_Config& c = Config();
  for (const TPlace& p : kPlaces) {
    if (!p.Text || *p.Text || !QByteArray(p.Name).startsWith("Button")) continue;
    auto* b = c.findChild<QPushButton*>(QLatin1String(p.Name));
    ASSERT_NE(b, nullptr) << p.Name;
    EXPECT_FALSE(b->icon().isNull()) << p.Name;
    EXPECT_LE(b->iconSize().width(), p.W) << p.Name;
    EXPECT_LE(b->iconSize().height(), p.H) << p.Name;
  }
}

TEST_F(Dialog, FontsAndListsAreTheLayouts) {
  TF_Config& c = Config();
  struct TFont {
    QLabel* Label;
    const char* Family;
    int Px;
    bool Bold, Italic;
  };
  const TFont fonts[] = {
      {c.Label3, "Verdana", 21, true, true},         {c.Label4, "Arial", 13, true, true},
      {c.Label10, "Tahoma", 9, false, true},         {c.Label6, "MS Sans Serif", 11, true, false},
      {c.Time1, "Verdana", 16, true, false},         {c.TimeA, "Verdana", 16, true, false},
      {c.Label1, "MS Sans Serif", 11, false, false},
  };
  for (const TFont& f : fonts) {
    SCOPED_TRACE(f.Label->objectName().toStdString());
    EXPECT_EQ(f.Label->font().family(), f.Family);
    EXPECT_EQ(f.Label->font().pixelSize(), f.Px);
    EXPECT_EQ(f.Label->font().bold(), f.Bold);
    EXPECT_EQ(f.Label->font().italic(), f.Italic);
  }
  const auto items = [](const QComboBox* box) {
    QStringList list;
    for (int k = 0; k < box->count(); ++k) list << box->itemText(k);
    return list.join('|').toStdString();
  };
  const std::string levels = "Very softly|Softly|Medium|Loudly|External file";
  EXPECT_EQ(items(c.ComboBox1), levels);
  EXPECT_EQ(items(c.ComboBox4), levels);
  EXPECT_EQ(items(c.ComboBox2),
            "Tone 1|Tone 2|Tone 3|Tone 4|Tones 1|Tones 2|Tones 3|Tones 4|Tones 5|Tones 6|Tones "
            "7|Tones 8");
  EXPECT_EQ(items(c.ComboBox3), "Tone 1|Tone 2|Tone 3|Tone 4|Tone 5|Tone 6");
  EXPECT_EQ(items(c.ComboBox5),
            "None|minute|2 minutes|3 minutes|5 minutes|10 minutes|15 minutes|20 minutes|30 "
            "minutes|hour");
  for (QComboBox* box :
       {c.ComboBox1, c.ComboBox2, c.ComboBox3, c.ComboBox4, c.ComboBox5, c.ComboBox6, c.ComboBox7})
    EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
  EXPECT_EQ(c.ComboBox6->count(), 24);
  EXPECT_EQ(c.ComboBox6->itemText(23), "23");
  EXPECT_EQ(c.ComboBox7->count(), 60);
  EXPECT_EQ(c.ComboBox7->itemText(59), "59");
  EXPECT_EQ(c.TrackBar1->minimum(), 0);
  EXPECT_EQ(c.TrackBar1->maximum(), 255);
  EXPECT_EQ(c.TrackBar1->tickInterval(), 33);
  EXPECT_EQ(c.TrackBar1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(c.TrackBar1->orientation(), Qt::Horizontal);
}

TEST_F(Dialog, TheAlarmListHasThreeFixedColumnsAndTheHiddenMask) {
  QTreeWidget* list = Config().ListView1;
  ASSERT_EQ(list->columnCount(), 4);
  const char* names[] = {"Name", "Time", "Days of week"};
  const int widths[] = {120, 50, 170};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(list->headerItem()->text(k), names[k]);
    EXPECT_EQ(list->columnWidth(k), widths[k]);
    EXPECT_EQ(list->header()->sectionResizeMode(k), QHeaderView::Fixed);
    EXPECT_FALSE(list->isColumnHidden(k));
  }
  EXPECT_TRUE(list->isColumnHidden(3));
  EXPECT_FALSE(list->header()->sectionsClickable());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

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
      {"Escape", [](TF_Config& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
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
            "[Alarms]\r\nCount=0\r\n");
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

TEST_F(Dialog, CaptionsFitTheirPlacesInTheProgramsDialogFont) {
  TF_Config& c = Open();
  // The program puts Liberation Sans in for "MS Sans Serif".
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  if (QFontInfo(font).family() != "Liberation Sans") GTEST_SKIP() << "Liberation Sans missing";
  const QFontMetrics metrics(font);
  for (QCheckBox* box : c.findChildren<QCheckBox*>()) {
    SCOPED_TRACE(box->objectName().toStdString());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    EXPECT_LE(text.left(), 17);  // a 13-pixel box close to its caption
    EXPECT_LE(text.left() + metrics.horizontalAdvance(box->text()), box->width());
  }
  for (QGroupBox* group : c.findChildren<QGroupBox*>()) {
    SCOPED_TRACE(group->objectName().toStdString());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QStyle* style = group->style();
    const QRect frame =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title lies on the frame's top line, above the first control (at 12 or more).
    EXPECT_EQ(label.left(), 8);
    EXPECT_LT(label.top(), frame.top());
    EXPECT_GT(label.bottom(), frame.top());
    EXPECT_LE(frame.top(), 8);
  }
}

TEST_F(Dialog, DropDownListsOpenAsShortListsOfSmallItems) {
  TF_Config& c = Open();
  c.PageControl1->setCurrentWidget(c.TabSheet2);
  QComboBox* minutes = c.ComboBox7;
  EXPECT_EQ(minutes->maxVisibleItems(), 8);
  minutes->showPopup();
  QAbstractItemView* view = minutes->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 13);
  EXPECT_LE(view->window()->height(), 8 * 13 + 8);
  minutes->hidePopup();
}

}  // namespace
