// Draws every picture of the program and writes them as PNG files into the folder given as
// the only argument. Everything is drawn from geometry and a tiny built-in pixel font, so the
// pictures come out the same on every machine, whatever fonts are installed.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app_icon.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The widget treats pure white as see-through, and the hands are drawn in the outline colour.
constexpr QRgb kSeeThrough = qRgb(255, 255, 255);
const QColor kOutline(23, 35, 64);

QImage NewCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void StartPainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
}

// --- Pixel font for the numerals of the face: 3 x 5 cells, '#' is ink. ---

const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"},  // 0
    {".#.", "##.", ".#.", ".#.", "###"},  // 1
    {"##.", "..#", ".#.", "#..", "###"},  // 2
    {"##.", "..#", ".#.", "..#", "##."},  // 3
    {"#.#", "#.#", "###", "..#", "..#"},  // 4
    {"###", "#..", "##.", "..#", "##."},  // 5
    {".##", "#..", "###", "#.#", "###"},  // 6
    {"###", "..#", "..#", ".#.", ".#."},  // 7
    {"###", "#.#", "###", "#.#", "###"},  // 8
    {"###", "#.#", "###", "..#", "##."},  // 9
};
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kGlyphGap = 1;

int TextWidth(const QString& text) {
  return text.size() * kGlyphWidth + (text.size() - 1) * kGlyphGap;
}

void DrawPixelText(QImage& image, int left, int top, const QString& text, QColor colour) {
  const QRgb ink = colour.rgba();
  for (int i = 0; i < text.size(); ++i) {
    const int digit = text[i].digitValue();
    if (digit < 0) continue;
    const int x0 = left + i * (kGlyphWidth + kGlyphGap);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int col = 0; col < kGlyphWidth; ++col) {
        if (kDigits[digit][row][col] == '#') image.setPixel(x0 + col, top + row, ink);
      }
    }
  }
}

// --- Clock face ---

// Centre of the hands in pixel units: the hand pixels at (39, 38) cover the square whose
// middle is (39.5, 38.5).
const QPointF kFaceCentre(39.5, 38.5);
constexpr double kFaceRadius = 38.3;
constexpr double kBezelRadius = 36.8;
constexpr double kDialRadius = 35.4;
constexpr double kNumeralReach = 33.5;  // how far from the centre a numeral may reach
const QPointF kTabCentre(74.5, 10.5);
constexpr double kTabRadius = 9.0;

void DrawTab(QPainter& painter) {
  // A knob on the rim: a short bar from inside the face out to the tab's round end, so the tab
  // grows out of the rim rather than touching it at one point.
  const QPointF out = kTabCentre - kFaceCentre;
  const QPointF root = kTabCentre - out * (9.0 / std::hypot(out.x(), out.y()));
  painter.setPen(QPen(kOutline, 2 * kTabRadius, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(root, kTabCentre);
  QRadialGradient fill(kTabCentre + QPointF(-2.5, -2.5), 10.0);
  fill.setColorAt(0.0, QColor(150, 185, 235));
  fill.setColorAt(1.0, QColor(45, 85, 155));
  painter.setPen(QPen(QBrush(fill), 2 * kTabRadius - 2.8, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(root, kTabCentre);
  painter.setPen(Qt::NoPen);
  // A small downward arrow says "menu"; it sits in the part of the tab outside the face.
  QPainterPath arrow;
  const QPointF tip = kTabCentre + QPointF(1.5, 1.5);
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(-3.5, -4.0));
  arrow.lineTo(tip + QPointF(3.5, -4.0));
  arrow.closeSubpath();
  painter.setBrush(QColor(245, 248, 252));
  painter.drawPath(arrow);
}

void DrawDial(QPainter& painter) {
  painter.setBrush(kOutline);
  painter.drawEllipse(kFaceCentre, kFaceRadius, kFaceRadius);
  QLinearGradient bezel(kFaceCentre + QPointF(-30, -30), kFaceCentre + QPointF(30, 30));
  bezel.setColorAt(0.0, QColor(185, 205, 235));
  bezel.setColorAt(0.5, QColor(110, 140, 190));
  bezel.setColorAt(1.0, QColor(55, 80, 130));
  painter.setBrush(bezel);
  painter.drawEllipse(kFaceCentre, kBezelRadius, kBezelRadius);
  QRadialGradient dial(kFaceCentre, kDialRadius, kFaceCentre + QPointF(0, -8));
  dial.setColorAt(0.0, QColor(50, 90, 160));
  dial.setColorAt(0.8, QColor(42, 76, 140));
  dial.setColorAt(1.0, QColor(30, 54, 104));
  painter.setBrush(dial);
  painter.drawEllipse(kFaceCentre, kDialRadius, kDialRadius);
}

void DrawNumerals(QImage& image) {
  const QColor ink(236, 241, 250);
  for (int hour = 1; hour <= 12; ++hour) {
    const QString text = QString::number(hour);
    const double halfWidth = TextWidth(text) / 2.0, halfHeight = kGlyphHeight / 2.0;
    const double sx = std::sin(hour * kPi / 6.0), sy = -std::cos(hour * kPi / 6.0);
    // Pull each numeral in by its own reach towards the rim, so wide and tall ones keep the
    // same margin from the bezel.
    const double distance = kNumeralReach - (std::abs(sx) * halfWidth + std::abs(sy) * halfHeight);
    const double cx = kFaceCentre.x() + distance * sx;
    const double cy = kFaceCentre.y() + distance * sy;
    const int left = static_cast<int>(std::lround(cx - halfWidth));
    const int top = static_cast<int>(std::lround(cy - halfHeight));
    DrawPixelText(image, left, top, text, ink);
  }
}

// The window's mask is all-or-nothing, so a pixel is either fully inside the face (its
// partial coverage is blended into the outline colour, never towards white) or exactly
// white.
QImage FlattenFace(const QImage& layer) {
  QImage face(layer.size(), QImage::Format_RGB32);
  const QColor under = kOutline;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      const QRgb p = layer.pixel(x, y);  // premultiplied
      const int a = qAlpha(p);
      if (a < 128) {
        face.setPixel(x, y, kSeeThrough);
        continue;
      }
      const int r = qRed(p) + (under.red() * (255 - a) + 127) / 255;
      const int g = qGreen(p) + (under.green() * (255 - a) + 127) / 255;
      const int b = qBlue(p) + (under.blue() * (255 - a) + 127) / 255;
      QRgb out = qRgb(qMin(r, 255), qMin(g, 255), qMin(b, 255));
      if (out == kSeeThrough) out = qRgb(250, 250, 250);
      face.setPixel(x, y, out);
    }
  }
  return face;
}

QImage DrawFace() {
  QImage layer = NewCanvas(85, 77);
  {
    QPainter painter(&layer);
    StartPainter(painter);
    DrawTab(painter);
    DrawDial(painter);
  }
  DrawNumerals(layer);
  return FlattenFace(layer);
}

// --- Pixel art: small pictures are drawn pixel by pixel so they stay crisp at 16 x 16. ---

struct PaletteEntry {
  char key;
  QRgb colour;
};

const PaletteEntry kPalette[] = {
    {'K', kOutline.rgb()},       // outline, hands
    {'B', qRgb(52, 108, 205)},   // clock rim
    {'b', qRgb(125, 175, 245)},  // rim highlight
    {'W', qRgb(250, 250, 242)},  // dial
    {'Y', qRgb(255, 210, 70)},   // bell
    {'y', qRgb(200, 135, 20)},   // bell shade
    {'G', qRgb(96, 108, 136)},   // steel: feet, hammer
    {'R', qRgb(245, 95, 40)},    // ringing lines
    {'S', qRgb(192, 192, 192)},  // silver
};

// The colour of a palette key; 0 (fully transparent) for '.' and unknown keys.
QRgb PaletteColour(char key) {
  for (const PaletteEntry& entry : kPalette) {
    if (entry.key == key) return entry.colour;
  }
  return 0;
}

// Copies rows of palette keys into the image with their top-left at (left, top); '.' and
// unknown keys leave the pixel as it is, and pixels outside the image are dropped.
template <size_t N>
void Blit(QImage& image, int left, int top, const char* const (&rows)[N]) {
  for (int y = 0; y < static_cast<int>(N); ++y) {
    for (int x = 0; rows[y][x] != '\0'; ++x) {
      const QRgb colour = PaletteColour(rows[y][x]);
      if (qAlpha(colour) == 0 || !image.rect().contains(left + x, top + y)) continue;
      image.setPixel(left + x, top + y, colour);
    }
  }
}

// --- Second indicator: a circle with one quarter filled ---

QImage DrawQuarter(int quarter) {
  // clang-format off
  static const char* const kRing[9] = {
      "...SSS...",
      ".SS...SS.",
      ".S.....S.",
      "S.......S",
      "S.......S",
      "S.......S",
      ".S.....S.",
      ".SS...SS.",
      "...SSS...",
  };
  // clang-format on
  QImage image = NewCanvas(9, 9);
  Blit(image, 0, 0, kRing);
  // Quarters counted clockwise from 12 o'clock: top right, bottom right, bottom left, top left.
  const bool right = quarter == 0 || quarter == 1;
  const bool bottom = quarter == 1 || quarter == 2;
  const QRgb silver = PaletteColour('S');
  for (int y = bottom ? 4 : 1; y <= (bottom ? 7 : 4); ++y) {
    for (int x = right ? 4 : 1; x <= (right ? 7 : 4); ++x) {
      const double dx = x - 4, dy = y - 4;
      if (dx * dx + dy * dy <= 12.5) image.setPixel(x, y, silver);
    }
  }
  return image;
}

// --- Alarm clock (tray frames and the Hide/Restore menu picture) ---

// clang-format off
const char* const kAlarmClock[16] = {
    "..KKK......KKK..",
    ".KYYYK....KYYYK.",
    "KYYYYK....KYYYYK",
    "KYyyK.KKKK.KyyYK",
    ".KKKKKbbBBKKKKK.",
    "...KbbWWWWBBK...",
    "...KbWWWWWWBK...",
    "..KbWWWWWWWWBK..",
    "..KbWWWWWWWWBK..",
    "..KBWWWWWWWWBK..",
    "..KBWWWWWWWWBK..",
    "...KBWWWWWWBK...",
    "...KBBWWWWBBK...",
    "....KKBBBBKK....",
    "..GG..KKKK..GG..",
    ".GG..........GG.",
};
const char* const kHands[4] = {"K..", "K..", "K..", "KKK"};
const char* const kHammerRest[2] = {"GG", "GG"};
const char* const kHammerLeft[2] = {"GG.", ".GG"};
const char* const kHammerRight[2] = {".GG", "GG."};
const char* const kLinesRight[4] = {"R.", ".R", ".R", "R."};
const char* const kLinesLeft[4] = {".R", "R.", "R.", ".R"};
// clang-format on

// shake: -1 the clock jumps left, +1 right, 0 at rest.
QImage DrawAlarmClock(int shake) {
  QImage image = NewCanvas(16, 16);
  Blit(image, shake, 0, kAlarmClock);
  Blit(image, 7 + shake, 5, kHands);
  if (shake < 0) {
    Blit(image, 6 + shake, 1, kHammerLeft);
    Blit(image, 14, 7, kLinesRight);
  } else if (shake > 0) {
    Blit(image, 7 + shake, 1, kHammerRight);
    Blit(image, 0, 7, kLinesLeft);
  } else {
    Blit(image, 7, 1, kHammerRest);
  }
  return image;
}

QImage DrawTrayFrame(int frame) {
  // Frames 0 to 3 shake the clock left and right; frame 4 is the clock at rest.
  static const int kShake[5] = {-1, 1, -1, 1, 0};
  return DrawAlarmClock(kShake[frame]);
}

// --- Menu pictures ---

// Whether the middle of pixel (x, y) lies on the gear's metal.
bool OnGear(int x, int y) {
  const double px = x + 0.5 - 8.0, py = y + 0.5 - 8.0;
  const double r = std::hypot(px, py);
  if (r < 2.0) return false;  // axle hole
  if (r <= 5.3) return true;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4.0;
    const double across = px * std::cos(a) + py * std::sin(a);
    const double along = -px * std::sin(a) + py * std::cos(a);
    if (std::abs(across) <= 1.6 && along >= -8.0 && along <= -3.0) return true;
  }
  return false;
}

// Drawn pixel by pixel: a one-pixel dark edge round the metal, lighter at the top.
QImage DrawGear() {
  QImage image = NewCanvas(16, 16);
  auto on = [](int x, int y) { return x >= 0 && y >= 0 && x < 16 && y < 16 && OnGear(x, y); };
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (!on(x, y)) continue;
      const bool edge = !on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1);
      const int grey = 205 - 6 * y;
      image.setPixel(x, y, edge ? qRgb(68, 72, 80) : qRgb(grey, grey + 2, grey + 6));
    }
  }
  return image;
}

QImage DrawScreen() {
  QImage image = NewCanvas(16, 16);
  QPainter painter(&image);
  StartPainter(painter);
  // Stand and base.
  painter.setBrush(QColor(70, 76, 88));
  painter.drawRect(QRectF(6.5, 12.0, 3.0, 2.0));
  painter.drawRoundedRect(QRectF(4.0, 13.5, 8.0, 2.0), 0.8, 0.8);
  // Frame.
  painter.setPen(QPen(kOutline, 1.0));
  painter.setBrush(QColor(60, 66, 80));
  painter.drawRoundedRect(QRectF(0.5, 1.5, 15.0, 11.0), 1.5, 1.5);
  // Glowing screen.
  QRadialGradient glow(QPointF(8.0, 7.0), 7.0);
  glow.setColorAt(0.0, QColor(200, 250, 255));
  glow.setColorAt(0.5, QColor(90, 210, 250));
  glow.setColorAt(1.0, QColor(20, 110, 200));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawRect(QRectF(2.0, 3.0, 12.0, 8.0));
  return image;
}

QImage DrawCross() {
  QImage image = NewCanvas(16, 16);
  QPainter painter(&image);
  StartPainter(painter);
  const QPointF a(3.5, 3.5), b(12.5, 12.5), c(12.5, 3.5), d(3.5, 12.5);
  painter.setPen(QPen(QColor(120, 10, 10), 4.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(a, b);
  painter.drawLine(c, d);
  painter.setPen(QPen(QColor(225, 45, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(a, b);
  painter.drawLine(c, d);
  return image;
}

bool Save(const QImage& image, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name + ".png");
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <output folder>\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(".")) {
    std::fprintf(stderr, "assetgen: cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = Save(DrawFace(), dir, "face");
  for (int k = 0; k < 4; ++k) ok = Save(DrawQuarter(k), dir, QString("quarter%1").arg(k)) && ok;
  for (int k = 0; k < 5; ++k) ok = Save(DrawTrayFrame(k), dir, QString("tray%1").arg(k)) && ok;
  ok = Save(DrawGear(), dir, "menu_configure") && ok;
  ok = Save(DrawScreen(), dir, "menu_osd") && ok;
  ok = Save(DrawTrayFrame(4), dir, "menu_hideshow") && ok;
  ok = Save(DrawCross(), dir, "menu_exit") && ok;
  // The application icon of the menu entry, one picture per theme size.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok = Save(DrawAppIcon(size, DrawTrayFrame(4)), dir, QString("app_icon_%1").arg(size)) && ok;
  return ok ? 0 : 1;
}
