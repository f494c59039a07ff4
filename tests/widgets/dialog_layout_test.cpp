// The configuration dialog's frame and layout: every control's place, caption and font, the
// lists' items, the tab order, and the look that keeps the captions inside their places.
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOption>
#include <QTest>

#include "config_options.h"
#include "view_fixture.h"

namespace {

// Compares the dialog with one table of expected places and captions, looking up each control by
// its object name, and checks fonts, list items, tab order and style measurements in tests of
// their own. SetUp starts the clock before each test. Tests that measure fitted labels, styled
// captions or an open list take the dialog from OpenDialog, which shows it; the others use Dialog.
// Two tests walk kPlaces, one for places and one for symbol buttons, so a changed row can affect
// both.
class DialogLayout : public ViewTest {
 protected:
  void SetUp() override { Start(); }
};

// One expected control. Name and Parent are Qt object names, and X and Y count from the parent's
// corner, not from the dialog's.
struct TPlace {
  const char* Name;
  const char* Parent;
  int X, Y, W, H;  // W and H -1: a label that sizes itself to its text
  // A null pointer leaves the text unchecked, as for Edit3, whose content depends on the settings.
  // An empty string demands an empty text, and in a row whose name starts with Button it also
  // demands an icon.
  const char* Text;
};

// Controls in a group move with it: Button12 at x = 112 in GroupBox4, itself at 8, lies at 120 on
// the page, while Button20 has the same 112 in GroupBox5 at 192 and lies at 304. Spaces in the
// group titles are part of the compared text.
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

// The caption as shown: a label's mnemonic marks its letter, it is not shown.
QString Shown(const QString& caption) {
  QString shown = caption;
  return shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

QString TextOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return Shown(l->text());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return QString();
}

TEST_F(DialogLayout, TheFrameHasItsCaptionSizeAndPlace) {
  TF_Config& c = Dialog();
  EXPECT_EQ(c.windowTitle(), "Dawnrook configuration");
  EXPECT_EQ(c.size(), QSize(377, 293));
  // Equal minimum and maximum keep the dialog from being resized. Below the tab control, which
  // ends at 253, 40 pixels remain; Close ends at 260 + 25 = 285.
  EXPECT_EQ(c.minimumSize(), QSize(377, 293));
  EXPECT_EQ(c.maximumSize(), QSize(377, 293));
  EXPECT_EQ(c.pos(), QPoint(384, 186));
  EXPECT_TRUE(c.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(c.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // QFont::family gives the name that was asked for, not the font found, so this holds on a system
  // without that font.
  EXPECT_EQ(c.font().family(), "MS Sans Serif");
  EXPECT_EQ(c.font().pixelSize(), 11);
  // Close is neither the default nor the Enter button of the dialog.
  EXPECT_FALSE(c.Button1->isDefault());
  // Checked apart from isDefault, because a push button inside a QDialog gets autoDefault without
  // being told.
  EXPECT_FALSE(c.Button1->autoDefault());
}

TEST_F(DialogLayout, ThePagesComeInOrder) {
  const QTabWidget* pages = Dialog().PageControl1;
  // The program's own options come last, after the classic three.
  ASSERT_EQ(pages->count(), 4);
  // The first three are also Parent names in kPlaces; the Options page has no rows there, so its
  // controls are not tied to fixed places by this table.
  const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheetOptions"};
  const char* captions[] = {"General", "Alarms", "Timers", "Options"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(pages->widget(k)->objectName(), names[k]);
    EXPECT_EQ(pages->tabText(k), captions[k]);
  }
}

TEST_F(DialogLayout, EveryControlSitsInItsPlaceWithItsCaption) {
  TF_Config& c = OpenDialog();  // labels fit themselves to their text when it first shows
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
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(Shown(label->text())));
    }
    if (p.Text) {
      EXPECT_EQ(TextOf(w).toStdString(), p.Text);
    }
  }
}

TEST_F(DialogLayout, SymbolButtonsShowAnIconInsteadOfText) {
  TF_Config& c = Dialog();
  for (const TPlace& p : kPlaces) {
    // Keeps only buttons with an empty caption: Button27 stays, Button1 with "Close" is skipped,
    // and so is Edit2, which is empty but no button. The null test must come first, because the
    // next one reads through the pointer.
    if (!p.Text || *p.Text || !QByteArray(p.Name).startsWith("Button")) continue;
    auto* b = c.findChild<QPushButton*>(QLatin1String(p.Name));
    ASSERT_NE(b, nullptr) << p.Name;
    EXPECT_FALSE(b->icon().isNull()) << p.Name;
    // The icon may fill the button but not exceed it; for Button8 that means at most 25 by 17
    // pixels.
    EXPECT_LE(b->iconSize().width(), p.W) << p.Name;
    EXPECT_LE(b->iconSize().height(), p.H) << p.Name;
  }
}

TEST_F(DialogLayout, FontsAndListsAreTheLayouts) {
  TF_Config& c = Dialog();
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
    // pixelSize gives -1 for a font set in points, so this also demands that the sizes were set in
    // pixels.
    EXPECT_EQ(f.Label->font().pixelSize(), f.Px);
    EXPECT_EQ(f.Label->font().bold(), f.Bold);
    EXPECT_EQ(f.Label->font().italic(), f.Italic);
  }
  // Joins the items with a bar, so that one comparison covers their number, order and spelling.
  const auto items = [](const QComboBox* box) {
    QStringList list;
    for (int k = 0; k < box->count(); ++k) list << box->itemText(k);
    return list.join('|').toStdString();
  };
  const std::string levels = "Very softly|Softly|Medium|Loudly|External file";
  EXPECT_EQ(items(c.ComboBox1), levels);
  EXPECT_EQ(items(c.ComboBox4), levels);
  // The order carries meaning: the index picked here is the one handed to the clock, so picking
  // index 3, "Tone 4", starts melody 3. A new item in the middle would shift the later ones.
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
  // Index 23 reads "23" in a list of 24, so at its end the index and the hour agree; the minutes
  // below are checked the same way with 59 of 60.
  EXPECT_EQ(c.ComboBox6->itemText(23), "23");
  EXPECT_EQ(c.ComboBox7->count(), 60);
  EXPECT_EQ(c.ComboBox7->itemText(59), "59");
  EXPECT_EQ(c.TrackBar1->minimum(), 0);
  EXPECT_EQ(c.TrackBar1->maximum(), 255);
  EXPECT_EQ(c.TrackBar1->tickInterval(), 33);
  EXPECT_EQ(c.TrackBar1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(c.TrackBar1->orientation(), Qt::Horizontal);
}

TEST_F(DialogLayout, TheAlarmListHasThreeFixedColumnsAndTheHiddenMask) {
  QTreeWidget* list = Dialog().ListView1;
  // The fourth column is the hidden mask, which is why the loop below stops at three and column 3
  // is checked separately.
  ASSERT_EQ(list->columnCount(), 4);
  const char* names[] = {"Name", "Time", "Days of week"};
  // Together 340 pixels, which leaves 29 of the list's 369 for its frame and a scroll bar.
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

TEST_F(DialogLayout, CaptionsFitTheirPlacesInTheProgramsDialogFont) {
  TF_Config& c = OpenDialog();
  // The program puts Liberation Sans in for "MS Sans Serif".
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  // QFontInfo names the font really in use. With a substitute the widths below would be those of
  // other letters, so the test is skipped rather than failed.
  if (QFontInfo(font).family() != "Liberation Sans") GTEST_SKIP() << "Liberation Sans missing";
  const QFontMetrics metrics(font);
  // findChildren searches at every depth, so boxes inside groups and on pages not in front are
  // measured too.
  for (QCheckBox* box : c.findChildren<QCheckBox*>()) {
    // The Options page's rows are laid out by its layout when that page shows; see the
    // options test.
    if (c.OptionsPage->isAncestorOf(box) && box->objectName() != "StartAtLogin") continue;
    SCOPED_TRACE(box->objectName().toStdString());
    QStyleOptionButton option;
    // Copies the widget's rectangle, font metrics and state into the option; the style works out
    // the caption's place from these.
    option.initFrom(box);
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    EXPECT_LE(text.left(), 17);  // a 13-pixel box close to its caption
    // The caption must end inside the box. The weekday boxes are the tightest: 37 pixels wide,
    // they leave 20 for "SU" when the text starts at 17.
    EXPECT_LE(text.left() + metrics.horizontalAdvance(box->text()), box->width());
  }
  for (QGroupBox* group : c.findChildren<QGroupBox*>()) {
    SCOPED_TRACE(group->objectName().toStdString());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    // initFrom knows nothing of titles, so the text and the wanted parts are set by hand; the
    // style needs the title to size the label's rectangle.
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
    // With the line at 8 or higher up, at least 4 pixels stay free above a control at y = 12, such
    // as Button12.
    EXPECT_LE(frame.top(), 8);
  }
}

TEST_F(DialogLayout, DropDownListsOpenAsShortListsOfSmallItems) {
  TF_Config& c = OpenDialog();
  // ComboBox7 is on the Alarms page, which has to be in front so that the list opens from a
  // visible box.
  c.PageControl1->setCurrentWidget(c.TabSheet2);
  QComboBox* minutes = c.ComboBox7;
  EXPECT_EQ(minutes->maxVisibleItems(), 8);
  minutes->showPopup();
  QAbstractItemView* view = minutes->view();
  // The list is measured only once its window is really on screen, when its final size is known.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 13);
  // Eight rows of 13 make 104 pixels, and 8 more are allowed for the frame. All 60 minutes at once
  // would need 780.
  EXPECT_LE(view->window()->height(), 8 * 13 + 8);
  minutes->hidePopup();
}

TEST_F(DialogLayout, TabGoesThroughTheGeneralPageThenToClose) {
  TF_Config& c = Dialog();
  // The order is not simply top to bottom: CheckBox10 and ComboBox3 come before ComboBox4, though
  // they sit lower on the page. Sort nothing here by position or by number.
  const QList<QWidget*> expected = {
      c.PageControl1, c.CheckBox1, c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5,  c.CheckBox6,
      c.CheckBox7,    c.ComboBox1, c.CheckBox8, c.ComboBox2, c.CheckBox9, c.CheckBox10, c.ComboBox3,
      c.ComboBox4,    c.ComboBox5, c.Edit3,     c.Button25,  c.Edit4,     c.Button26,   c.Button27,
      c.Button28,     c.Button29,  c.Button30,  c.Edit1,     c.TrackBar1};
  QList<QWidget*> chain;
  QWidget* w = c.PageControl1;
  // The focus chain is a ring through the window's widgets, labels and other pages' controls
  // included. Those not expected are passed over, so only the relative order of the listed ones is
  // tested. The end test comes after the step, because the walk starts at the widget it stops at.
  do {
    if (expected.contains(w) || w == c.Button1) chain << w;
    w = w->nextInFocusChain();
  } while (w != c.PageControl1);
  ASSERT_GE(chain.size(), expected.size() + 1);
  EXPECT_EQ(chain.mid(0, expected.size()), expected);
  // The list holds 26 widgets, so Close must be at index 26, directly after TrackBar1 among the
  // collected ones.
  EXPECT_EQ(chain.value(expected.size()), c.Button1);
}

}  // namespace
