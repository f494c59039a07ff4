#include "dialog_style.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIndicator = 13;    // the check box square
constexpr int kLabelSpacing = 3;  // between the square and its caption
constexpr int kTitleLeft = 8;     // a group's title from the group's left edge
constexpr int kSliderThumb = 10;  // length of the track bar's thumb
constexpr int kListItem = 13;     // height of a drop-down list's item
constexpr int kListItems = 8;     // items a drop-down list shows at once

class TFixedHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A larger desktop font (the dialog grown with it) gets items as tall as its text.
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            std::max(kListItem, option.fontMetrics.height())};
  }
};

}  // namespace

TDialogStyle::TDialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int TDialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  // A drop-down list opens as a scrolling list under the box, not as a menu of all items.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int TDialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return kIndicator;
    case PM_CheckBoxLabelSpacing:
      return kLabelSpacing;
    case PM_SliderLength:
      return kSliderThumb;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect TDialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
  // The cast yields null for an option of another type, so such a call goes to the base style
  // instead of being read as a group box.
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box)
    return QProxyStyle::subControlRect(control, option, sub, widget);
  // The title sits on the frame's top line; the controls are placed below it by hand.
  const int textHeight = box->fontMetrics.height();
  const QRect r = box->rect;
  switch (sub) {
    case SC_GroupBoxFrame:
      // Lowering the top by half the text height runs the line through the middle of the title.
      // With a text height of 14 and a top of 0, the title covers rows 0 to 13, the frame starts
      // at 7 and the contents at 14.
      return r.adjusted(0, textHeight / 2, 0, 0);
    case SC_GroupBoxLabel:
      if (box->text.isEmpty()) return QRect();
      return QRect(r.left() + kTitleLeft, r.top(),
                   box->fontMetrics.horizontalAdvance(box->text) + 1, textHeight);
    case SC_GroupBoxContents:
      return r.adjusted(2, textHeight, -2, -2);
    default:
      // A group's check box gets an empty rectangle, and drawComplexControl paints none.
      return QRect();
  }
}

void TDialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  if (box->subControls & SC_GroupBoxFrame) {
    // An etched frame, broken where the title lies.
    QRegion clip(box->rect);
    // An empty title takes nothing out of the clip, so the frame's top line runs unbroken.
    if (!label.isEmpty()) clip -= label;
    painter->setClipRegion(clip);
    qDrawShadeRect(painter, subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget),
                   box->palette, true, 1, 0);
    // The title lies in the area just cut out of the clip, so clipping must end before its text is
    // drawn.
    painter->setClipping(false);
  }
  if ((box->subControls & SC_GroupBoxLabel) && !label.isEmpty()) {
    proxy()->drawItemText(painter, label, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          box->palette, box->state & State_Enabled, box->text,
                          QPalette::WindowText);
  }
  painter->restore();
}

void ApplyDialogStyle(QWidget* window) {
  // One instance serves every window. setStyle takes no ownership, so the application object is
  // made its parent; when that deletes the style, the QPointer turns null and a later call creates
  // a new one.
  static QPointer<TDialogStyle> style;
  if (!style) {
    style = new TDialogStyle;
    style->setParent(qApp);
  }
  window->setStyle(style);
  for (QWidget* w : window->findChildren<QWidget*>()) w->setStyle(style);
  for (QComboBox* box : window->findChildren<QComboBox*>()) {
    box->setMaxVisibleItems(kListItems);
    box->setItemDelegate(new TFixedHeightDelegate(box));
  }
}

QIcon SymbolIcon(TSymbol symbol, QSize size, const QWidget* on) {
  const qreal ratio = on->devicePixelRatioF();
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(on->palette().color(QPalette::Active, QPalette::ButtonText));
  const qreal w = size.width(), h = size.height();
  switch (symbol) {
    case TSymbol::ArrowUp:
      painter.drawPolygon(QPolygonF{{QPointF(0, h), QPointF(w, h), QPointF(w / 2, 0)}});
      break;
    case TSymbol::ArrowDown:
      painter.drawPolygon(QPolygonF{{QPointF(0, 0), QPointF(w, 0), QPointF(w / 2, h)}});
      break;
    case TSymbol::Play:
      // Pointing right in either direction of writing, as media symbols do.
      painter.drawPolygon(QPolygonF{{QPointF(w * 0.1, 0), QPointF(w, h / 2), QPointF(w * 0.1, h)}});
      break;
    case TSymbol::Stop:
      painter.drawRect(QRectF(0, 0, w, h));
      break;
    case TSymbol::Pause:
      painter.drawRect(QRectF(w * 0.1, 0, w * 0.3, h));
      painter.drawRect(QRectF(w * 0.6, 0, w * 0.3, h));
      break;
  }
  return QIcon(pixmap);
}

namespace {

double Luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background, const QColor& fallback) {
  constexpr double kReadable = 4.5;
  for (int step = 0; step <= 10; ++step) {
    const double t = step / 10.0;
    const QColor mixed =
        QColor::fromRgbF(colour.redF() + (fallback.redF() - colour.redF()) * t,
                         colour.greenF() + (fallback.greenF() - colour.greenF()) * t,
                         colour.blueF() + (fallback.blueF() - colour.blueF()) * t);
    if (ContrastRatio(mixed, background) >= kReadable) return mixed;
  }
  return fallback;
}
