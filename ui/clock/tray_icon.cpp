#include "tray_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

#include "pictures.h"

namespace {

class TDrawnIconEngine final : public QIconEngine {
 public:
  TDrawnIconEngine(std::function<QImage(int)> draw, QString key, QList<int> sides)
      : Draw(std::move(draw)), Key(std::move(key)), Sides(std::move(sides)) {}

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
    for (int side : Sides) sizes.append(QSize(side, side));
    return sizes;
  }

  QIconEngine* clone() const override { return new TDrawnIconEngine(Draw, Key, Sides); }
  QString key() const override { return Key; }

 private:
  const QImage& Drawn(int side) {
    side = std::max(side, 1);
    auto it = Cache.find(side);
    if (it == Cache.end()) it = Cache.emplace(side, Draw(side)).first;
    return it->second;
  }

  std::function<QImage(int)> Draw;
  QString Key;
  QList<int> Sides;
  std::map<int, QImage> Cache;
};

}  // namespace

QIcon TrayFrameIcon(int frame) {
  return QIcon(new TDrawnIconEngine([frame](int side) { return DrawTrayIcon(frame, side); },
                                    QStringLiteral("dawnrook-tray"), {16, 22, 24, 32, 48, 64}));
}

QIcon DrawnIcon(std::function<QImage(int side)> draw, const QString& key) {
  return QIcon(new TDrawnIconEngine(std::move(draw), key, {16, 32}));
}
