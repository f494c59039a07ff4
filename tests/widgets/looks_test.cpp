// How the dialog reads in other palettes and directions: every caption and time it shows
// keeps a contrast of 4.5:1 to what lies behind it in light, dark and high-contrast palettes,
// the media symbols are drawn in the text colour, and a right-to-left language mirrors the
// fixed places with the times still read left to right.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "clock_logic.h"

#include "view_fixture.h"

namespace {

// The web's accessibility guidelines' relative luminance and contrast.
double Luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct TPaletteCase {
  const char* Name;
  QColor Window, WindowText, Base, Text, Button, ButtonText, Shadow;
};

// Light as Fusion's own, dark as Adwaita's dark one, and black on white at high contrast.
const TPaletteCase kPalettes[] = {
    {"Light", QColor(239, 239, 239), Qt::black, Qt::white, Qt::black, QColor(239, 239, 239),
     Qt::black, QColor(118, 118, 118)},
    {"Dark", QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45), QColor(238, 238, 236),
     QColor(64, 64, 64), QColor(238, 238, 236), QColor(27, 27, 27)},
    {"HighContrast", Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white,
     QColor(60, 60, 60)},
};

// How the listing and a failure name a case, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const TPaletteCase& p, std::ostream* os) {
  *os << p.Name;
}

class Palettes : public ViewTest, public testing::WithParamInterface<TPaletteCase> {
 protected:
  void SetUp() override {
    Saved = QApplication::palette();
    const TPaletteCase& p = GetParam();
    QPalette palette;
    palette.setColor(QPalette::Window, p.Window);
    palette.setColor(QPalette::WindowText, p.WindowText);
    palette.setColor(QPalette::Base, p.Base);
    palette.setColor(QPalette::Text, p.Text);
    palette.setColor(QPalette::Button, p.Button);
    palette.setColor(QPalette::ButtonText, p.ButtonText);
    palette.setColor(QPalette::Shadow, p.Shadow);
    QApplication::setPalette(palette);
    Start();
  }
  void TearDown() override { QApplication::setPalette(Saved); }
  QPalette Saved;
};

TEST_P(Palettes, EveryTextOfTheDialogReadsOnItsBackground) {
  TF_Config& c = OpenDialog();
  int checked = 0;
  for (QWidget* w : c.findChildren<QWidget*>()) {
    if (!w->isEnabled()) continue;  // a disabled control may be pale
    QPalette::ColorRole back = QPalette::Window;
    if (qobject_cast<QLineEdit*>(w))
      back = QPalette::Base;
    else if (qobject_cast<QPushButton*>(w))
      back = QPalette::Button;
    else if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) &&
             !qobject_cast<QGroupBox*>(w))
      continue;
    QPalette::ColorRole fore = back == QPalette::Base     ? QPalette::Text
                               : back == QPalette::Button ? QPalette::ButtonText
                                                          : QPalette::WindowText;
    const QPalette& p = w->palette();
    const double ratio = Contrast(p.color(QPalette::Active, fore), p.color(QPalette::Active, back));
    EXPECT_GE(ratio, 4.5) << w->objectName().toStdString();
    ++checked;
  }
  EXPECT_GT(checked, 60);
  // The version and the lap time keep the form's shadow colour where it reads.
  const bool shadowReads = Contrast(GetParam().Shadow, GetParam().Window) >= 4.5;
  EXPECT_EQ(c.Label10->palette().color(QPalette::WindowText) == GetParam().Shadow, shadowReads);
}

TEST_P(Palettes, TheMediaSymbolsAreDrawnInTheButtonsTextColour) {
  TF_Config& c = Dialog();
  for (QPushButton* b : {c.Button27, c.Button29, c.Button12, c.Button13, c.Button23}) {
    const QImage symbol = b->icon().pixmap(b->iconSize()).toImage();
    const QColor middle = symbol.pixelColor(symbol.width() / 2, symbol.height() / 2);
    EXPECT_EQ(middle.rgb(), GetParam().ButtonText.rgb()) << b->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, Palettes, testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.Name); });

class Direction : public ViewTest {
 protected:
  void TearDown() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

TEST_F(Direction, RightToLeftMirrorsThePlacesAndKeepsTheTimesArrowsUnderTheirDigits) {
  Start();
  TF_Config& c = OpenDialog();
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.Button1->pos(), QPoint(377 - 288 - 75, 260));
  EXPECT_EQ(c.GroupBox1->x(), c.TabSheet1->width() - 0 - 133);
  EXPECT_EQ(c.CheckBox2->x(), 133 - 24 - 73);
  // The countdown's display moves; its arrows keep their places under hours to seconds.
  EXPECT_EQ(c.Time1->x(), 169 - 12 - 93);
  EXPECT_EQ(c.Button6->x() - c.Time1->x(), 0);
  EXPECT_EQ(c.Button10->x() - c.Time1->x(), 79 - 12);
  EXPECT_EQ(c.Button12->x(), 169 - 112 - 45);
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.Button1->pos(), QPoint(288, 260));
  EXPECT_EQ(c.Time1->x(), 12);
  EXPECT_EQ(c.Button10->x(), 79);
}

class FaceLooks : public ViewTest {};

TEST_F(FaceLooks, TheLabelsAndTheHandsStandOutOnTheDial) {
  Start();
  // The labels' silver on the dial behind each label's place.
  Store->Set(&TSettings::OsdEnable, false);
  Engine->Face().ApplyDisplay(Store->Settings());
  TickAt(10, 8, 0);
  const QImage dial = Part("Background")->grab().toImage();
  const QColor silver(192, 192, 192);
  const QRect places[] = {{24, 46, 33, 13}, {47, 24, 17, 13}, {18, 29, 17, 13}, {25, 14, 33, 13}};
  for (const QRect& place : places) {
    double least = 21;
    for (int y = place.top(); y <= place.bottom(); ++y)
      for (int x = place.left(); x <= place.right(); ++x) {
        const QColor under = dial.pixelColor(x, y);
        if (under.lightness() > silver.lightness()) continue;  // a numeral's stroke
        least = std::min(least, Contrast(silver, under));
      }
    EXPECT_GE(least, 4.5) << place.x() << "," << place.y();
  }
  // Across the minute hand at 10:30 (straight down): the hand's colour, and beside it its
  // pale edge, far apart from the hand, before the dial.
  TickAt(10, 30, 0);
  const QImage shot = Widget->grab().toImage();
  const QColor hand = shot.pixelColor(kHandCentreX, kHandCentreY + 15);
  EXPECT_EQ(hand.rgb(), qRgb(23, 35, 64));
  const QColor edge = shot.pixelColor(kHandCentreX + 2, kHandCentreY + 15);
  EXPECT_GE(Contrast(hand, edge), 4.5);
  EXPECT_GT(Contrast(hand, edge),
            Contrast(hand, dial.pixelColor(kHandCentreX + 2, kHandCentreY + 15)));
}

class DesktopFont : public ViewTest {
 protected:
  void SetUp() override { Saved = QApplication::font(); }
  void TearDown() override { QApplication::setFont(Saved); }
  QFont Saved;
};

TEST_F(DesktopFont, ALargeDesktopFontMakesTheDialogAsMuchLarger) {
  struct TCase {
    int DesktopPx;
    double Scale;
  };
  // Up to a fourth larger than 12 pixels the form stays as it is; beyond, quarter steps.
  const TCase cases[] = {{12, 1.0}, {14, 1.0}, {16, 1.25}, {21, 1.75}, {40, 2.5}};
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.DesktopPx);
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPixelSize(k.DesktopPx);
    QApplication::setFont(desktop);
    Start();
    TF_Config& c = Dialog();
    const auto scaled = [&k](int px) { return static_cast<int>(px * k.Scale + 0.5); };
    EXPECT_EQ(c.size(), QSize(scaled(377), scaled(293)));
    EXPECT_EQ(c.font().pixelSize(), scaled(11));
    EXPECT_EQ(c.Time1->font().pixelSize(), scaled(16));
    EXPECT_EQ(c.Button1->geometry(), QRect(scaled(288), scaled(260), scaled(75), scaled(25)));
    EXPECT_EQ(c.CheckBox3->geometry(), QRect(scaled(24), scaled(52), scaled(101), scaled(17)));
    EXPECT_EQ(c.ListView1->columnWidth(2), scaled(170));
    Stop();
  }
}

}  // namespace
