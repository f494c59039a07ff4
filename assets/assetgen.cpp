// Draws every picture of the program and writes them as PNG files into the folder given as
// the only argument. Everything is drawn from geometry and built-in digit shapes, so the
// pictures come out the same on every machine, whatever fonts are installed (the clock's own
// pictures in pictures.cpp, which the widget also uses at other scales; the menu's pictures
// are drawn by the widget for the menu's own size).
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app_icon.h"
#include "pictures.h"

namespace {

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
  // The application icon of the menu entry, one picture per theme size.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok = Save(DrawAppIcon(size, DrawTrayFrame(4)), dir, QString("app_icon_%1").arg(size)) && ok;
  return ok ? 0 : 1;
}
