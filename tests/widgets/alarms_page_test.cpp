// The Alarms page: loading the editors from the list, Apply, ADD/OK, Delete/Cancel and
// Clear with their questions and saves, and alarms edited by hand in the file.
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "settings.h"
#include "view_fixture.h"

namespace {

// Drives the Alarms page of the settings dialog through simulated mouse and keyboard input and
// checks what it does. The fixture writes a configuration file, starts the program on it and opens
// the dialog on this page. Each test then acts through helpers that click and type, and compares
// up to four views of the same data: the editors, the list rows, the alarms in the store and the
// text of the file. Comparing them separately shows when a change reaches the list and store but
// is not yet saved. The file below is the usual starting point, and an unchanged file is proved by
// comparing with it byte for byte.
const std::string kThree =
    "[Alarms]\r\nCount=3\r\n"
    "0Caption=Wake\r\n0Time=07:05\r\n0DOF=0111110\r\n0Enabled=1\r\n"
    "1Caption=Gym\r\n1Time=18:30\r\n1DOF=0101010\r\n1Enabled=0\r\n"
    "2Caption=Sunday\r\n2Time=09:00\r\n2DOF=1000000\r\n2Enabled=1\r\n";

// What the editors show: name, hour, minute (item texts, "" for no choice), days.
struct TEditors {
  std::string Name, Hour, Minute, Days;
  bool operator==(const TEditors&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failed comparison would print raw bytes.
void PrintTo(const TEditors& e, std::ostream* os) {
  *os << "{" << e.Name << ", " << e.Hour << ":" << e.Minute << ", " << e.Days << "}";
}

// One list entry: name, time, days text, mask, enabled.
struct TEntry {
  // The mask has one digit per day, Sunday first: "0101010" is MO WE FR. The days text ends each
  // day with a space, and reads "once" when no day is set.
  std::string Name, Time, Days, Mask;
  bool Enabled;
  bool operator==(const TEntry&) const = default;
};
void PrintTo(const TEntry& e, std::ostream* os) {
  *os << "{" << e.Name << ", " << e.Time << ", '" << e.Days << "', " << e.Mask << ", " << e.Enabled
      << "}";
}

// Tests may call StartWith again to replace the file that SetUp loaded. Helpers fetch the dialog
// through Config() on each call instead of keeping a pointer, so they act on the dialog that is
// open now.
class AlarmsPage : public ViewTest {
 protected:
  void SetUp() override { StartWith(kThree); }
  // Starts the program on a file and opens the dialog on the Alarms page.
  void StartWith(const std::string& file) {
    // The file has to be written before the start, since the alarms shown come from it.
    WriteConfig(file);
    Start();
    TF_Config& c = OpenDialog();
    c.PageControl1->setCurrentWidget(c.TabSheet2);
  }
  TF_Config& Config() { return Dialog(); }

  QTreeWidget* List() { return Config().ListView1; }
  // A left click on a row's name, as the user selects an alarm.
  void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton) {
    // The row must exist, because topLevelItem gives null for an index out of range. The fixed x
    // of 60 keeps the click on the name and off the check box, which ClickCheckBox handles.
    const QRect r = List()->visualItemRect(List()->topLevelItem(row));
    QTest::mouseClick(List()->viewport(), button, {}, QPoint(60, r.center().y()));
  }
  // The y of 150 has to lie below the last row, so this suits short lists such as the three alarms
  // of the default file.
  void ClickBelowRows() { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, {100, 150}); }
  // A click on a row's check box.
  void ClickCheckBox(int row) {
    QStyleOptionViewItem option;
    option.initFrom(List());
    option.rect = List()->visualItemRect(List()->topLevelItem(row));
    // The style reserves room for a check box only when this flag is set. Without it the computed
    // rectangle would not mark the place to click.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        List()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, List());
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, box.center());
  }
  void Click(QPushButton* b) {
    // A fatal assertion leaves this helper but not the calling test. A disabled button is
    // therefore reported by name and not clicked, and the test goes on to its own checks.
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }

  TEditors Editors() {
    TF_Config& c = Config();
    std::string days;
    const char* names[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    const QCheckBox* boxes[] = {c.CheckBox11, c.CheckBox12, c.CheckBox13, c.CheckBox14,
                                c.CheckBox15, c.CheckBox16, c.CheckBox17};
    // Days come out in box order with a trailing space each, the same form as the list's days
    // column. With no box ticked the result is an empty string, whereas the list column says
    // "once".
    for (int d = 0; d < 7; ++d)
      if (boxes[d]->isChecked()) days += std::string(names[d]) + " ";
    return {c.Edit2->text().toStdString(), c.ComboBox6->currentText().toStdString(),
            c.ComboBox7->currentText().toStdString(), days};
  }
  // Sets the editors as the user does: typing the name, picking hour and minute, clicking
  // the day boxes.
  void Edit(const std::string& name, int hour, int minute, const std::string& days) {
    TF_Config& c = Config();
    // Selecting the whole text lets one Backspace clear the old name, so an empty new name leaves
    // the field empty.
    c.Edit2->selectAll();
    c.Edit2->setFocus();
    QTest::keyClick(c.Edit2, Qt::Key_Backspace);
    QTest::keyClicks(c.Edit2, QString::fromStdString(name));
    PickItem(c.ComboBox6, hour);
    PickItem(c.ComboBox7, minute);
    const char* names[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    QCheckBox* boxes[] = {c.CheckBox11, c.CheckBox12, c.CheckBox13, c.CheckBox14,
                          c.CheckBox15, c.CheckBox16, c.CheckBox17};
    for (int d = 0; d < 7; ++d) {
      // Days are matched by their two-letter names, so their order in the argument does not
      // matter: "SA SU" ticks the same boxes as "SU SA".
      const bool want = days.find(names[d]) != std::string::npos;
      // A click toggles, so only boxes in the wrong state are clicked. Going from MO WE FR to "MO
      // FR" clicks WE alone. The point (6, 8) aims at the indicator near the left edge, and the
      // assertion below confirms that the click took effect.
      if (boxes[d]->isChecked() != want) QTest::mouseClick(boxes[d], Qt::LeftButton, {}, {6, 8});
      ASSERT_EQ(boxes[d]->isChecked(), want) << names[d];
    }
  }
  std::vector<TEntry> Entries() {
    std::vector<TEntry> entries;
    for (int n = 0; n < List()->topLevelItemCount(); ++n) {
      const QTreeWidgetItem* item = List()->topLevelItem(n);
      // The enabled state is not a column of its own but the check state of the name column.
      entries.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                         item->text(2).toStdString(), item->text(3).toStdString(),
                         item->checkState(0) == Qt::Checked});
    }
    return entries;
  }
  // The alarms as the store holds them.
  std::vector<TEntry> Held() {
    // Built in the same form as Entries(), so that a test can compare store and list directly.
    std::vector<TEntry> entries;
    for (const TAlarmEntry& a : Store->Settings().Alarms)
      entries.push_back({a.Name, a.Time, a.DaysText, a.DayMask, a.Enabled});
    return entries;
  }
  int Selected() {
    const auto selected = List()->selectedItems();
    // Reads the selection, not the current item, because Qt can keep a current item when nothing
    // is selected. -1 stands for no selection.
    return selected.isEmpty() ? -1 : List()->indexOfTopLevelItem(selected.first());
  }
  std::string State() {
    const TF_Config& c = Config();
    // Joins both changing button captions and the state of Apply, so one comparison tells the
    // modes apart: "ADD/Delete/apply" while browsing, "OK/Cancel/no apply" while adding.
    return c.Button3->text().toStdString() + "/" + c.Button4->text().toStdString() + "/" +
           (c.Button2->isEnabled() ? "apply" : "no apply");
  }
  // The Alarms section of the file as it stands.
  std::string AlarmsSection() {
    const std::string file = ReadConfig();
    const size_t at = file.find("[Alarms]");
    if (at == std::string::npos) return {};
    const size_t next = file.find("\r\n[", at);
    // The search stops at the line break before the next section header. Adding 2 keeps that line
    // break and drops the bracket, so the result ends like a section that closes the file and can
    // be compared with kThree.
    return file.substr(at, next == std::string::npos ? std::string::npos : next + 2 - at);
  }

  // These three mirror kThree and must be changed together with it.
  const TEntry Wake{"Wake", "07:05", "MO TU WE TH FR ", "0111110", true};
  const TEntry Gym{"Gym", "18:30", "MO WE FR ", "0101010", false};
  const TEntry Sunday{"Sunday", "09:00", "SU ", "1000000", true};
  // Hour and minute stand on their first item, "00". That differs from an empty text, which means
  // that no item is chosen.
  const TEditors Empty{"", "00", "00", ""};
};

TEST_F(AlarmsPage, StartsBrowsingWithEmptyEditors) {
  EXPECT_EQ(State(), "ADD/Delete/apply");
  EXPECT_EQ(Editors(), Empty);
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, Gym, Sunday}));
}

TEST_F(AlarmsPage, AClickLoadsTheEditorsFromTheClickedAlarm) {
  ClickRow(1);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Editors(), (TEditors{"Gym", "18", "30", "MO WE FR "}));
  ClickRow(0);
  EXPECT_EQ(Editors(), (TEditors{"Wake", "07", "05", "MO TU WE TH FR "}));
  // A right click selects but does not load.
  ClickRow(2, Qt::RightButton);
  EXPECT_EQ(Editors(), (TEditors{"Wake", "07", "05", "MO TU WE TH FR "}));
  // A click below the rows leaves no alarm selected and empties the editors.
  ClickBelowRows();
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Editors(), Empty);
  EXPECT_EQ(ReadConfig(), kThree);
}

TEST_F(AlarmsPage, TickingAnAlarmChangesItAtOnceButSavesNothing) {
  ClickRow(2);
  // The editors already show Sunday after the click on row 2. Typing another name first makes the
  // reload caused by the tick visible.
  Config().Edit2->setText(QStringLiteral("typed"));
  ClickCheckBox(1);
  EXPECT_TRUE(Entries()[1].Enabled);
  // A click like any other: the editors load from the selection, which a tick leaves.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Editors(), (TEditors{"Sunday", "09", "00", "SU "}));
  ClickCheckBox(0);
  EXPECT_FALSE(Entries()[0].Enabled);
  // In the store at once: the next tick rings by it.
  EXPECT_EQ(Held(), Entries());
  EXPECT_EQ(ReadConfig(), kThree);
  // The next save carries it.
  Click(Config().Button2);
  // Both ticks were flipped: Wake went from on to off and Gym from off to on. Apply also writes
  // the editors into Sunday, but they hold Sunday's own values.
  EXPECT_NE(ReadConfig().find("0Enabled=0\r\n"), std::string::npos);
  EXPECT_NE(ReadConfig().find("1Enabled=1\r\n"), std::string::npos);
}

// The editors can lag behind the selection, since arrow keys move the selection without loading.
// The test relies on this twice, the second time to apply one alarm's values to another.
TEST_F(AlarmsPage, ArrowKeysMoveTheSelectionWithoutLoadingATypedCharacterLoads) {
  ClickRow(0);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Editors().Name, "Wake");
  QTest::keyClick(List(), Qt::Key_Down);
  QTest::keyClick(List(), Qt::Key_Up);
  EXPECT_EQ(Editors().Name, "Wake");
  // Tab only moves the focus on.
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Tab);
  EXPECT_EQ(Editors().Name, "Wake");
  EXPECT_TRUE(Config().Edit2->hasFocus());
  // A character loads the selected alarm first, then goes on to the list.
  QTest::keyClick(List(), Qt::Key_S);
  EXPECT_EQ(Editors(), (TEditors{"Gym", "18", "30", "MO WE FR "}));
  EXPECT_EQ(Selected(), 2);  // the list's own search moved on to "Sunday"
  QTest::keyClick(List(), Qt::Key_Up);
  // Apply writes the editors into whichever alarm is selected now.
  Click(Config().Button2);
  // The editors hold Gym, loaded before the search moved on, and Key_Up has brought the selection
  // back to row 1. Apply thus writes Gym into itself and leaves Sunday alone.
  EXPECT_EQ(Entries()[1], Gym);
  EXPECT_EQ(Entries()[2], Sunday);
  ClickRow(0);
  QTest::keyClick(List(), Qt::Key_Down);
  Click(Config().Button2);
  // Wake was loaded by the click, then Key_Down selected Gym, so row 1 takes Wake's name, time and
  // days. Its enabled state stays false, as Apply does not change the tick.
  EXPECT_EQ(Entries()[1], (TEntry{"Wake", "07:05", "MO TU WE TH FR ", "0111110", false}));
}

TEST_F(AlarmsPage, ApplyWritesTheEditorsIntoTheSelectedAlarmAndSaves) {
  struct TCase {
    std::string Name;
    int Hour, Minute;
    std::string Days;
    TEntry Expected;
  };
  const TCase cases[] = {
      {"Early", 0, 0, "", {"Early", "00:00", "once", "0000000", false}},
      {"", 7, 5, "MO FR", {"", "07:05", "MO FR ", "0100010", false}},
      {"Late night",
       23,
       59,
       "SU MO TU WE TH FR SA",
       {"Late night", "23:59", "SU MO TU WE TH FR SA ", "1111111", false}},
  };
  // The cases run on the same program without a restart, each overwriting row 1 from the one
  // before. The neighbours must stay unchanged throughout, and so must the unticked state of row
  // 1.
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    ClickRow(1);
    Edit(k.Name, k.Hour, k.Minute, k.Days);
    Click(Config().Button2);
    EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, k.Expected, Sunday}));
    EXPECT_EQ(Held(), Entries());
    EXPECT_EQ(AlarmsSection(),
              "[Alarms]\r\nCount=3\r\n"
              "0Caption=Wake\r\n0Time=07:05\r\n0DOF=0111110\r\n0Enabled=1\r\n"
              "1Caption=" +
                  k.Expected.Name + "\r\n1Time=" + k.Expected.Time + "\r\n1DOF=" + k.Expected.Mask +
                  "\r\n1Enabled=0\r\n"
                  "2Caption=Sunday\r\n2Time=09:00\r\n2DOF=1000000\r\n2Enabled=1\r\n");
  }
}

TEST_F(AlarmsPage, ApplyWithoutASelectionChangesNoAlarmButStillSaves) {
  Edit("Nobody", 5, 6, "TU");
  Click(Config().Button2);
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, Gym, Sunday}));
  // The starting file has an Alarms section and nothing else, so the appearance of [OSD] proves
  // that a full save took place although the alarms are the same.
  EXPECT_NE(ReadConfig(), kThree);
  EXPECT_NE(ReadConfig().find("[OSD]"), std::string::npos);
  EXPECT_EQ(AlarmsSection(), kThree);
}

TEST_F(AlarmsPage, AddThenOkAppendsATickedAlarmFromTheEditorsAndSaves) {
  TF_Config& c = Config();
  // Starting from an alarm that is off shows that the tick of the new one comes from adding and is
  // not copied.
  ClickRow(1);  // an alarm that is switched off
  Click(c.Button3);
  EXPECT_EQ(State(), "OK/Cancel/no apply");
  EXPECT_TRUE(c.Edit2->hasFocus());
  EXPECT_EQ(Editors().Name, "Gym");  // the editors keep what they show
  EXPECT_EQ(Entries().size(), 3u);
  EXPECT_EQ(ReadConfig(), kThree);
  Click(c.Button3);  // OK at once: a ticked copy at the end
  EXPECT_EQ(State(), "ADD/Delete/apply");
  EXPECT_EQ(Entries(), (std::vector<TEntry>{
                           Wake, Gym, Sunday, {"Gym", "18:30", "MO WE FR ", "0101010", true}}));
  EXPECT_EQ(Selected(), 3);
  // Builds the expected text from kThree. "[Alarms]" with its line break takes 10 characters and
  // "Count=" 6 more, so the digit at index 16 is the count, changed from 3 to 4. The new keys
  // follow with index 3.
  EXPECT_EQ(AlarmsSection(), kThree.substr(0, kThree.find("0Caption")).replace(16, 1, "4") +
                                 kThree.substr(kThree.find("0Caption")) +
                                 "3Caption=Gym\r\n3Time=18:30\r\n3DOF=0101010\r\n3Enabled=1\r\n");
  // A new one typed in after ADD.
  Click(c.Button3);
  // The days are given as "SA SU" but expected as "SU SA ", because the order comes from the boxes
  // and not from the input.
  Edit("Tea", 16, 45, "SA SU");
  Click(c.Button3);
  ASSERT_EQ(Entries().size(), 5u);
  EXPECT_EQ(Entries()[4], (TEntry{"Tea", "16:45", "SU SA ", "1000001", true}));
  EXPECT_NE(AlarmsSection().find("Count=5\r\n"), std::string::npos);
  EXPECT_NE(AlarmsSection().find("4Caption=Tea\r\n4Time=16:45\r\n4DOF=1000001\r\n4Enabled=1\r\n"),
            std::string::npos);
}

TEST_F(AlarmsPage, AddWithEmptyEditorsAddsANamelessAlarmWithNoDays) {
  Click(Config().Button3);
  Click(Config().Button3);
  ASSERT_EQ(Entries().size(), 4u);
  // No day ticked: it rings once, and its column says so.
  EXPECT_EQ(Entries()[3], (TEntry{"", "00:00", "once", "0000000", true}));
}

TEST_F(AlarmsPage, CancelLeavesAddingAndReloadsTheEditors) {
  TF_Config& c = Config();
  ClickRow(2);
  Click(c.Button3);
  Edit("Changed", 1, 2, "WE");
  Click(c.Button4);
  EXPECT_EQ(State(), "ADD/Delete/apply");
  // Row 2 stayed selected during adding, so Cancel has an alarm to reload and the typed values are
  // dropped.
  EXPECT_EQ(Editors(), (TEditors{"Sunday", "09", "00", "SU "}));
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, Gym, Sunday}));
  EXPECT_EQ(ReadConfig(), kThree);
}

TEST_F(AlarmsPage, ClearWhileAddingResetsTheEditorsWithEveryDay) {
  TF_Config& c = Config();
  ClickRow(1);
  Click(c.Button3);
  // Moves the focus away from the name field, where ADD had put it, so the later focus check
  // proves that Clear brings it back.
  c.Button5->setFocus();
  TBoxAnswerer boxes(QMessageBox::Yes);
  Click(c.Button5);
  EXPECT_TRUE(boxes.Boxes.empty());  // nothing to confirm
  // Clearing while adding ticks all seven days, unlike the empty editors of browsing, where none
  // is ticked.
  EXPECT_EQ(Editors(), (TEditors{"", "00", "00", "SU MO TU WE TH FR SA "}));
  EXPECT_TRUE(c.Edit2->hasFocus());
  EXPECT_EQ(State(), "OK/Cancel/no apply");
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, Gym, Sunday}));
  EXPECT_EQ(ReadConfig(), kThree);
}

TEST_F(AlarmsPage, AddingSurvivesClosingAndReopeningTheDialog) {
  Click(Config().Button3);
  Config().close();
  MenuItem(QStringLiteral("Configure"))->trigger();
  EXPECT_EQ(State(), "OK/Cancel/no apply");
  EXPECT_EQ(Config().PageControl1->currentWidget(), Config().TabSheet2);
}

// The selection keeps its row number if a row is still there, otherwise it moves up one. Deleting
// row 1 of three leaves row 1 selected, now Sunday; deleting row 2 selects row 1, Gym. The editors
// load the newly selected alarm.
TEST_F(AlarmsPage, DeleteAsksAndSelectsTheNeighbour) {
  struct TCase {
    int Row;
    std::vector<TEntry> Left;
    int Selected;
    TEditors Loaded;
  };
  const TCase cases[] = {
      {2, {Wake, Gym}, 1, {"Gym", "18", "30", "MO WE FR "}},  // the last: the one before
      {1, {Wake, Sunday}, 1, {"Sunday", "09", "00", "SU "}},  // another: the one after
      {0, {Gym, Sunday}, 0, {"Gym", "18", "30", "MO WE FR "}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Row);
    // Each case needs all three alarms again, because the previous one deleted and saved. The
    // dialog is fetched after this call for the same reason.
    StartWith(kThree);
    TF_Config& c = Config();
    ClickRow(k.Row);
    // The answerer must exist before the click, because the question opens and is answered during
    // it.
    TBoxAnswerer boxes(QMessageBox::Yes);
    Click(c.Button4);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const TAnsweredBox& box = boxes.Boxes[0];
    EXPECT_EQ(box.Text, "Do you really want to delete this alarm?");
    EXPECT_EQ(box.Caption, "Warning");
    EXPECT_EQ(box.Icon, QMessageBox::Warning);
    EXPECT_EQ(box.Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.DefaultButton, QMessageBox::Yes);
    EXPECT_EQ(Entries(), k.Left);
    EXPECT_EQ(Held(), k.Left);
    EXPECT_EQ(Selected(), k.Selected);
    EXPECT_EQ(Editors(), k.Loaded);
    // Saved, renumbered in list order; the third alarm's keys are gone.
    const std::string section = AlarmsSection();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix. It
    // proves that the first remaining alarm took index 0.
    EXPECT_EQ(section.rfind("[Alarms]\r\nCount=2\r\n0Caption=" + k.Left[0].Name, 0), 0u) << section;
    EXPECT_NE(section.find("1Caption=" + k.Left[1].Name + "\r\n"), std::string::npos);
    EXPECT_EQ(section.find("2Caption"), std::string::npos);
  }
}

TEST_F(AlarmsPage, DeleteChangesNothingOnNoOrWithoutASelection) {
  TF_Config& c = Config();
  {
    // The inner block ends this answerer before the next one is created, so each counts its own
    // boxes.
    TBoxAnswerer boxes(QMessageBox::Yes);
    Click(c.Button4);  // nothing selected: no question
    EXPECT_TRUE(boxes.Boxes.empty());
  }
  ClickRow(1);
  TBoxAnswerer boxes(QMessageBox::No);
  Click(c.Button4);
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake, Gym, Sunday}));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(ReadConfig(), kThree);
}

TEST_F(AlarmsPage, DeletingTheOnlyAlarmEmptiesTheEditorsAndSavesNothingYet) {
  StartWith("[Alarms]\r\nCount=1\r\n0Caption=Only\r\n0Time=06:00\r\n0DOF=1111111\r\n");
  // Taken after the start, so the later comparison covers the deletion alone.
  const std::string before = ReadConfig();
  ClickRow(0);
  ASSERT_EQ(Editors().Name, "Only");
  TBoxAnswerer boxes(QMessageBox::Yes);
  Click(Config().Button4);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Editors(), Empty);
  // Unlike a deletion that leaves other alarms, this one reaches the file when the dialog closes.
  EXPECT_EQ(ReadConfig(), before);
  // Closing the dialog writes the empty list.
  Config().close();
  EXPECT_NE(ReadConfig().find("[Alarms]\r\nCount=0\r\n"), std::string::npos);
  EXPECT_EQ(ReadConfig().find("0Caption"), std::string::npos);
}

TEST_F(AlarmsPage, ClearAsksThenRemovesEveryAlarmAndSaves) {
  TF_Config& c = Config();
  ClickRow(0);
  {
    TBoxAnswerer boxes(QMessageBox::No);
    Click(c.Button5);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "Do you really want to delete all alarms?");
    EXPECT_EQ(boxes.Boxes[0].Caption, "Warning");
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.Boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No);
    // Answering No must leave both list and file alone; the same button is then pressed again with
    // Yes.
    EXPECT_EQ(Entries().size(), 3u);
    EXPECT_EQ(ReadConfig(), kThree);
  }
  TBoxAnswerer boxes(QMessageBox::Yes);
  Click(c.Button5);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Editors(), Empty);
  // Clear saves the empty list at once, while deleting the last single alarm waits for the dialog
  // to close.
  EXPECT_EQ(AlarmsSection(), "[Alarms]\r\nCount=0\r\n");
  EXPECT_EQ(State(), "ADD/Delete/apply");
}

TEST_F(AlarmsPage, AStoreChangeShowsInTheListAndKeepsTheSelectedRow) {
  ClickRow(1);
  // This is a copy, so editing it changes nothing until SetAlarms hands it back.
  std::vector<TAlarmEntry> alarms = Store->Settings().Alarms;
  alarms[1].Name = "Swim";
  alarms[1].Enabled = true;
  alarms.push_back({"Tea", "16:45", BuildDaysText("1000001"), "1000001", false});
  Store->SetAlarms(alarms);
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake,
                                            {"Swim", "18:30", "MO WE FR ", "0101010", true},
                                            Sunday,
                                            {"Tea", "16:45", "SU SA ", "1000001", false}}));
  // The selection is kept by row number, not by name: row 1 stays selected although its alarm is
  // now called Swim.
  EXPECT_EQ(Selected(), 1);
  // Fewer rows than the selected one: nothing is selected.
  Store->SetAlarms({alarms[0]});
  EXPECT_EQ(Entries(), (std::vector<TEntry>{Wake}));
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(ReadConfig(), kThree);
}

// Loading goes name, hour, minute, then days from Sunday on, and stops at the first part that does
// not convert. What was set before stays set, and the rest keeps Wake's values. For mask
// "10x1111", SU is ticked and MO cleared, then 'x' fails, so TU WE TH FR remain from Wake. For
// "001" the fourth digit is missing, hence the empty text in the message.
TEST_F(AlarmsPage, AHandEditedTimeOrMaskShowsTheConversionErrorAndKeepsTheAlarm) {
  struct TCase {
    const char* Time;
    const char* Mask;
    const char* Message;
    TEditors After;  // the editors were loaded with the first entry before
  };
  const TCase cases[] = {
      {"7:05",
       "0000011",
       "'7:' is not a valid integer value",
       {"Bad", "07", "05", "MO TU WE TH FR "}},
      {"08:5x",
       "0000011",
       "'5x' is not a valid integer value",
       {"Bad", "08", "05", "MO TU WE TH FR "}},
      {"08:15",
       "10x1111",
       "'x' is not a valid integer value",
       {"Bad", "08", "15", "SU TU WE TH FR "}},
      {"08:15", "001", "'' is not a valid integer value", {"Bad", "08", "15", "TU WE TH FR "}},
      {"", "1111111", "'' is not a valid integer value", {"Bad", "07", "05", "MO TU WE TH FR "}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Message);
    const std::string file =
        "[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:05\r\n0DOF=0111110\r\n"
        "1Caption=Bad\r\n1Time=" +
        std::string(k.Time) + "\r\n1DOF=" + k.Mask + "\r\n";
    StartWith(file);
    // Loads Wake first, giving the editors known values to keep when the second load breaks off.
    ClickRow(0);
    TBoxAnswerer boxes(QMessageBox::Ok);
    ClickRow(1);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, k.Message);
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.Boxes[0].Caption, "Dawnrook");  // the application's standard error box
    EXPECT_EQ(Editors(), k.After);
    const TEntry entry = Entries()[1];
    EXPECT_EQ(entry.Name, "Bad");
    // The list must show the time and mask exactly as written in the file, with no repair or
    // default.
    EXPECT_EQ(entry.Time, k.Time);
    EXPECT_EQ(entry.Mask, k.Mask);
    EXPECT_EQ(ReadConfig(), file);
  }
}

// 24 and 75 are valid integers, so no error box appears, but the boxes have no such items and show
// no choice. Apply writes each missing choice as 00: "24:75" becomes "00:00", while "05:60" keeps
// its hour and becomes "05:00".
TEST_F(AlarmsPage, AnHourOrMinuteOutOfRangeShowsNoChoiceAndAppliesAsZero) {
  StartWith(
      "[Alarms]\r\nCount=2\r\n0Caption=Late\r\n0Time=24:75\r\n0DOF=0000001\r\n"
      "1Caption=Odd\r\n1Time=05:60\r\n1DOF=0000001\r\n");
  TBoxAnswerer boxes(QMessageBox::Ok);
  ClickRow(0);
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(Editors(), (TEditors{"Late", "", "", "SA "}));
  EXPECT_EQ(Config().ComboBox6->currentIndex(), -1);
  Click(Config().Button2);
  EXPECT_EQ(Entries()[0].Time, "00:00");
  ClickRow(1);
  EXPECT_EQ(Editors(), (TEditors{"Odd", "05", "", "SA "}));
  Click(Config().Button2);
  EXPECT_EQ(Entries()[1].Time, "05:00");
}

}  // namespace
