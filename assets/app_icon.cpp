#include "app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor kOutline(23, 35, 64);
const QColor kRim(52, 108, 205);
const QColor kRimLight(125, 175, 245);
const QColor kDial(250, 250, 242);
const QColor kBell(255, 210, 70);
const QColor kBellShade(200, 135, 20);
const QColor kSteel(96, 108, 136);
const QColor kSecond(225, 60, 40);

// Lines at small sizes sit on whole pixels: a width rounded to pixels and, for an odd one,
// a centre on a pixel's middle.
double Px(double v, double unit) {
  return std::max(1.0, std::round(v * unit));
}

}  // namespace

QImage DrawAppIcon(int size, const QImage& pixel16) {
  if (size <= 16) return pixel16.convertToFormat(QImage::Format_ARGB32);
  return DrawAlarmIcon(size, 0);
}

QImage DrawAlarmIcon(int size, int shake) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 48-unit grid; small sizes snap their strokes to whole pixels.
  const double u = size / 48.0;
  const bool small = size < 32;
  const double outline = small ? Px(1.0, u) : 1.6 * u;

  // Ringing, the clock jumps sideways (a sixteenth of its size, as the pixel frames do) and
  // rocks on its feet; the lines of the ring show on the side it left.
  if (shake != 0) {
    const QColor ring(245, 95, 40);
    p.setPen(QPen(ring, std::max(1.0, 1.8 * u), Qt::SolidLine, Qt::RoundCap));
    const double side = shake < 0 ? 1.0 : -1.0;
    for (int k = 0; k < 2; ++k) {
      const double r = (6.0 + 4.0 * k) * u;
      const QPointF centre(24.0 * u + side * 17.0 * u, 22.0 * u);
      const QRectF arc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
      p.drawArc(arc, static_cast<int>((side > 0 ? -35 : 145) * 16), 70 * 16);
    }
    p.translate(shake * size / 16.0, 0);
    p.translate(24.0 * u, 46.0 * u);
    p.rotate(shake * 4.0);
    p.translate(-24.0 * u, -46.0 * u);
  }

  const double cx = 24.0 * u;
  const double cy = 26.5 * u;
  const double rOuter = 17.0 * u;

  // Feet.
  const double footTop = cy + rOuter * 0.72;
  p.setPen(QPen(kSteel, small ? Px(2.2, u) : 3.2 * u, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(cx - rOuter * 0.55, footTop), QPointF(cx - rOuter * 0.85, 46.0 * u));
  p.drawLine(QPointF(cx + rOuter * 0.55, footTop), QPointF(cx + rOuter * 0.85, 46.0 * u));

  // Bells, tilted outwards, with the hammer between them.
  for (int side : {-1, 1}) {
    p.save();
    p.translate(cx + side * 12.5 * u, 10.5 * u);
    p.rotate(side * 38.0);
    QPainterPath bell;
    bell.moveTo(-7.5 * u, 3.5 * u);
    bell.cubicTo(-7.5 * u, -6.0 * u, 7.5 * u, -6.0 * u, 7.5 * u, 3.5 * u);
    bell.closeSubpath();
    QLinearGradient shade(QPointF(0, -5.0 * u), QPointF(0, 3.5 * u));
    shade.setColorAt(0.0, kBell.lighter(115));
    shade.setColorAt(0.6, kBell);
    shade.setColorAt(1.0, kBellShade);
    p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(small ? QBrush(kBell) : QBrush(shade));
    p.drawPath(bell);
    p.restore();
  }
  // The hammer swings to the side the clock jumps to.
  const QPointF hammer(cx + shake * 5.0 * u, 4.5 * u + std::abs(shake) * 0.8 * u);
  p.setPen(QPen(kSteel, small ? Px(1.6, u) : 2.4 * u, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(cx, cy - rOuter), hammer);
  p.setPen(QPen(kOutline, outline));
  p.setBrush(kSteel);
  p.drawEllipse(hammer, 2.2 * u, 2.2 * u);

  // Case and dial.
  QRadialGradient rim(QPointF(cx - 6.0 * u, cy - 7.0 * u), rOuter * 1.4);
  rim.setColorAt(0.0, kRimLight);
  rim.setColorAt(0.55, kRim);
  rim.setColorAt(1.0, kRim.darker(140));
  p.setPen(QPen(kOutline, outline));
  p.setBrush(small ? QBrush(kRim) : QBrush(rim));
  p.drawEllipse(QPointF(cx, cy), rOuter, rOuter);
  const double rDial = rOuter - (small ? Px(3.0, u) : 3.4 * u);
  p.setPen(small ? QPen(Qt::NoPen) : QPen(kOutline.lighter(160), 0.8 * u));
  p.setBrush(kDial);
  p.drawEllipse(QPointF(cx, cy), rDial, rDial);

  // Hour marks: at small sizes only the four quarters.
  const int marks = size >= 48 ? 12 : 4;
  for (int i = 0; i < marks; ++i) {
    const double a = i * 2.0 * std::numbers::pi / marks;
    const bool quarter = (i * 12 / marks) % 3 == 0;
    const double inner = rDial - (quarter ? 3.2 : 2.0) * u;
    const double outer = rDial - 0.9 * u;
    p.setPen(
        QPen(kOutline, small ? Px(1.0, u) : (quarter ? 1.6 : 1.0) * u, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(cx + inner * std::sin(a), cy - inner * std::cos(a)),
               QPointF(cx + outer * std::sin(a), cy - outer * std::cos(a)));
  }

  // Hands at ten past ten; a second hand from 48 px up.
  const auto hand = [&](double minutes, double length, double width) {
    const double a = minutes / 60.0 * 2.0 * std::numbers::pi;
    p.setPen(QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, cy), QPointF(cx + length * std::sin(a), cy - length * std::cos(a)));
  };
  hand(50.5, rDial * 0.55, small ? Px(2.0, u) : 2.6 * u);
  hand(10.0, rDial * 0.8, small ? Px(1.4, u) : 1.8 * u);
  if (size >= 48) {
    const double a = 37.0 / 60.0 * 2.0 * std::numbers::pi;
    p.setPen(QPen(kSecond, 0.8 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 3.0 * u * std::sin(a), cy + 3.0 * u * std::cos(a)),
               QPointF(cx + rDial * 0.85 * std::sin(a), cy - rDial * 0.85 * std::cos(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  p.drawEllipse(QPointF(cx, cy), 1.6 * u, 1.6 * u);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}
