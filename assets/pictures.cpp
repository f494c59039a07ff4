#include "pictures.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <numbers>

#include "app_icon.h"

QImage NewCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void StartPainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
}

namespace {

constexpr double kPi = std::numbers::pi;

// The widget treats pure white as see-through, and the hands are drawn in the outline colour.
constexpr QRgb kSeeThrough = qRgb(255, 255, 255);
const QColor kOutline(23, 35, 64);
const QColor kNumeralInk(236, 241, 250);

QSize Scaled(int width, int height, double scale) {
  return {static_cast<int>(std::ceil(width * scale - 1e-9)),
          static_cast<int>(std::ceil(height * scale - 1e-9))};
}

// --- The numerals of the face: strokes on a grid of 3 x 5 cells per digit. ---

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
constexpr int kGlyphGap = 1;

int TextWidth(const QString& text) {
  return text.size() * kGlyphWidth + (text.size() - 1) * kGlyphGap;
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
  // Dark enough for the silver labels to read on it (above 4.5:1).
  dial.setColorAt(0.0, QColor(38, 70, 130));
  dial.setColorAt(0.8, QColor(32, 60, 115));
  dial.setColorAt(1.0, QColor(24, 44, 88));
  painter.setBrush(dial);
  painter.drawEllipse(kFaceCentre, kDialRadius, kDialRadius);
}

// Where each numeral's text starts, in face pixels: the same places at every scale.
template <typename Draw>
void PlaceNumerals(Draw draw) {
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
    draw(left, top, text);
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

QImage DrawPixelQuarter(int quarter) {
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

// --- Numerals as strokes: each digit's shape with curves, on its 3 x 5 cells. A stroke runs
// through the middles of the outer cells, smooth at every scale.

QPainterPath DigitPath(int digit) {
  constexpr double L = 0.5, R = 2.5, T = 0.5, B = 4.5, C = 1.5, M = 2.5;
  QPainterPath p;
  switch (digit) {
    case 0:
      p.addRoundedRect(QRectF(L, T, R - L, B - T), 1.0, 1.1);
      break;
    case 1:
      p.moveTo(L + 0.1, T + 0.8);
      p.lineTo(C, T);
      p.lineTo(C, B);
      p.moveTo(L, B);
      p.lineTo(R, B);
      break;
    case 2:
      p.moveTo(L, 1.4);
      p.cubicTo(L, 0.2, R, 0.2, R, 1.4);
      p.cubicTo(R, 2.4, L, 3.2, L, B);
      p.lineTo(R, B);
      break;
    case 3:
      p.moveTo(L, 1.0);
      p.cubicTo(1.0, 0.3, R, 0.3, R, 1.4);
      p.cubicTo(R, 2.2, 1.7, M, 1.2, M);
      p.cubicTo(1.8, M, R, 2.8, R, 3.6);
      p.cubicTo(R, 4.7, 1.0, 4.7, L, 4.0);
      break;
    case 4:
      p.moveTo(L, T);
      p.lineTo(L, M);
      p.lineTo(R, M);
      p.moveTo(R, T);
      p.lineTo(R, B);
      break;
    case 5:
      p.moveTo(R, T);
      p.lineTo(L, T);
      p.lineTo(L, 2.2);
      p.cubicTo(1.2, 1.9, R, 2.1, R, 3.3);
      p.cubicTo(R, 4.7, 1.0, 4.7, L, 4.1);
      break;
    case 6:
      p.moveTo(R, T);
      p.cubicTo(1.2, T, L, 1.5, L, 3.5);
      p.addEllipse(QRectF(L, M, R - L, B - M));
      break;
    case 7:
      p.moveTo(L, T);
      p.lineTo(R, T);
      p.cubicTo(R, 1.8, C, 2.8, C, B);
      break;
    case 8:
      p.addEllipse(QRectF(L + 0.1, T, R - L - 0.2, M - T));
      p.addEllipse(QRectF(L, M, R - L, B - M));
      break;
    case 9:
      p.addEllipse(QRectF(L, T, R - L, M - T));
      p.moveTo(R, 1.5);
      p.cubicTo(R, 3.5, 1.8, B, L, B);
      break;
    default:
      break;
  }
  return p;
}

void DrawStrokeNumerals(QPainter& painter) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kNumeralInk, 0.95, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  PlaceNumerals([&](int left, int top, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
      const int digit = text[i].digitValue();
      if (digit < 0) continue;
      painter.save();
      painter.translate(left + i * (kGlyphWidth + kGlyphGap), top);
      painter.drawPath(DigitPath(digit));
      painter.restore();
    }
  });
  painter.restore();
}

}  // namespace

QImage DrawFace(double scale) {
  const QSize size = Scaled(85, 77, scale);
  QImage layer = NewCanvas(size.width(), size.height());
  {
    QPainter painter(&layer);
    StartPainter(painter);
    painter.scale(scale, scale);
    DrawTab(painter);
    DrawDial(painter);
    DrawStrokeNumerals(painter);
  }
  return FlattenFace(layer);
}

QImage DrawQuarter(int quarter, double scale) {
  if (scale < 1.5) return DrawPixelQuarter(quarter);
  const QSize size = Scaled(9, 9, scale);
  QImage image = NewCanvas(size.width(), size.height());
  QPainter painter(&image);
  StartPainter(painter);
  painter.scale(scale, scale);
  const QColor silver = QColor::fromRgb(PaletteColour('S'));
  const QRectF ring(0.5, 0.5, 8.0, 8.0);
  painter.setPen(QPen(silver, 1.0));
  painter.drawEllipse(ring);
  // Qt's angles run anticlockwise from 3 o'clock in sixteenths of a degree.
  static const int kStart[4] = {0, 270, 180, 90};
  painter.setPen(Qt::NoPen);
  painter.setBrush(silver);
  painter.drawPie(QRectF(1.0, 1.0, 7.0, 7.0), kStart[quarter & 3] * 16, 90 * 16);
  return image;
}

QImage DrawTrayFrame(int frame) {
  // Frames 0 to 3 shake the clock left and right; frame 4 is the clock at rest.
  static const int kShake[5] = {-1, 1, -1, 1, 0};
  return DrawAlarmClock(kShake[frame < 0 || frame > 4 ? 4 : frame]);
}

QImage DrawTrayIcon(int frame, int size) {
  static const int kShake[5] = {-1, 1, -1, 1, 0};
  const QImage pixel = DrawTrayFrame(frame);
  if (size >= 32) return DrawAlarmIcon(size, kShake[frame < 0 || frame > 4 ? 4 : frame]);
  QImage image = NewCanvas(size, size);
  QPainter painter(&image);
  painter.drawImage((size - pixel.width()) / 2, (size - pixel.height()) / 2, pixel);
  return image;
}
