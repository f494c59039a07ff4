/*
 * Makes tray icons that are drawn on demand: Qt asks the engine for a size, and the frame is drawn
 * once for each side length, then taken from the engine's cache.
 */
#include "tray_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

#include "pictures.h"

namespace {

class TTrayIconEngine final : public QIconEngine {
 public:
  explicit TTrayIconEngine(int frame) : Frame(frame) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The side is in device pixels: a 22x24 rectangle at ratio 2 gives 44, shown 22 wide and 1
    // below the top.
    const int side = static_cast<int>(std::lround(std::min(rect.width(), rect.height()) * dpr));
    // A copy, so the ratio set next stays out of the cached picture, which pixmap() uses too.
    QImage image = Drawn(side);
    image.setDevicePixelRatio(dpr);
    const QSizeF shown = QSizeF(image.size()) / dpr;
    painter->drawImage(
        QRectF(rect.x() + (rect.width() - shown.width()) / 2,
               rect.y() + (rect.height() - shown.height()) / 2, shown.width(), shown.height()),
        image);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(Drawn(std::min(size.width(), size.height())));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    // What a StatusNotifierItem host is offered; it scales the nearest for its panel.
    QList<QSize> sizes;
    for (int side : {16, 22, 24, 32, 48, 64}) sizes.append(QSize(side, side));
    return sizes;
  }

  QIconEngine* clone() const override { return new TTrayIconEngine(Frame); }
  QString key() const override { return QStringLiteral("dawnrook-tray"); }

 private:
  const QImage& Drawn(int side) {
    // An empty or negative size still gets a one-pixel picture.
    side = std::max(side, 1);
    auto it = Cache.find(side);
    if (it == Cache.end()) it = Cache.emplace(side, DrawTrayIcon(Frame, side)).first;
    return it->second;
  }

  int Frame;
  std::map<int, QImage> Cache;
};

}  // namespace

QIcon TrayFrameIcon(int frame) {
  // The QIcon takes ownership of the engine.
  return QIcon(new TTrayIconEngine(frame));
}
