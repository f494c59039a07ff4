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

// A small symbol picture for a button, drawn in its text colour at its pixel ratio: the
// arrows of the time setting and the media symbols.
enum class TSymbol { ArrowUp, ArrowDown, Play, Stop, Pause };
QIcon SymbolIcon(TSymbol symbol, QSize size, const QWidget* on);

// The contrast of two colours as the web's accessibility guidelines reckon it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
// The colour, or one moved towards the fallback far enough to reach a contrast of 4.5:1
// on the background (the fallback itself where nothing nearer does).
QColor ReadableOn(const QColor& colour, const QColor& background, const QColor& fallback);
