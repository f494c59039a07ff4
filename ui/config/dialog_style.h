// The look of the configuration dialog. Its controls have fixed pixel places laid out for a
// small dialog font, so the dialog keeps one style whatever the desktop's is: Fusion with the
// check boxes and group boxes of that layout (13-pixel boxes close to their captions,
// etched group frames with the title on the line).
#pragma once

#include <QProxyStyle>

class QWidget;

class TDialogStyle : public QProxyStyle {
 public:
  TDialogStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives a window and every widget in it the dialog style (a style set on a widget does not
// pass to its children by itself); drop-down lists open as short lists of 13-pixel items.
void ApplyDialogStyle(QWidget* window);

// A small symbol picture for a button: an arrow of the style, drawn into a pixmap.
enum class TSymbol { ArrowUp, ArrowDown };
QIcon SymbolIcon(TSymbol symbol, QSize size, const QWidget* on);
