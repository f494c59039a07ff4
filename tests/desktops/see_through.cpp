// Whether the clock is see-through wherever its face is not, in a screenshot taken by the
// desktop's own compositor: the widget's rectangle in a shot with the program running is
// compared, pixel by pixel, with the same rectangle in a shot taken before it ran. Every pixel
// that the face leaves see-through (white in the face picture, and all of the widget right of
// and below the face) must show what lay beneath.
// Usage: see_through BEFORE AFTER X Y OUT_PREFIX; X, Y: the widget's place on the screen.
// Writes OUT_PREFIX-marked.png (the rectangle with the differing pixels in red). Exit 0 when
// none differs.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "pictures.h"

namespace {

constexpr int kWidgetWidth = 148;
constexpr int kWidgetHeight = 82;

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
         std::abs(qBlue(a) - qBlue(b)) <= 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: see_through BEFORE AFTER X Y OUT_PREFIX\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage before =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage after =
      QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
  const QRect widget(x0, y0, kWidgetWidth, kWidgetHeight);
  if (before.isNull() || after.isNull() || !before.rect().contains(widget) ||
      !after.rect().contains(widget)) {
    std::fprintf(stderr, "see_through: the widget is not inside both screenshots\n");
    return 2;
  }
  const QImage face = DrawFace(1.0).convertToFormat(QImage::Format_RGB32);
  QImage marked = after.copy(widget);
  int outside = 0, differing = 0, faceDiffering = 0, faceCount = 0;
  for (int y = 0; y < kWidgetHeight; ++y) {
    for (int x = 0; x < kWidgetWidth; ++x) {
      const bool onFace = face.rect().contains(x, y) && (face.pixel(x, y) & 0xffffff) != 0xffffff;
      const QRgb b = before.pixel(x0 + x, y0 + y), a = after.pixel(x0 + x, y0 + y);
      if (onFace) {
        ++faceCount;
        if (!Near(a, b)) ++faceDiffering;
        continue;
      }
      ++outside;
      if (Near(a, b)) continue;
      if (differing < 5)
        std::printf("differs at %d,%d: beneath %02x%02x%02x, shown %02x%02x%02x\n", x0 + x, y0 + y,
                    qRed(b), qGreen(b), qBlue(b), qRed(a), qGreen(a), qBlue(a));
      ++differing;
      marked.setPixel(x, y, qRgb(255, 0, 0));
    }
  }
  marked.save(QString::fromLocal8Bit(argv[5]) + QStringLiteral("-marked.png"));
  std::printf(
      "see-through: %d of %d pixels outside the face differ from what lies beneath; "
      "%d of %d face pixels show the face\n",
      differing, outside, faceDiffering, faceCount);
  // A face that is not there at all would pass the first half: it must show too.
  return differing == 0 && faceDiffering > faceCount / 2 ? 0 : 1;
}
