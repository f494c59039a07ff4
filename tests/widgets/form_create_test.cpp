// Start-up of the widget: what the loaded settings do to its place, its visibility, its look,
// its menu and tray icon, and to the dialog built later.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTreeWidget>

#include "gen_func.h"
#include "view_fixture.h"

namespace {

using FormCreate = ViewTest;

// A test writes config.cfg first and then calls Start(), because the settings are read at
// start-up; later changes to the file would come too late for the widget. Dialog() builds the
// dialog without showing it, so its controls can be read after any start.
TEST_F(FormCreate, WithoutAFileEverythingTakesItsDefault) {
  TF_AClock& w = Start();
  EXPECT_EQ(w.pos(), QPoint(100, 20));
  EXPECT_TRUE(w.isVisible());
  EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
  EXPECT_EQ(MenuItem(QStringLiteral("Hide clock"))->text(), "Hide clock");
  EXPECT_TRUE(MenuItem(QStringLiteral("Enable OSD"))->isChecked());
  // The labels are read after a tick, as the tick decides what the face shows.
  Tick();
  for (const char* name : {"TimeLabel", "DateLabel", "DayLabel"})
    EXPECT_TRUE(Part(name)->isVisible()) << name;
  for (const char* name : {"Image1", "Label1"}) EXPECT_FALSE(Part(name)->isVisible()) << name;
  // The default interval is item 9 of the list, which reads "hour".
  EXPECT_EQ(Dialog().ComboBox5->currentText(), "hour");
  EXPECT_EQ(Dialog().ListView1->topLevelItemCount(), 0);
  EXPECT_EQ(Dialog().Edit1->text(), "None");
  EXPECT_FALSE(Dialog().isVisible());
  // Starting writes nothing.
  EXPECT_FALSE(ConfigExists());
}

TEST_F(FormCreate, TheWidgetIsFramelessOffTheTaskBarWithItsMenuAndTrayIcon) {
  TF_AClock& w = Start();
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  // The type is compared whole because Qt::Tool shares bits with Qt::Dialog and Qt::Popup; a plain
  // bit test would accept those too.
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(w.size(), QSize(148, 82));
  // White is see-through: the corners of the face are outside the window's shape.
  const QRegion shape = w.mask();
  EXPECT_FALSE(shape.contains(QPoint(0, 0)));
  EXPECT_FALSE(shape.contains(QPoint(0, 76)));
  // This point is well inside the 148 by 82 window and still outside its shape, so a mask that cut
  // just the corners would fail.
  EXPECT_FALSE(shape.contains(QPoint(120, 40)));
  EXPECT_TRUE(shape.contains(QPoint(39, 38)));
  EXPECT_TRUE(shape.contains(QPoint(75, 8)));  // the menu tab
  EXPECT_EQ(w.TrayToolTip(), "Quorvane  Dawnrook");
  EXPECT_EQ(w.TrayIconIndex(), 4);
  ASSERT_EQ(w.Menu()->actions().size(), 6);
  // An empty caption stands for a separator, and the loop expects no icon there.
  const char* captions[] = {"Configure", "Enable OSD", "", "Hide clock", "", "Exit"};
  for (int k = 0; k < 6; ++k) {
    QAction* a = w.Menu()->actions()[k];
    EXPECT_EQ(a->text(), captions[k]) << k;
    EXPECT_EQ(a->isSeparator(), captions[k][0] == '\0') << k;
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->icon().isNull()) << k;
    }
  }
}

TEST_F(FormCreate, AHiddenStartKeepsTheTrayAndOffersRestoreUnlessThereIsNoTray) {
  struct TCase {
    bool Tray;
    bool Shown;
    const char* Item;
  };
  // With no tray icon a hidden widget could not be brought back from it, so the second case shows
  // the widget in spite of Visible=0.
  for (const TCase& c : {TCase{true, false, "Restore clock"}, TCase{false, true, "Hide clock"}}) {
    SCOPED_TRACE(c.Tray);
    WriteConfig("[Position]\r\nVisible=0\r\n");
    // The tray's presence is set before Start(), since the choice between hidden and shown is made
    // there.
    TrayAvailable = c.Tray;
    TF_AClock& w = Start();
    EXPECT_EQ(w.isVisible(), c.Shown);
    EXPECT_NE(MenuItem(QString::fromLatin1(c.Item)), nullptr);
    // The saved choice is left as it was.
    EXPECT_EQ(ReadConfig(), "[Position]\r\nVisible=0\r\n");
  }
}

TEST_F(FormCreate, ATrayHostThatGoesAwayWhileTheWidgetIsHiddenBringsItBack) {
  WriteConfig("[Position]\r\nVisible=0\r\n");
  TF_AClock& w = Start();
  // This first tick proves that ticking alone does not show the widget; what brings it back below
  // is the loss of the tray.
  Tick();
  ASSERT_FALSE(w.isVisible());
  TrayAvailable = false;  // the panel is closed
  Tick();
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(MenuItem(QStringLiteral("Hide clock")), nullptr);
  // The forced showing is not the user's choice, so Visible=0 stays in the file.
  EXPECT_EQ(ReadConfig(), "[Position]\r\nVisible=0\r\n");
}

TEST_F(FormCreate, TranslucencySetsTheOpacity) {
  // The opacity is (255 - value) / 255. 0x20 and $20 are both hexadecimal for 32 and give 223 /
  // 255. 400 is held to 255 and -5 to 0, and text that is no number counts as 0.
  const std::pair<const char*, double> cases[] = {
      {"255", 0.0}, {"0x20", 223 / 255.0}, {"$20", 223 / 255.0}, {"0", 1.0},
      {"400", 0.0}, {"-5", 1.0},           {"junk", 1.0},
  };
  for (const auto& [value, opacity] : cases) {
    WriteConfig(std::string("[Additional]\nTranslucency=") + value + "\n");
    TF_AClock& w = Start();
    EXPECT_NEAR(w.windowOpacity(), opacity, 0.002) << value;
    EXPECT_TRUE(w.isVisible()) << value;  // fully transparent still counts as shown
  }
}

TEST_F(FormCreate, OsdSwitchedOffHidesEveryLabel) {
  WriteConfig(
      "[OSD]\nEnable=0\nShowDigitalTime=1\nSeconds=1\nDayOfDate=1\nDayOfWeek=1\nFlashSI=1\n");
  Start();
  // The indicator would flash on every other tick, so two ticks in a row are needed: a single one
  // could fall on its hidden phase.
  for (int second : {10, 11}) {  // the flashing indicator too
    TickAt(7, 30, second);
    for (const char* name : {"TimeLabel", "DateLabel", "DayLabel", "Image1"})
      EXPECT_FALSE(Part(name)->isVisible()) << name;
  }
  EXPECT_FALSE(MenuItem(QStringLiteral("Enable OSD"))->isChecked());
  // The boxes keep their values, greyed out.
  EXPECT_TRUE(Dialog().CheckBox3->isChecked());
  EXPECT_FALSE(Dialog().CheckBox3->isEnabled());
}

TEST_F(FormCreate, ThePositionIsPulledBackOntoTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  // These are the coordinates just past the right and bottom borders. QRect::right() would give
  // one less.
  const int width = desktop.x() + desktop.width();
  const int height = desktop.y() + desktop.height();
  struct TCase {
    int Left, Top;
    QPoint Expected;
  };
  // A place up to 20 pixels before the border stays; from 19 on it moves to 85 before it. The axes
  // are judged apart, so in the fourth row Left changes and Top stays 10. The last row would
  // overflow an int if the test added anything to the stored value.
  const TCase cases[] = {
      {5000, 5000, {width - 85, height - 85}},
      {-300, -40, {-300, -40}},  // no test against the left or top border
      {width - 20, height - 20, {width - 20, height - 20}},
      {width - 19, 10, {width - 85, 10}},
      {2147483647, 2147483647, {width - 85, height - 85}},  // no overflow in the test
  };
  for (const TCase& c : cases) {
    WriteConfig("[Position]\nLeft=" + std::to_string(c.Left) + "\nTop=" + std::to_string(c.Top) +
                "\n");
    EXPECT_EQ(Start().pos(), c.Expected) << c.Left << "," << c.Top;
    // The store keeps the stored place; only the window is pulled back.
    EXPECT_EQ(Store->Settings().PositionLeft, c.Left);
  }
}

TEST_F(FormCreate, ListIndexesOutsideTheirListsLeaveNoSelection) {
  // The values lie on both sides of the lists: 12 and 99 past the end, -1 before the start.
  WriteConfig("[Signal]\nInterval=12\nSCmode=-1\n[Alarm]\nPCmode=99\nSCmode=4\n");
  Start();
  EXPECT_EQ(Dialog().ComboBox5->currentIndex(), -1);
  EXPECT_EQ(Dialog().ComboBox4->currentIndex(), -1);
  EXPECT_EQ(Dialog().ComboBox2->currentIndex(), -1);
  // Enabling follows the loaded values: "External file" enables its edit and folder button.
  EXPECT_TRUE(Dialog().Edit3->isEnabled());
  EXPECT_TRUE(Dialog().Button25->isEnabled());
  // The signal's level has no selection, so it is not "External file" and its edit stays disabled.
  EXPECT_FALSE(Dialog().Edit4->isEnabled());
}

TEST_F(FormCreate, AlarmsFillTheListWithDefaultsForMissingKeys) {
  // The number before a key is the alarm's index, and Count decides how many rows there are even
  // where an index has few keys.
  WriteConfig("[Alarms]\nCount=3\n0Caption=Morning\n1Time=07:15\n2DOF=1000001\n2Enabled=0\n");
  Start();
  QTreeWidget* list = Dialog().ListView1;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // A missing name becomes "Unnamed", a missing time 00:00, a missing mask seven zeros, shown as
  // "once", and a missing Enabled counts as on. The mask starts with Sunday, so 1000001 reads "SU
  // SA " with a space after each day.
  const struct {
    const char *Name, *Time, *Days, *Mask;
    bool Enabled;
  } expected[] = {
      {"Morning", "00:00", "once", "0000000", true},
      {"Unnamed", "07:15", "once", "0000000", true},
      {"Unnamed", "00:00", "SU SA ", "1000001", false},
  };
  for (int n = 0; n < 3; ++n) {
    const QTreeWidgetItem* item = list->topLevelItem(n);
    EXPECT_EQ(item->text(0), expected[n].Name);
    EXPECT_EQ(item->text(1), expected[n].Time);
    EXPECT_EQ(item->text(2), expected[n].Days);
    EXPECT_EQ(item->text(3), expected[n].Mask);
    EXPECT_EQ(item->checkState(0) == Qt::Checked, expected[n].Enabled);
  }
  // Nothing is selected and the editors are empty.
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_TRUE(Dialog().Edit2->text().isEmpty());
}

TEST_F(FormCreate, TheHotKeyFieldNamesTheStoredCombination) {
  // The code is the modifiers times 1000 plus the key, with Ctrl 1, Alt 2, Shift 4 and Win 8: 3088
  // is Ctrl and Alt (3) with key 88, X. 4000 is Shift without a key and so reads "None", as does
  // 8, which is Backspace.
  const std::pair<const char*, const char*> cases[] = {
      {"3088", "Ctrl + Alt + X"}, {"116", "F5"}, {"8", "None"}, {"0", "None"}, {"4000", "None"}};
  for (const auto& [code, text] : cases) {
    WriteConfig(std::string("[Additional]\nHotKey=") + code + "\n");
    Start();
    EXPECT_EQ(Dialog().Edit1->text(), text) << code;
  }
}

}  // namespace
