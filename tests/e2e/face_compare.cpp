// Tells whether the clock face in a screenshot was drawn for the screen's scale or is the
// face of scale 1 enlarged: it compares the screenshot, pixel by pixel, with both, where the
// two differ (the edges: rim, bezel, tab, numerals). Pixels of neither (hands, labels) count
// for none. Usage: face_compare SHOT X Y SCALE [OUT_DIR]; X, Y: the window's place on the
// screen in the screenshot's pixels. Exit 0 when the face is the one drawn for the scale.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "pictures.h"

namespace {

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// A see-through pixel shows what lies behind the window: only the other picture's colour
// there speaks against it.
bool Fits(QRgb shot, QRgb mine, QRgb other) {
  const QRgb seeThrough = qRgb(255, 255, 255);
  if ((mine & 0xffffff) == (seeThrough & 0xffffff)) return !Near(shot, other);
  return Near(shot, mine);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: face_compare SHOT X Y SCALE [OUT_DIR]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
  const double scale = std::atof(argv[4]);
  const QImage drawn = DrawFace(scale).convertToFormat(QImage::Format_RGB32);
  const QImage enlarged = DrawFace(1.0)
                              .convertToFormat(QImage::Format_RGB32)
                              .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (shot.isNull() || !shot.rect().contains(QRect(x0, y0, drawn.width(), drawn.height()))) {
    std::fprintf(stderr, "face_compare: the face is not inside the screenshot\n");
    return 2;
  }
  if (argc > 5) {
    const QDir out(QString::fromLocal8Bit(argv[5]));
    drawn.save(out.filePath(QStringLiteral("face-drawn.png")));
    enlarged.save(out.filePath(QStringLiteral("face-enlarged.png")));
    shot.copy(x0, y0, drawn.width(), drawn.height())
        .save(out.filePath(QStringLiteral("face-shot.png")));
  }
  int differing = 0, asDrawn = 0, asEnlarged = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb d = drawn.pixel(x, y), e = enlarged.pixel(x, y);
      if (Near(d, e)) continue;
      ++differing;
      const QRgb s = shot.pixel(x0 + x, y0 + y);
      const bool fitsDrawn = Fits(s, d, e), fitsEnlarged = Fits(s, e, d);
      if (fitsDrawn && !fitsEnlarged) ++asDrawn;
      if (fitsEnlarged && !fitsDrawn) ++asEnlarged;
    }
  }
  std::printf(
      "scale %.2f: %d pixels differ between the drawn and the enlarged face; the shot has "
      "%d as drawn, %d as enlarged\n",
      scale, differing, asDrawn, asEnlarged);
  // Hands and labels cover part of the face; of the rest nine in ten must be as drawn.
  return asDrawn >= differing / 2 && asDrawn >= 9 * asEnlarged ? 0 : 1;
}
