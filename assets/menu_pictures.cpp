// The menu's four pictures, drawn for any size so that a menu on a scaled screen gets them
// at its own pixels: the gear, the glowing screen, the alarm clock and the red cross. At 16
// pixels they are the pictures the menu always had.
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "pictures.h"

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kOutline(23, 35, 64);

// Whether the point (in the 16-unit picture, from its centre) lies on the gear's metal.
bool OnGear(double px, double py) {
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
QImage DrawGear(int side) {
  QImage image = NewCanvas(side, side);
  const double unit = side / 16.0;
  auto on = [side, unit](int x, int y) {
    return x >= 0 && y >= 0 && x < side && y < side &&
           OnGear((x + 0.5) / unit - 8.0, (y + 0.5) / unit - 8.0);
  };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (!on(x, y)) continue;
      const bool edge = !on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1);
      const int grey = static_cast<int>(205 - 6 * std::floor(y / unit));
      image.setPixel(x, y, edge ? qRgb(68, 72, 80) : qRgb(grey, grey + 2, grey + 6));
    }
  }
  return image;
}

QImage DrawScreen(int side) {
  QImage image = NewCanvas(side, side);
  QPainter painter(&image);
  StartPainter(painter);
  painter.scale(side / 16.0, side / 16.0);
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

QImage DrawCross(int side) {
  QImage image = NewCanvas(side, side);
  QPainter painter(&image);
  StartPainter(painter);
  painter.scale(side / 16.0, side / 16.0);
  const QPointF a(3.5, 3.5), b(12.5, 12.5), c(12.5, 3.5), d(3.5, 12.5);
  painter.setPen(QPen(QColor(120, 10, 10), 4.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(a, b);
  painter.drawLine(c, d);
  painter.setPen(QPen(QColor(225, 45, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(a, b);
  painter.drawLine(c, d);
  return image;
}

}  // namespace

QImage DrawMenuPicture(TMenuPicture picture, int side) {
  side = std::max(side, 1);
  switch (picture) {
    case TMenuPicture::Configure:
      return DrawGear(side);
    case TMenuPicture::EnableOsd:
      return DrawScreen(side);
    case TMenuPicture::HideShow:
      return DrawTrayIcon(4, side);
    case TMenuPicture::Exit:
      return DrawCross(side);
  }
  return NewCanvas(side, side);
}
