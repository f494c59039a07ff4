// Draws every picture of the program and writes them as PNG files into the folder given as
// the only argument. Everything is drawn from geometry and a tiny built-in pixel font, so the
// pictures come out the same on every machine, whatever fonts are installed (the clock's own
// pictures in pictures.cpp, which the widget also uses at other scales).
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
#include "pictures.h"

namespace {

constexpr double kPi = std::numbers::pi;

const QColor kOutline(23, 35, 64);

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
